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

FrmWybP::FrmWybP(Session &session, QWidget *parent, Purpose purpose)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session), m_purpose(purpose)
{
    const bool comparison = purpose == Purpose::Comparison;
    setObjectName(QStringLiteral("FrmWybP"));
    setWindowTitle(comparison ? QStringLiteral("Porównaj z innym plikiem wyników") : QStringLiteral("Otwórz plik z danymi"));
    setWindowIcon(icons::program());
    setFixedClientSize(this, 5055, 3885);
    common::chrome::trimWindowMenu(this, common::chrome::FrameClose::Cancels);
    new common::chrome::WindowLogo(this, common::chrome::cLogo::Program::Dravik,
                                   comparison ? QStringLiteral("Porównanie...") : QStringLiteral("Plik z danymi..."));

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
    if (comparison && offersNoComparison(session.plot)) {
        auto *none = new QListWidgetItem(kNoComparisonEntry, m_files);
        none->setData(Qt::UserRole, true);
    }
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

FrmWybP *FrmWybP::open(Session &session, QWidget *parent, Purpose purpose)
{
    auto *chooser = new FrmWybP(session, parent, purpose);
    showModal(chooser);
    chooser->m_files->setFocus();
    return chooser;
}

bool FrmWybP::isNoComparison(int row) const
{
    const QListWidgetItem *item = m_files->item(row);
    return item && item->data(Qt::UserRole).toBool();
}

QString FrmWybP::pathAt(int row) const
{
    return isNoComparison(row) ? QString() : m_session.data.WorkFolder + m_files->item(row)->text();
}

int FrmWybP::rememberedRow() const
{
    const PlotSelection &plot = m_session.plot;
    // The comparison chooser highlights the run compared now, if any.
    const bool comparison = m_purpose == Purpose::Comparison;
    const QString current = comparison ? comparedPath(plot) : plot.ResultsPath;
    const QFileInfo chosen(current);
    if (!current.isEmpty() && QDir(chosen.path()) == QDir(m_session.data.WorkFolder)) {
        const auto same = m_files->findItems(chosen.fileName(), Qt::MatchExactly);
        for (QListWidgetItem *item : same) {
            if (!item->data(Qt::UserRole).toBool())
                return m_files->row(item);
        }
    }
    if (comparison)
        return -1;
    const int position = plot.ChooserPosition;
    return position >= 0 && position < m_files->count() ? position : -1;
}

void FrmWybP::entryClicked(int row)
{
    if (row < 0 || row >= m_files->count())
        return;
    // A click only chooses the entry for OK: the chart window keeps drawing
    // from its file until OK accepts another one.
    m_ok->setEnabled(true);
    showInfo(row);
}

void FrmWybP::showInfo(int row)
{
    const ResultsFileInfo info = isNoComparison(row) ? ResultsFileInfo{} : resultsFileInfo(pathAt(row));
    setInfo(m_name, info.name);
    setInfo(m_size, info.size);
    setInfo(m_points, info.points);
}

void FrmWybP::confirm()
{
    // OK takes the highlighted entry, the one shown on opening included.
    const QList<QListWidgetItem *> selected = m_files->selectedItems();
    if (m_purpose == Purpose::Comparison) {
        if (selected.isEmpty())
            return;
        m_ok->setEnabled(false);
        if (const auto fault = confirmComparison(m_session.plot, pathAt(m_files->row(selected.first())))) {
            // As in the other "OK"s the chooser stays, OK waiting for another entry.
            common::ui::showMessage(m_session.prompts, this, *fault);
            return;
        }
        m_ok->setEnabled(true);
        accept();
        return;
    }
    // The choice is checked on a copy and takes effect only when it passes;
    // a refused file leaves the selection as it was.
    PlotSelection chosen = m_session.plot;
    if (!selected.isEmpty())
        selectResultsEntry(chosen, m_session.data.WorkFolder, m_files->row(selected.first()),
                           selected.first()->text());
    m_ok->setEnabled(false);
    if (const auto fault = checkResultsFormat(chosen)) {
        // OK stays disabled until another entry is clicked.
        common::ui::showMessage(m_session.prompts, this, *fault);
        return;
    }
    m_session.plot = chosen;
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
