// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmInfo.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/version.h"
#include "velmora/app/icons.h"

#include <QLabel>
#include <QPushButton>

namespace velmora {

using namespace common::chrome::layout;

// Without WindowCloseButtonHint being cleared the title bar keeps its close box;
// CustomizeWindowHint removes the other title-bar buttons.
FrmInfo::FrmInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("Informacja o programie"));
    setFixedClientSize(this, 5805, 3180);
    m_logo = new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Velmora,
                                            QStringLiteral("Informacja o programie"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    place(icon, 720, 360, 480, 480);
    // The pixmap is taken after place() has sized the label, so the icon is drawn at the label's
    // final size.
    icon->setPixmap(icons::program().pixmap(icon->size()));

    auto *title = new QLabel(QStringLiteral("Velmora."), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    title->setFont(arialFont(15.75, true));
    place(title, 1800, 360, 3075, 675);
    // Runs after place(), so the title is fitted to the width just given.
    shrinkToFit(title, title->text(), title->width());

    auto *credit = new QLabel(QStringLiteral("Charakterystyki statyczne silnika indukcyjnego\n"
                                             "Autorzy: zespół programu Velmora"),
                              this);
    credit->setObjectName(QStringLiteral("lblAuthor"));
    credit->setWordWrap(false);
    credit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(credit, 1800, 1200, 3840, 480);

    // The release a user quotes in a question or a bug report, in the
    // credit's face.
    QLabel *version = fittedLabel(this, QStringLiteral("lblVersion"),
                                  QStringLiteral("Wersja ") + QLatin1String(common::kVersion), 1800, 1800, 3840, 240);
    shrinkTogether({credit, version});

    etchedLine(this, 480, 5640, 2400);

    // "OK" is the default button, so Return closes the box as accepted.
    auto *ok = commandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 3960, 2640, 1215, 375);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

FrmInfo *FrmInfo::open(QWidget *parent)
{
    auto *box = new FrmInfo(parent);
    showModal(box);
    return box;
}

} // namespace velmora
