// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window of Velmora: a multiple-document container for the chart
// windows, with the menus, toolbar and status bar that lead to every other
// window. Commands that need results refuse while no data were accepted and
// lead to the data dialog instead. The main window runs the flow: accepted
// data start the computation, a computed family opens the chart chooser, a
// chosen chart opens a chart window; the dialogs only say what happened.
#include <QList>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSize;
class QToolBar;

namespace velmora {

class ChartWindow;
class FrmDane;
class FrmObl;
class FrmTypCh;
struct Session;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Session &session, QWidget *parent = nullptr);
    ~frmMain() override;

    QMdiArea *mdiArea() const { return m_mdi; }

    // The commands of the menus and the toolbar.
    void commandData();          // F2, "Dane"
    void commandPrinterSetup();  // F3
    void commandPrint();         // F4, "Drukuj" (needs data)
    void commandExit();          // F5, "Zamknij"
    void commandChart();         // F6, "Przebiegi" (needs data)
    void commandExport();        // F7, "Excel" (needs data)
    void commandPoints();        // "Punkty charakterystyczne" (needs data)
    void commandAbout();         // F8, "Informacja"
    void commandSystem();        // F9
    QString commandSaveChart();  // Ctrl+Shift+S, the active chart to a file
    void commandCopyChart();     // Ctrl+C, the active chart to the clipboard
    // Ctrl+M: a measurement file laid over the active chart (the path read,
    // empty when none was); Ctrl+Shift+M takes it away again.
    QString commandAttachMeasured();
    void commandRemoveMeasured();

    // The steps of the flow, each a new window whose signals lead to the next.
    FrmDane *openDataDialog();     // accepted data start the computation
    FrmObl *startComputation();    // the computed family opens the chooser
    FrmTypCh *openChartChooser();  // a chosen chart opens its window
    // Leads the end of a computation to the chart chooser.
    void followComputation(FrmObl *progress);

    // A new maximised chart window of ChartKind `kind` captioned ChartCaption.
    ChartWindow *openChart(int kind);
    ChartWindow *activeChart() const;

    // The window menu's arrangements of the chart windows.
    void cascade();
    void tileHorizontally();
    void tileVertically();
    void arrangeIcons();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The menus and the toolbar, from one table of commands.
    void buildCommands();
    void buildStatusBar();
    void fillWindowMenu();
    void updateClock();
    void updateChartCommands();
    bool dataEntered();
    void closeDialogs();
    // On leaving: asks whether to save motor data entered or changed since
    // the last .ch1 was opened or saved, and saves them on "yes". False when
    // the program should stay open (the saving did not happen).
    bool motorDataSavedOrLetGo();
    // The offset from one cascaded window to the next, and how many steps
    // fit before a window of `size` would leave the area.
    int cascadeStep(const QMdiSubWindow *window) const;
    static int cascadePlaces(const QSize &area, const QSize &size, int step);

    Session &m_session;
    QMdiArea *m_mdi;
    QToolBar *m_toolbar = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowEntries;  // the open windows listed in the window menu
    QAction *m_viewToolbar = nullptr;
    QAction *m_saveChart = nullptr;
    QAction *m_copyChart = nullptr;
    QAction *m_attachMeasured = nullptr;
    QAction *m_removeMeasured = nullptr;
    QAction *m_closeChart = nullptr;
    QAction *m_closeAll = nullptr;
    QAction *m_viewStatusBar = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_time = nullptr;
};

} // namespace velmora
