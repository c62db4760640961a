// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/app/frmMain.h"

#include "common/chrome/chart_export.h"
#include "common/chrome/form_layout.h"
#include "common/chrome/window_helpers.h"
#include "common/records/files.h"
#include "common/records/work_folder.h"
#include "common/ui/action_table.h"
#include "common/ui/file_types.h"
#include "common/ui/save_flow.h"
#include "velmora/app/ChartWindow.h"
#include "velmora/app/FrmDane.h"
#include "velmora/app/FrmDrukuj.h"
#include "velmora/app/FrmInfo.h"
#include "velmora/app/FrmObl.h"
#include "velmora/app/FrmPunkty.h"
#include "velmora/app/FrmTypCh.h"
#include "velmora/app/icons.h"
#include "velmora/app/motor_saving.h"
#include "velmora/app/session.h"
#include "velmora/charts/measured_overlay.h"
#include "velmora/charts/print_chart.h"
#include "velmora/export/spreadsheet_export.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

namespace velmora {

using common::ui::Icon;
using namespace common::chrome::layout;

frmMain::frmMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(icons::program());
    common::chrome::keepModalWindowsShown(this);

    // The workspace has to exist before buildCommands runs, because the command slots and
    // updateChartCommands, which that call ends with, reach m_mdi.
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    buildCommands();
    buildStatusBar();

    // The starting size is given in the design units that px converts for this window; the window
    // is then centred on its screen.
    resize(px(10395, this), px(8190, this));
    centreOnScreen(this);
}

frmMain::~frmMain()
{
    // The workspace closes its windows as it goes, after this part of the
    // object is gone: it must not call back.
    disconnect(m_mdi, nullptr, this, nullptr);
}

