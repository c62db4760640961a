// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmInfo.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "dravik/app/icons.h"
#include "dravik/app/program_texts.h"

#include <QLabel>
#include <QPushButton>

namespace dravik {

using namespace common::chrome::layout;

// The window flags leave the dialog only a title and a close button, so it cannot be minimized or
// resized; setFixedClientSize then holds the client area at one size in the same layout units that
// place and fittedLabel take.
FrmInfo::FrmInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("Informacja o programie"));
    setFixedClientSize(this, 7770, 6810);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik, QStringLiteral("Informacja o programie"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image1"));
    place(icon, 720, 360, 480, 480);
    // The pixmap is asked for at the label's size, which exists only after place has run, so these
    // two calls must stay in this order.
    icon->setPixmap(icons::program().pixmap(icon->size()));

    QFont bold = font();
    bold.setBold(true);
    const QStringList title = texts::titleLines();
    // The bold face is set before shrinkToFit, so each title line is fitted to its 5400-wide label
    // in the font it is actually shown in.
    const auto titleLine = [&](const char *name, const QString &text, double y) {
        QLabel *label = fittedLabel(this, QString::fromLatin1(name), text, 1800, y, 5400, 240);
        label->setFont(bold);
        shrinkToFit(label, text, label->width());
    };
    titleLine("Label1", title[0], 360);
    // The second title line is shown with a full stop appended to its text.
    titleLine("Label6", title[1] + QStringLiteral("."), 600);

    // The description, one designed line a label; lines 10 and 12 were laid
    // out a little wider.
    // They share one face, shrunk only as far as the widest line needs.
    const QStringList lines = texts::aboutLines();
    QList<QWidget *> description;
    for (int i = 0; i < lines.size(); ++i) {
        // Line i goes to label Label(7 + i) at y = 960 + 240 * i; for example i = 9 is Label16 at
        // y 3120, 5520 wide.
        const double width = i == 9 ? 5520 : i == 11 ? 5640 : 5400;
        description << fittedLabel(this, QStringLiteral("Label%1").arg(7 + i), lines[i], 1800, 960 + 240 * i, width,
                                   240);
    }
    shrinkTogether(description);
    const QStringList credit = texts::creditLines();
    QList<QWidget *> creditLabels;
    // Credit line i goes to Label(2 + i), 280 apart from y 4680; for example i = 2 is Label4 at y
    // 5240.
    for (int i = 0; i < credit.size(); ++i)
        creditLabels << fittedLabel(this, QStringLiteral("Label%1").arg(2 + i), credit[i], 1800, 4680 + 280 * i,
                                    5640, 240);
    shrinkTogether(creditLabels);

    etchedLine(this, 480, 7440, 6000);

    auto *ok = commandButton(this, QStringLiteral("Command1"), QStringLiteral("OK"), 6120, 6240, 1215, 375);
    ok->setDefault(true);
    // OK only accepts, and it is the default button, so Enter closes the dialog as well.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

FrmInfo *FrmInfo::open(QWidget *parent)
{
    auto *box = new FrmInfo(parent);
    showModal(box);
    return box;
}

} // namespace dravik
