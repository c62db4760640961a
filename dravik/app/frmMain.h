// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of Dravik: menus and a toolbar over an empty workspace with
// the banner down its left edge. Every function of the program is a modal
// window opened from here, and the main window runs the flow: accepted data
// start the run, whose end is shown in the status line.
#include <QMainWindow>

class QLabel;
class QToolBar;

namespace common::chrome {
class WindowLogo;
}

namespace dravik {

class FrmDane;
class FrmObl;
struct Session;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Session &session, QWidget *parent = nullptr);
    ~frmMain() override;

    // The commands of the menus and the toolbar.
    void commandData();                // F2, "Dane"
    void commandOpen();                // F3, "Otwórz"
    void commandSave();                // F4, "Zapisz"
    void commandExit();                // F5, "Zamknij"
    void commandCharts();              // F6, "Przebiegi"
    void commandDesign(bool fromMenu); // F7 (menu form), "Rezystory" (toolbar form)
    void commandToggleToolbar();       // F8
    void commandAbout();               // F9, "Info"

    // The steps of the flow, each a new window whose signals lead to the next.
    FrmDane *openDataDialog();  // accepted data start the run
    FrmObl *startRun();         // the end of the run goes to the status line

    QToolBar *toolbar() const { return m_toolbar; }
    // The status line: the step, steps and records of the last run.
    QLabel *lastRunLine() const { return m_lastRun; }
    common::chrome::WindowLogo *banner() const { return m_banner; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The menus and the toolbar, from one table of commands.
    void buildCommands();
    void closeChartWindows();
    // Leads the data dialog's accepted data to a run.
    void followDataDialog(FrmDane *dialog);

    Session &m_session;
    QToolBar *m_toolbar = nullptr;
    QAction *m_toolbarItem = nullptr;
    common::chrome::WindowLogo *m_banner = nullptr;
    QLabel *m_lastRun = nullptr;
};

} // namespace dravik