void frmMain::buildCommands()
{
    m_toolbar = addToolBar(QStringLiteral("tbToolBar"));
    m_toolbar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolbar->setMovable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolbar->setIconSize(QSize(px(330, this), px(330, this)));
    m_toolbar->setMinimumHeight(px(585, this));
    // The toolbar's own context-menu toggle is disabled, so only the view menu's item shows or
    // hides the toolbar and its check mark stays in step with it.
    m_toolbar->toggleViewAction()->setEnabled(false);

    QMenuBar *bar = menuBar();
    // Each top-level menu is created in menu-bar order and given an object name, so the menus can
    // be found by name.
    const auto menu = [bar](const char *name, const QString &title) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu *file = menu("mnuFile", QStringLiteral("&Plik"));
    QMenu *view = menu("mnuView", QStringLiteral("&Wygląd"));
    QMenu *results = menu("mnuWyniki", QStringLiteral("&Wyniki"));
    m_windowMenu = menu("mnuWindow", QStringLiteral("&Okna"));
    QMenu *help = menu("mnuHelp", QStringLiteral("&Pomoc"));

    // The toolbar buttons are the menu items of their commands, under
    // shorter captions.
    const common::ui::ActionRow rows[] = {
        {.name = "mnuFileNew", .text = QStringLiteral("Dane &silnika i parametry"), .key = Qt::Key_F2, .menu = file,
         .toolbarPlace = 0, .button = "New", .caption = QStringLiteral("Dane"),
         .toolTip = QStringLiteral("Dane schematu zastępczego"), .icon = icons::toolbar(QStringLiteral("New")),
         .slot = [this] { commandData(); }},
        {.name = "mnuFilePageSetup", .text = QStringLiteral("Drukuj - &właściwości"), .key = Qt::Key_F3,
         .menu = file, .separatorBefore = true, .slot = [this] { commandPrinterSetup(); }},
        {.name = "mnuFilePrint", .text = QStringLiteral("&Drukuj"), .key = Qt::Key_F4, .menu = file,
         .toolbarPlace = 4, .button = "druk", .caption = QStringLiteral("Drukuj"),
         .icon = icons::toolbar(QStringLiteral("druk")), .slot = [this] { commandPrint(); }},
        {.name = "mnuFileExit", .text = QStringLiteral("&Zakończ"), .key = Qt::Key_F5, .menu = file,
         .separatorBefore = true, .toolbarPlace = 6, .button = "exit", .caption = QStringLiteral("Zamknij"),
         .icon = icons::toolbar(QStringLiteral("exit")), .slot = [this] { commandExit(); }},
        // The toolbar is shown exactly while its item is checked.
        {.name = "mnuViewToolbar", .text = QStringLiteral("&Pasek narzędzi"), .menu = view, .checkable = true,
         .checked = true, .slot = [this] { m_toolbar->setVisible(m_viewToolbar->isChecked()); },
         .keep = &m_viewToolbar},
        // The status bar's item takes the bar's new visibility as its check mark.
        {.name = "mnuViewStatusBar", .text = QStringLiteral("Pasek stanu"), .menu = view, .checkable = true,
         .checked = true,
         .slot =
             [this] {
                 // The new state is the opposite of the bar's current visibility, so the check
                 // mark is set from the bar itself and cannot drift from it.
                 const bool show = !statusBar()->isVisible();
                 m_viewStatusBar->setChecked(show);
                 statusBar()->setVisible(show);
             },
         .keep = &m_viewStatusBar},
        {.name = "CmdPrzebiegi", .text = QStringLiteral("Przebiegi"), .key = Qt::Key_F6, .menu = results,
         .toolbarPlace = 1, .button = "Open", .caption = QStringLiteral("Przebiegi"),
         .toolTip = QStringLiteral("Rodzina charakterystyk"), .icon = icons::toolbar(QStringLiteral("Open")),
         .slot = [this] { commandChart(); }},
        {.name = "CmdExcel", .text = QStringLiteral("Otwórz w Excelu"), .key = Qt::Key_F7, .menu = results,
         .toolbarPlace = 2, .button = "Excel", .caption = QStringLiteral("Excel"),
         .icon = icons::toolbar(QStringLiteral("Excel")), .slot = [this] { commandExport(); }},
        {.name = "mnuPunkty", .text = QStringLiteral("Punkty charakterystyczne"), .menu = results,
         .slot = [this] { commandPoints(); }},
        // The active chart as a picture file, or on the clipboard: usable
        // while a chart window is active (in the data dialog Ctrl+C clears
        // its fields, and the dialog is modal, so the two never meet).
        {.name = "CmdZapiszWykres", .text = QStringLiteral("Zapisz wykres jako..."),
         .key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), .menu = results,
         .slot = [this] { commandSaveChart(); }, .keep = &m_saveChart},
        {.name = "CmdKopiujWykres", .text = QStringLiteral("Kopiuj wykres"), .key = QKeySequence::Copy,
         .menu = results, .slot = [this] { commandCopyChart(); }, .keep = &m_copyChart},
        // Points measured on the motor, laid over the active chart window's
        // curves; they stay with that window until removed.
        {.name = "CmdDolaczPomiary", .text = QStringLiteral("Dołącz pomiary..."),
         .key = QKeySequence(Qt::CTRL | Qt::Key_M), .menu = results, .separatorBefore = true, .toolbarPlace = 3,
         .button = "Pomiary", .caption = QStringLiteral("Pomiary"),
         .toolTip = QStringLiteral("Dołącz pomiary (plik CSV) do wykresu"),
         .icon = style()->standardIcon(QStyle::SP_FileDialogContentsView),
         .slot = [this] { commandAttachMeasured(); }, .keep = &m_attachMeasured},
        {.name = "CmdUsunPomiary", .text = QStringLiteral("Usuń pomiary"),
         .key = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M), .menu = results,
         .slot = [this] { commandRemoveMeasured(); }, .keep = &m_removeMeasured},
        {.name = "mnuWindowCascade", .text = QStringLiteral("Kaskadowo"), .menu = m_windowMenu,
         .slot = [this] { cascade(); }},
        {.name = "mnuWindowTileHorizontal", .text = QStringLiteral("Poziomo"), .menu = m_windowMenu,
         .slot = [this] { tileHorizontally(); }},
        {.name = "mnuWindowTileVertical", .text = QStringLiteral("Pionowo"), .menu = m_windowMenu,
         .slot = [this] { tileVertically(); }},
        {.name = "mnuWindowArrangeIcons", .text = QStringLiteral("Rozmieść ikony"), .menu = m_windowMenu,
         .slot = [this] { arrangeIcons(); }},
        // Ctrl+F4 closes the active chart window, as in any multiple-document
        // program.
        {.name = "mnuWindowClose", .text = QStringLiteral("Zamknij okno"),
         .key = QKeySequence(Qt::CTRL | Qt::Key_F4), .menu = m_windowMenu, .separatorBefore = true,
         .slot = [this] { m_mdi->closeActiveSubWindow(); }, .keep = &m_closeChart},
        {.name = "mnuWindowCloseAll", .text = QStringLiteral("Zamknij wszystkie"), .menu = m_windowMenu,
         .slot = [this] { m_mdi->closeAllSubWindows(); }, .keep = &m_closeAll},
        {.name = "mnuHelpContents", .text = QStringLiteral("&O programie..."), .key = Qt::Key_F8, .menu = help,
         .toolbarPlace = 5, .button = "info", .caption = QStringLiteral("Informacja"),
         .icon = icons::toolbar(QStringLiteral("info")), .slot = [this] { commandAbout(); }},
        {.name = "mnuHelpSearchForHelpOn", .text = QStringLiteral("&System"), .key = Qt::Key_F9, .menu = help,
         .slot = [this] { commandSystem(); }},
    };
    // buildActions stores each created action through its row's keep pointer. The slots that use
    // m_viewToolbar or m_viewStatusBar, and updateChartCommands below, dereference those pointers,
    // so they may run only after this call.
    common::ui::buildActions(this, rows, m_toolbar);
    common::chrome::nameToolbarButtons(m_toolbar);

    connect(m_mdi, &QMdiArea::subWindowActivated, this, &frmMain::updateChartCommands);
    // With no sub-window yet, this first call disables every chart command and "close all".
    updateChartCommands();
    // The list of the open chart windows follows the fixed items.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowMenu);
}

