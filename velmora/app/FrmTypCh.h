// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The chart-type chooser: six characteristics of the current family; every
// confirmation names the chart wanted.
#include <QDialog>

#include <array>

class QRadioButton;

namespace velmora {

struct Session;

class FrmTypCh : public QDialog {
    Q_OBJECT
public:
    FrmTypCh(Session &session, QWidget *parent = nullptr);

    // Shows a new chooser modally; it is destroyed when closed.
    static FrmTypCh *open(Session &session, QWidget *parent);

    int selectedKind() const;

signals:
    // "OK": the chart of ChartKind `kind` is wanted; the chooser has closed.
    void chartChosen(int kind);

private:
    void confirm();

    Session &m_session;
    std::array<QRadioButton *, 6> m_options{};
};

} // namespace velmora
