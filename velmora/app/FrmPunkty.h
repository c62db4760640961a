// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Punkty charakterystyczne": the characteristic points of each curve of the
// computed family as a table, one row per curve. An optional rated speed adds
// the point at that speed. Ctrl+C copies the selected cells as
// tab-separated text.
#include "velmora/model/velmora_model.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velmora {

struct Session;

class FrmPunkty : public QDialog {
    Q_OBJECT
public:
    FrmPunkty(Session &session, QWidget *parent = nullptr);

    // Shows a new window (not modal); it is destroyed when closed.
    static FrmPunkty *open(Session &session, QWidget *parent);

    QTableWidget *table() const { return m_table; }
    // The selected cells, row by row, cells separated by tabs.
    QString selectionText() const;
    void copySelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();

    Session &m_session;
    std::shared_ptr<const ComputedFamily> m_family;
    MotorData m_motor;
    float m_ufRatio = 0;
    QLineEdit *m_ratedSpeed = nullptr;
    QLabel *m_speedProblem = nullptr;  // why the rated speed is not used
    QTableWidget *m_table = nullptr;
};

} // namespace velmora