void frmMain::fillWindowMenu()
{
    // The enabled states are refreshed whenever the menu opens, as well as when a window is
    // activated.
    updateChartCommands();
    // Only the entries added by the previous fill are deleted. The fixed items stay in place, and
    // the new list is appended after them.
    qDeleteAll(m_windowEntries);
    m_windowEntries.clear();
    const QList<QMdiSubWindow *> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowEntries.append(m_windowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows[i];
        // The first nine windows get the accelerators &1 to &9. For example, i = 0 gives "&1 ",
        // while i = 9 gives "10 " with no accelerator.
        const QString prefix = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction *action = m_windowMenu->addAction(prefix + window->windowTitle());
        action->setObjectName(QStringLiteral("mnuWindowChild"));
        action->setCheckable(true);
        action->setChecked(window == m_mdi->activeSubWindow());
        // The captured window pointer can be used only from this menu. The menu is rebuilt before
        // it is shown again, so an entry never outlives the list it was built from.
        connect(action, &QAction::triggered, this, [this, window] { m_mdi->setActiveSubWindow(window); });
        m_windowEntries.append(action);
    }
}

void frmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    auto *status = new QLabel(QStringLiteral("Status"), bar);
    status->setObjectName(QStringLiteral("Panel1"));
    m_date = new QLabel(bar);
    m_date->setObjectName(QStringLiteral("Panel2"));
    m_time = new QLabel(bar);
    m_time->setObjectName(QStringLiteral("Panel3"));
    // The status text takes the spare width (stretch 1), while the date and time sit as permanent
    // panels at the right edge.
    bar->addWidget(status, 1);
    bar->addPermanentWidget(m_date);
    bar->addPermanentWidget(m_time);
    // The panels are filled at once, so they are not blank during the first second before the
    // timer fires.
    updateClock();
    auto *clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("ClockTimer"));
    connect(clock, &QTimer::timeout, this, &frmMain::updateClock);
    // The timer ticks once a second, and each tick rewrites both panels.
    clock->start(1000);
}

