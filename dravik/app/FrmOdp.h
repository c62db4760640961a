// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The starting-resistor design window: two selectors choose the lower and
// upper current limits, the engine designs the starter, the window shows the
// number of steps and a line per step with its resistance, speed and
// contactor time, and can transfer resistances and times into the drive
// data, or says why it cannot. Closing keeps the selector positions in the drive data.
#include "dravik/design/starter_design.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dravik {

struct Session;

// A vertical spin bar: an up and a down arrow over an integer position.
// Up moves towards the lowest position, as the selectors' values rise there.
class SpinBar : public QWidget {
    Q_OBJECT
public:
    SpinBar(int minimum, int maximum, QWidget *parent = nullptr);
    int value() const { return m_value; }
    void setValue(int value);
    void stepUp() { setValue(m_value - 1); }
    void stepDown() { setValue(m_value + 1); }

signals:
    void valueChanged(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_minimum;
    int m_maximum;
    int m_value;
};

class FrmOdp : public QDialog {
    Q_OBJECT
public:
    FrmOdp(Session &session, QWidget *parent = nullptr);

    static FrmOdp *open(Session &session, QWidget *parent);

    SpinBar *iminSelector() const { return m_iminBar; }
    SpinBar *imaxSelector() const { return m_imaxBar; }
    const StarterDesign &design() const { return m_design; }

protected:
    void done(int result) override;

private:
    void iminChanged(int position);
    void imaxChanged(int position);
    void redesign();
    void transfer();

    Session &m_session;
    QLineEdit *m_imin;
    QLineEdit *m_imax;
    SpinBar *m_iminBar;
    SpinBar *m_imaxBar;
    QLabel *m_heading;
    std::array<QLabel *, 8> m_lines{};
    QLabel *m_note;
    QPushButton *m_transfer;
    StarterDesign m_design;
};

} // namespace dravik
