// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/FrmPunkty.h"

#include "common/text/numbers.h"
#include "velmora/app/session.h"
#include "velmora/model/characteristic_points.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

// The family pointer, the motor data and the U/f ratio are taken once, when the window opens, so
// later changes to the session do not alter this table.
FrmPunkty::FrmPunkty(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_family(session.computedFamily()), m_motor(session.model.motor),
      m_ufRatio(session.model.ranges.ratio)
{
    setObjectName(QStringLiteral("FrmPunkty"));
    setWindowTitle(QStringLiteral("Punkty charakterystyczne"));

    auto *layout = new QVBoxLayout(this);
    auto *speedRow = new QHBoxLayout;
    auto *speedLabel = new QLabel(QStringLiteral("Prędkość znamionowa   nn = "), this);
    m_ratedSpeed = new QLineEdit(this);
    m_ratedSpeed->setObjectName(QStringLiteral("TxtNn"));
    m_ratedSpeed->setPlaceholderText(QStringLiteral("nieznana"));
    speedLabel->setBuddy(m_ratedSpeed);
    // The session's rated speed is shown with up to six significant digits in the session's
    // locale.
    if (session.ratedSpeed)
        m_ratedSpeed->setText(session.locale.toString(*session.ratedSpeed, 'g', 6));
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(m_ratedSpeed);
    speedRow->addWidget(new QLabel(QStringLiteral("obr/min"), this));
    speedRow->addStretch();
    layout->addLayout(speedRow);
    m_speedProblem = new QLabel(this);
    m_speedProblem->setObjectName(QStringLiteral("LblNnProblem"));
    m_speedProblem->setWordWrap(true);
    m_speedProblem->hide();
    layout->addWidget(m_speedProblem);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("TablePunkty"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table);

    // The context menu's "Kopiuj" and Ctrl+C (which the table would
    // otherwise take for its current cell alone) copy the whole selection.
    auto *copy = new QAction(QStringLiteral("Kopiuj\tCtrl+C"), m_table);
    copy->setObjectName(QStringLiteral("CmdKopiuj"));
    connect(copy, &QAction::triggered, this, &FrmPunkty::copySelection);
    m_table->addAction(copy);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_table->installEventFilter(this);

    // Every edit of the speed rebuilds the whole table; fill() also runs once here for the first
    // contents.
    connect(m_ratedSpeed, &QLineEdit::textChanged, this, &FrmPunkty::fill);
    fill();
    resize(900, 320);
}

FrmPunkty *FrmPunkty::open(Session &session, QWidget *parent)
{
    auto *window = new FrmPunkty(session, parent);
    // The window is not modal and deletes itself on closing, so the returned pointer is valid only
    // while it is open.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

void FrmPunkty::fill()
{
    // A speed that is not a positive number leaves the rated-speed columns
    // out, and says so unless the box is empty.
    std::optional<double> rated = common::text::parseDouble(m_ratedSpeed->text(), m_session.locale);
    if (rated && !(*rated > 0))
        rated.reset();
    // For example, "-5" or "abc" shows the warning and leaves the rated-speed columns out, while
    // an empty box leaves them out silently.
    const bool refused = !rated && !m_ratedSpeed->text().trimmed().isEmpty();
    m_speedProblem->setText(refused ? QStringLiteral(" Prędkość znamionowa nn musi być liczbą dodatnią (obr/min); "
                                                     "kolumny z nią pominięto.")
                                    : QString());
    m_speedProblem->setVisible(refused);
    // The points are computed with the speed or without it, and the table gets the rated-speed
    // columns only when a speed was accepted.
    const PointsTable table = characteristicPointsTable(
        characteristicPoints(*m_family, m_motor, m_ufRatio, rated), rated.has_value(), m_session.locale);
    // clear() drops the previous items and headers before the new counts and labels are set.
    m_table->clear();
    m_table->setColumnCount(int(table.headers.size()));
    m_table->setRowCount(int(table.rows.size()));
    m_table->setHorizontalHeaderLabels(table.headers);
    for (int r = 0; r < int(table.rows.size()); ++r) {
        for (int c = 0; c < int(table.rows[r].size()); ++c) {
            auto *item = new QTableWidgetItem(table.rows[r][c]);
            // The first column stays left-aligned and every other column is right-aligned.
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
    m_table->resizeColumnsToContents();
}

void FrmPunkty::copySelection() { QApplication::clipboard()->setText(selectionText()); }

bool FrmPunkty::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // The filter consumes the copy keys so that the table's own copy of the current cell does
        // not run.
        copySelection();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString FrmPunkty::selectionText() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty())
        return {};
    // The text covers the bounding rectangle of every selected range.
    int top = ranges[0].topRow(), bottom = ranges[0].bottomRow();
    int left = ranges[0].leftColumn(), right = ranges[0].rightColumn();
    for (const QTableWidgetSelectionRange &r : ranges) {
        top = std::min(top, r.topRow());
        bottom = std::max(bottom, r.bottomRow());
        left = std::min(left, r.leftColumn());
        right = std::max(right, r.rightColumn());
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        QStringList cells;
        for (int column = left; column <= right; ++column) {
            const QTableWidgetItem *cell = m_table->item(row, column);
            // Unselected cells inside the rectangle become empty strings, so columns stay aligned;
            // with rows 1 and 3 selected in columns 0..1, row 2 comes out as a lone tab.
            cells << (cell && cell->isSelected() ? cell->text() : QString());
        }
        // Every row, the last one too, ends with a newline.
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

} // namespace velmora