void frmMain::updateClock()
{
    const QLocale &locale = m_session.locale;
    // The date and time use the session's locale in its short format, padded with two spaces on
    // each side.
    m_date->setText(QStringLiteral("  ") + locale.toString(QDate::currentDate(), QLocale::ShortFormat) +
                    QStringLiteral("  "));
    m_time->setText(QStringLiteral("  ") + locale.toString(QTime::currentTime(), QLocale::ShortFormat) +
                    QStringLiteral("  "));
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The workspace background is set again on every resize, from the palette's inactive dark
    // colour.
    m_mdi->setBackground(palette().color(QPalette::Inactive, QPalette::Dark));
}

bool frmMain::dataEntered()
{
    // Data count as entered only through the model's DataEntered flag. Otherwise the user is
    // warned, the data dialog opens, and the caller gets false and abandons its command.
    if (m_session.model.DataEntered)
        return true;
    m_session.prompts.message(this, Icon::Warning, QStringLiteral(" Uwaga"),
                              QStringLiteral(" Przed otrzymaniem charakterystyk należy wprowadzić dane o silniku."));
    // The refused command is not resumed later. Accepting the data starts the computation chain
    // instead.
    commandData();
    return false;
}

void frmMain::commandData() { openDataDialog(); }

FrmDane *frmMain::openDataDialog()
{
    FrmDane *dialog = FrmDane::open(m_session, this);
    // Every dialog opened here gets its own connection, so a dialog opened from the F2 command
    // leads to a computation just as one opened after a warning does.
    connect(dialog, &FrmDane::dataAccepted, this, [this] { startComputation(); });
    return dialog;
}

FrmObl *frmMain::startComputation()
{
    FrmObl *progress = FrmObl::open(m_session, this);
    followComputation(progress);
    return progress;
}

void frmMain::followComputation(FrmObl *progress)
{
    // The progress window only reports that the family is computed. Opening the chooser is decided
    // here.
    connect(progress, &FrmObl::familyComputed, this, [this] { openChartChooser(); });
}

FrmTypCh *frmMain::openChartChooser()
{
    FrmTypCh *chooser = FrmTypCh::open(m_session, this);
    // Each confirmed choice opens a new chart window, even if a window of the same kind is already
    // open.
    connect(chooser, &FrmTypCh::chartChosen, this, [this](int kind) { openChart(kind); });
    return chooser;
}

void frmMain::commandPrinterSetup()
{
    // Cancelling the dialog changes nothing and says nothing.
    m_session.prompts.printerSetup(this, m_session.printer(), printerSetupTitle());
}

void frmMain::commandPrint()
{
    if (!dataEntered())
        return;
    // With an active chart window, the print dialog gets that window's family, chart kind and
    // measured points. Otherwise it opens with nothing preselected.
    if (ChartWindow *chart = activeChart())
        FrmDrukuj::open(m_session, this, chart->sharedFamily(), chart->kind(), chart->measured());
    else
        FrmDrukuj::open(m_session, this);
}

void frmMain::commandChart()
{
    if (dataEntered())
        openChartChooser();
}

