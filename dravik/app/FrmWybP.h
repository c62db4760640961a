// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results-file chooser: the "*.ch" files of the work folder, the size and
// number of points of the one clicked, and an OK that accepts it only after
// the format check. A click makes the entry the chosen file at once; the
// chart on the screen stays until a chart kind is confirmed. On opening, the
// entry chosen last is highlighted with its information lines and OK takes
// it; cancelling then changes nothing.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace dravik {

struct Session;

class FrmWybP : public QDialog {
    Q_OBJECT
public:
    FrmWybP(Session &session, QWidget *parent = nullptr);

    // Shows a new chooser modally; it is destroyed when closed.
    static FrmWybP *open(Session &session, QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entryClicked(int row);
    void showInfo(int row);
    // The list row of the file chosen last: the chosen path when the list
    // still holds it, else the remembered position; -1 for none.
    int rememberedRow() const;
    void confirm();

    Session &m_session;
    QListWidget *m_files;
    QLabel *m_name;
    QLabel *m_size;
    QLabel *m_points;
    QPushButton *m_ok;
};

} // namespace dravik
