// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/FrmWybP.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/results_file.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace dravik {

using namespace common::chrome::layout;

namespace {

// An information line that sizes itself to its text.
QLabel *infoLine(QWidget *parent, const QString &name, double y)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(px(480, parent), px(y, parent));
    return label;
}

void setInfo(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

// The etched separator at `y`, its two lines named as the form names them.
void separator(QWidget *parent, double y, const QString &over, const QString &under)
{
    etchedLine(parent, 480, 4920, y);
    for (QFrame *line : parent->findChildren<QFrame *>(QStringLiteral("LineLight"), Qt::FindDirectChildrenOnly))
        line->setObjectName(over);
    for (QFrame *line : parent->findChildren<QFrame *>(QStringLiteral("LineShadow"), Qt::FindDirectChildrenOnly))
        line->setObjectName(under);
}

} // namespace

FrmWybP::FrmWybP(Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmWybP"));
    setWindowTitle(QStringLiteral("Otwórz plik z danymi"));
    setWindowIcon(icons::program());
    setFixedClientSize(this, 5055, 3885);
    common::chrome::trimWindowMenu(this, common::chrome::FrameClose::Cancels);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik, QStringLiteral("Plik z danymi..."));

    m_files = new QListWidget(this);
    m_files->setObjectName(QStringLiteral("File1"));
    m_files->setAccessibleName(QStringLiteral("Pliki z wynikami"));
    m_files->setSelectionMode(QAbstractItemView::SingleSelection);
    place(m_files, 480, 120, 4455, 1845);
    m_files->installEventFilter(this);

    separator(this, 2160, QStringLiteral("Line3"), QStringLiteral("Line4"));
    m_name = infoLine(this, QStringLiteral("Label1"), 2280);
    m_size = infoLine(this, QStringLiteral("Label2"), 2520);
    m_points = infoLine(this, QStringLiteral("Label3"), 2760);
    separator(this, 3120, QStringLiteral("Line1"), QStringLiteral("Line2"));

    auto *cancel = commandButton(this, QStringLiteral("Command1"), QStringLiteral("Anuluj"), 2280, 3360, 1215, 375);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_ok = commandButton(this, QStringLiteral("Command2"), QStringLiteral("OK"), 3600, 3360, 1215, 375);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &FrmWybP::confirm);

    // The results files of the work folder in name order; the entry chosen
    // last is highlighted again with its information, ready for OK. It
    // becomes the chosen file only through OK, a click or moving the
    // selection, so cancelling the chooser leaves the choice as it was.
    m_files->addItems(resultsFileNames(session.data.WorkFolder));
    if (const int row = rememberedRow(); row >= 0) {
        m_files->setCurrentRow(row);
        showInfo(row);
        m_ok->setEnabled(true);
    }
    // A click, or the keys moving the selection. The list's own focus
    // handling may move its current entry without selecting it; that is no
    // click.
    connect(m_files, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = m_files->selectedItems();
        if (!selected.isEmpty())
            entryClicked(m_files->row(selected.first()));
    });
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { entryClicked(m_files->row(item)); });
}

FrmWybP *FrmWybP::open(Session &session, QWidget *parent)
{
    auto *chooser = new FrmWybP(session, parent);
    showModal(chooser);
    chooser->m_files->setFocus();
    return chooser;
}

int FrmWybP::rememberedRow() const
{
    const PlotSelection &plot = m_session.plot;
    const QFileInfo chosen(plot.ResultsPath);
    if (!plot.ResultsPath.isEmpty() && QDir(chosen.path()) == QDir(m_session.data.WorkFolder)) {
        const auto same = m_files->findItems(chosen.fileName(), Qt::MatchExactly);
        if (!same.isEmpty())
            return m_files->row(same.first());
    }
    const int position = plot.ChooserPosition;
    return position >= 0 && position < m_files->count() ? position : -1;
}

void FrmWybP::entryClicked(int row)
{
    if (row < 0 || row >= m_files->count())
        return;
    m_ok->setEnabled(true);
    selectResultsEntry(m_session.plot, m_session.data.WorkFolder, row, m_files->item(row)->text());
    showInfo(row);
}

void FrmWybP::showInfo(int row)
{
    const ResultsFileInfo info = resultsFileInfo(m_session.data.WorkFolder + m_files->item(row)->text());
    setInfo(m_name, info.name);
    setInfo(m_size, info.size);
    setInfo(m_points, info.points);
}

void FrmWybP::confirm()
{
    // OK takes the highlighted entry, the one shown on opening included.
    const QList<QListWidgetItem *> selected = m_files->selectedItems();
    if (!selected.isEmpty())
        selectResultsEntry(m_session.plot, m_session.data.WorkFolder, m_files->row(selected.first()),
                           selected.first()->text());
    m_ok->setEnabled(false);
    if (const auto fault = checkResultsFormat(m_session.plot)) {
        // OK stays disabled until another entry is clicked.
        common::ui::showMessage(m_session.prompts, this, *fault);
        return;
    }
    m_ok->setEnabled(true);
    accept();
}

bool FrmWybP::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_files && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_ok->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dravik
