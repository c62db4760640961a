// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results-file chooser: the "*.ch" files of the work folder, the size and
// number of points of the one clicked, and an OK that accepts it only after
// the format check. A click chooses an entry for OK only: the file becomes
// the chart window's results file when OK accepts it, and "Anuluj" (Escape,
// the close box) keeps the file the chart was drawn from. On opening, the
// entry chosen last is highlighted with its information lines and OK takes
// it.
//
// Opened for a comparison, the chooser names the run laid over the time
// functions instead: the list starts with "(bez porównania)" while a
// comparison is shown, a click only shows the entry's information, and OK
// (after the same checks) sets or removes the comparison and accepts, so the
// chart is drawn again; "Anuluj" changes nothing at all.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace dravik {

struct Session;

class FrmWybP : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { ResultsFile, Comparison };

    FrmWybP(Session &session, QWidget *parent = nullptr, Purpose purpose = Purpose::ResultsFile);

    // Shows a new chooser modally; it is destroyed when closed.
    static FrmWybP *open(Session &session, QWidget *parent, Purpose purpose = Purpose::ResultsFile);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void entryClicked(int row);
    void showInfo(int row);
    // The file of list row `row`; empty for "(bez porównania)".
    QString pathAt(int row) const;
    bool isNoComparison(int row) const;
    // The list row of the file chosen last: the chosen path when the list
    // still holds it, else the remembered position; -1 for none.
    int rememberedRow() const;
    void confirm();

    Session &m_session;
    Purpose m_purpose;
    QListWidget *m_files;
    QLabel *m_name;
    QLabel *m_size;
    QLabel *m_points;
    QPushButton *m_ok;
};

} // namespace dravik