void frmMain::commandExport()
{
    if (!dataEntered())
        return;
    // The path is worked out before the folder check, so the missing-folder message can name the
    // file.
    const QString path = exportFilePath(m_session.model);
    if (m_session.model.WorkFolder.isEmpty()) {
        common::ui::showWriteFailure(m_session.prompts, this, common::records::noWorkFolderMessage(path));
        return;
    }
    // The tables are written with the session locale, so numbers follow its formatting.
    const ExportResult result = writeExport(m_session.model, m_session.locale, path);
    // A file that was not written is neither opened (an older file of that
    // name holds other tables) nor announced as the tables.
    if (!result.ok) {
        common::ui::showWriteFailure(m_session.prompts, this, result.errorMessage);
        return;
    }
    // When nothing opens the file, the user at least learns where the tables are.
    if (!m_session.prompts.openWithDesktop(path)) {
        // The message shows the absolute path with native separators, so the user can find the
        // file.
        m_session.prompts.message(this, Icon::Information, QStringLiteral(" Otwórz w Excelu."),
                                  QStringLiteral(" Nie znaleziono programu, który otworzyłby ten plik."
                                                 "\n Tabele zapisano w pliku:\n ")
                                      + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    }
}

void frmMain::commandPoints()
{
    if (dataEntered())
        FrmPunkty::open(m_session, this);
}

void frmMain::commandAbout() { FrmInfo::open(this); }

void frmMain::commandSystem()
{
    // The viewers are tried in list order, and the first one that is both found and started ends
    // the command. When findProgram is unset, every name is skipped.
    for (const QString &name : m_session.systemInfoViewers) {
        const QString path = m_session.findProgram ? m_session.findProgram(name) : QString();
        if (!path.isEmpty() && m_session.prompts.startProgram(path, {}))
            return;
    }
    // This is reached when the list is empty or no listed program could be started.
    m_session.prompts.message(this, Icon::Information, QStringLiteral("Velmora"),
                              QStringLiteral(" Nie znaleziono programu z informacjami o systemie."));
}

void frmMain::commandExit()
{
    // Closing asks about unsaved motor data first, then closes the dialogs.
    close();
}

void frmMain::closeDialogs()
{
    // Only direct children whose object name is FrmTypCh or FrmDrukuj are closed here.
    for (const char *name : {"FrmTypCh", "FrmDrukuj"}) {
        for (QWidget *dialog : findChildren<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            dialog->close();
    }
}

bool frmMain::motorDataSavedOrLetGo()
{
    // When nothing is unsaved, no question is asked and closing goes on.
    if (!m_session.motorDataUnsaved())
        return true;
    const common::ui::Answer answer = m_session.prompts.message(
        this, Icon::Question, QStringLiteral(" Pytanie."),
        QStringLiteral(" Dane silnika wprowadzone lub zmienione od ostatniego otwarcia albo zapisu pliku"
                       " nie zostały zapisane.\n Czy zapisać je w pliku danych przed zakończeniem programu?"),
        common::ui::Buttons::YesNo);
    // Any answer other than "yes" lets the program close without saving.
    if (answer != common::ui::Answer::Yes)
        return true;
    const MotorRecord &record = *m_session.acceptedMotor;
    // Notes the data file cannot hold block the saving. The fault is shown with its carriage
    // returns turned into line feeds, and false keeps the program open.
    if (const auto fault = notesCharacterFault(record.notes)) {
        common::messages::Message shown = *fault;
        shown.text.replace(u'\r', u'\n');
        common::ui::showMessage(m_session.prompts, this, shown);
        return false;
    }
    // Cancelling the file dialog, or a file that could not be written,
    // keeps the program open with the data.
    return saveMotorRecordAs(m_session, this, record);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The unsaved-data question comes first. Only when closing is allowed are the named dialogs
    // and then the chart windows closed, before the base class accepts the event.
    if (!motorDataSavedOrLetGo()) {
        event->ignore();
        return;
    }
    closeDialogs();
    m_mdi->closeAllSubWindows();
    QMainWindow::closeEvent(event);
}

ChartWindow *frmMain::activeChart() const
{
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    // qobject_cast returns null when the active sub-window holds something other than a
    // ChartWindow, so such windows count as "no chart".
    return active ? qobject_cast<ChartWindow *>(active->widget()) : nullptr;
}

void frmMain::updateChartCommands()
{
    const bool chart = activeChart() != nullptr;
    m_saveChart->setEnabled(chart);
    m_copyChart->setEnabled(chart);
    m_attachMeasured->setEnabled(chart);
    // "Remove measurements" is enabled only while the active chart actually carries measured
    // points.
    m_removeMeasured->setEnabled(chart && activeChart()->measured());
    m_closeChart->setEnabled(chart);
    // "Close all" depends on any sub-window being open, not only on chart windows.
    m_closeAll->setEnabled(!m_mdi->subWindowList().isEmpty());
}

QString frmMain::commandSaveChart()
{
    ChartWindow *chart = activeChart();
    if (!chart)
        return {};
    // The picture goes to a file named from the chart kind and the family's scenario label, with
    // the work folder offered as the place to save. The returned path is what saveChartAs returns.
    return common::chrome::saveChartAs(m_session.prompts, this, chart->picture(), m_session.model.WorkFolder,
                                       chartFileName(chart->kind(), chart->family().ScenarioLabel));
}

void frmMain::commandCopyChart()
{
    if (ChartWindow *chart = activeChart())
        common::chrome::copyChartToClipboard(chart->picture());
}

QString frmMain::commandAttachMeasured()
{
    ChartWindow *chart = activeChart();
    if (!chart)
        return {};
    // The file dialog starts in the work folder. An empty path means the dialog was cancelled, and
    // nothing changes.
    const QString path = m_session.prompts.openFileName(
        this, common::ui::measuredPointsTitle(), common::ui::measuredPointsFilter(),
        m_session.model.WorkFolder);
    if (path.isEmpty())
        return {};
    // measuredNeed tells the reader what the file must contain for this chart kind. When no points
    // come back, the reader's problem text is shown and the chart keeps what it had.
    auto read = common::records::readMeasuredPoints(path, measuredNeed(chart->kind()));
    if (!read.points) {
        m_session.prompts.message(this, Icon::Warning, QStringLiteral(" Pomiary."), read.problem);
        return {};
    }
    // The points are moved into a shared const object that the chart window keeps. The commands
    // are then refreshed so that "remove" becomes enabled.
    chart->setMeasured(std::make_shared<const common::records::MeasuredPoints>(std::move(*read.points)));
    updateChartCommands();
    return path;
}

void frmMain::commandRemoveMeasured()
{
    // Nothing happens unless the active chart window has measured points.
    if (ChartWindow *chart = activeChart(); chart && chart->measured()) {
        chart->setMeasured(nullptr);
        updateChartCommands();
    }
}

ChartWindow *frmMain::openChart(int kind)
{
    auto *chart = new ChartWindow(m_session, kind);
    QMdiSubWindow *window = m_mdi->addSubWindow(chart);
    // The sub-window and its chart are deleted when closed, so closing a window frees it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(m_session.model.ChartCaption);
    window->setWindowIcon(icons::program());
    // The window's own "Close" answers Ctrl+F4 as well; with two chart
    // windows open the key would belong to several actions and close none.
    // The main window's action closes the active one; the window's menu still
    // shows the key.
    const QKeySequence closeKey(Qt::CTRL | Qt::Key_F4);
    for (QAction *own : window->actions()) {
        // A sub-window action carrying Ctrl+F4 loses the shortcut, but keeps the key as text after
        // a tab, so its menu still shows it.
        if (own->shortcuts().contains(closeKey)) {
            own->setShortcuts({});
            own->setText(own->text() + QLatin1Char('\t') + closeKey.toString(QKeySequence::NativeText));
        }
    }
    // The geometry the window returns to when the user restores it: the
    // designed size where the area has room for it, always inside the area,
    // one step down the cascade from the windows already open.
    const QRect area = m_mdi->viewport()->rect();
    QSize size(px(10260, this), px(6510, this));
    if (!area.isEmpty())
        size = size.boundedTo(area.size());
    const int step = cascadeStep(window);
    const int places = area.isEmpty() ? 1 : cascadePlaces(area.size(), size, step);
    // The newest window's slot is its index modulo the number of places. For example, with area
    // 800×600, size 700×434 and step 30, room = min(100, 166) = 100 and places = 100/30 + 1 = 4,
    // so the fifth window (index 4) returns to slot 0 at the top-left.
    const int slot = int(m_mdi->subWindowList().size() - 1) % places;
    window->setGeometry(QRect(QPoint(slot * step, slot * step), size));
    // The window opens maximised, so the geometry set above takes effect only when the user
    // restores it.
    window->showMaximized();
    return chart;
}

int frmMain::cascadeStep(const QMdiSubWindow *window) const
{
    // One title bar down and to the right, as the window system cascades.
    QStyleOptionTitleBar option;
    option.initFrom(window);
    // The step is the title-bar height plus the frame width, as the window's style reports them.
    const int title = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window);
    const int frame = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    // The step is at least 8 pixels, so cascaded windows never stack exactly on top of each other.
    return std::max(title + frame, 8);
}

int frmMain::cascadePlaces(const QSize &area, const QSize &size, int step)
{
    // The room is the smaller of the spare width and the spare height. It is negative when the
    // window is larger than the area.
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    // The result is at least one place. For example, room −40 with step 30 gives −40/30 + 1 = 0 in
    // integer division, which is raised to 1; room −10 gives 0 + 1 = 1. The inner max keeps a zero
    // step from dividing.
    return std::max(room / std::max(step, 1) + 1, 1);
}

void frmMain::cascade()
{
    // QMdiArea's own cascade shrinks each window to its smallest size; here
    // each takes two thirds of the area, the next one a title bar further
    // down, and the active window ends on top.
    QList<QMdiSubWindow *> windows;
    // The windows are collected in stacking order, bottom first, so raising each one in turn keeps
    // their order with the last one on top. Hidden and minimised windows are left where they are.
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    QMdiSubWindow *active = m_mdi->activeSubWindow();
    for (QMdiSubWindow *window : windows) {
        // Maximised windows are restored first, because geometry set on a maximised window would
        // not show.
        if (window->isMaximized())
            window->showNormal();
    }
    const QRect area = m_mdi->viewport()->rect();
    // The size is two thirds of the area, but never smaller than the first window's minimum size
    // hint. For example, 900×600 gives 600×400.
    const QSize size = (QSizeF(area.size()) * (2.0 / 3.0)).toSize().expandedTo(windows.first()->minimumSizeHint());
    const int step = cascadeStep(windows.first());
    const int places = cascadePlaces(area.size(), size, step);
    for (int i = 0; i < windows.size(); ++i) {
        // As in openChart, a window beyond the last place wraps back to the top-left.
        const int slot = int(i) % places;
        windows[i]->setGeometry(QRect(QPoint(slot * step, slot * step), size));
        windows[i]->raise();
    }
    // Activating the previously active window again brings it to the top.
    if (active && windows.contains(active))
        m_mdi->setActiveSubWindow(active);
}

namespace {

// The windows that take part in tiling: shown and not minimised.
QList<QMdiSubWindow *> tiledWindows(QMdiArea *mdi)
{
    QList<QMdiSubWindow *> windows;
    // Windows are taken in creation order, so the oldest window takes the top or left tile.
    for (QMdiSubWindow *window : mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    return windows;
}

void tile(QMdiArea *mdi, bool horizontally)
{
    const QList<QMdiSubWindow *> windows = tiledWindows(mdi);
    if (windows.isEmpty())
        return;
    const QRect area = mdi->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *window = windows[i];
        if (window->isMaximized())
            window->showNormal();
        // Horizontal tiling stacks full-width windows one above another;
        // vertical tiling puts full-height windows side by side.
        if (horizontally) {
            // The edges come from proportions of the whole area, so the tiles meet exactly and
            // fill it. For example, height 500 with n = 3 gives tops 0, 166 and 333, and heights
            // 166, 167 and 167.
            const int top = area.height() * i / n;
            window->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        } else {
            const int left = area.width() * i / n;
            window->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        }
    }
}

} // namespace

void frmMain::tileHorizontally() { tile(m_mdi, true); }
void frmMain::tileVertically() { tile(m_mdi, false); }

void frmMain::arrangeIcons()
{
    // Minimised windows in a row along the bottom edge, left to right.
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    // y starts just below the area, and each window is placed with its bottom edge at y, so the
    // first row sits flush with the bottom edge.
    int y = area.bottom() + 1;
    for (QMdiSubWindow *window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isMinimized())
            continue;
        const QSize size = window->size();
        // A row wraps upward by the current window's height once the next window would pass the
        // right edge. Testing x > 0 puts an over-wide window alone at x = 0 instead of wrapping
        // forever.
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        window->move(x, y - size.height());
        x += size.width();
    }
}

} // namespace velmora
