// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/frmMain.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
#include "common/ui/action_table.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/FrmInfo.h"
#include "dravik/app/FrmKrWyk.h"
#include "dravik/app/FrmObl.h"
#include "dravik/app/FrmOdp.h"
#include "dravik/app/drive_file_commands.h"
#include "dravik/app/icons.h"
#include "dravik/app/session.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace dravik {

using common::ui::Icon;
using namespace common::chrome::layout;

// Builds the window in a fixed order: the workspace comes first because it is the banner's parent.
// The session is held by reference, so it must outlive the window.
frmMain::frmMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Dravik"));
    setWindowIcon(icons::program());
    // Only the maximize button is removed; the start-up code still shows this window maximized
    // once the splash finishes.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    common::chrome::keepModalWindowsShown(this);

    // The empty workspace in the application-workspace colour; the toolbar
    // sits above it, so the banner starts below the toolbar.
    auto *workspace = new QWidget(this);
    workspace->setObjectName(QStringLiteral("Workspace"));
    workspace->setAutoFillBackground(true);
    QPalette shade = workspace->palette();
    // The inactive Dark colour becomes the workspace background; without autoFillBackground set
    // above, this palette colour would not be painted at all.
    shade.setColor(QPalette::Window, shade.color(QPalette::Inactive, QPalette::Dark));
    workspace->setPalette(shade);
    setCentralWidget(workspace);
    m_banner = new common::chrome::WindowLogo(workspace, common::chrome::cLogo::Program::Dravik,
                                              QStringLiteral("Badanie silnika PS"));

    // Fills m_toolbar and m_toolbarItem, which commandToggleToolbar dereferences, so this must run
    // before any command can fire.
    buildCommands();

    // The progress window of a short run is never seen, and its caption is
    // gone with it; the step, the steps and the records of the last run stay
    // readable here.
    m_lastRun = new QLabel(this);
    m_lastRun->setObjectName(QStringLiteral("LabelLastRun"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    // Stretch 1 gives the label the whole width of the status bar; startRun writes each run's
    // summary into it.
    statusBar()->addWidget(m_lastRun, 1);

    // Sizes and position pass through px for this window; they are set before the window is shown
    // maximized, so they become its restored geometry.
    resize(px(8130, this), px(6510, this));
    move(px(150, this), px(720, this));
}

frmMain::~frmMain() = default;

void frmMain::buildCommands()
{
    // The toolbar is fixed in place and cannot float, and its toggle action and context menu are
    // turned off, so the F8 menu item is the only way to hide it.
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(px(300, this), px(300, this)));
    m_toolbar->setMinimumHeight(px(585, this));
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);

    QMenuBar *bar = menuBar();
    // Each menu gets an object name as well as its title, so it can be found by name; the lambda
    // captures only the menu bar.
    const auto menu = [bar](const char *name, const QString &title) {
        QMenu *menu = bar->addMenu(title);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    QMenu *file = menu("mnuPlik", QStringLiteral("&Plik"));
    QMenu *compute = menu("mnuObliczenia", QStringLiteral("&Obliczenia"));
    QMenu *view = menu("mnuWidok", QStringLiteral("&Widok"));
    QMenu *help = menu("mnuPomoc", QStringLiteral("&Pomoc"));

    const auto picture = [](const char *key) { return icons::toolbar(QString::fromLatin1(key)); };
    // The toolbar buttons are the menu items of their commands, under
    // shorter captions; only the design has a toolbar form of its own,
    // which warns differently.
    const common::ui::ActionRow rows[] = {
        {.name = "mnuDane", .text = QStringLiteral("&Dane"), .key = Qt::Key_F2, .menu = file, .toolbarPlace = 0,
         .button = "Dane", .caption = QStringLiteral("Dane"),
         .toolTip = QStringLiteral("Dane schematu zastępczego, paramery symulacji"), .icon = picture("Dane"),
         .slot = [this] { commandData(); }},
        {.name = "mnuOtworz", .text = QStringLiteral("&Otwórz plik..."), .key = Qt::Key_F3, .menu = file,
         .toolbarPlace = 1, .button = "Open", .caption = QStringLiteral("Otwórz"),
         .toolTip = QStringLiteral("Otwórz plik z danymi..."), .icon = picture("Open"),
         .slot = [this] { commandOpen(); }},
        {.name = "mnuZapisz", .text = QStringLiteral("&Zapisz jako..."), .key = Qt::Key_F4, .menu = file,
         .toolbarPlace = 2, .button = "Save", .caption = QStringLiteral("Zapisz"),
         .toolTip = QStringLiteral("Zapisz plik z danymi"), .icon = picture("Save"),
         .slot = [this] { commandSave(); }},
        {.name = "mnuZakoncz", .text = QStringLiteral("Zak&ończ"), .key = Qt::Key_F5, .menu = file,
         .separatorBefore = true, .toolbarPlace = 6, .button = "Exit", .caption = QStringLiteral("Zamknij"),
         .toolTip = QStringLiteral("Zamknij program"), .icon = picture("Exit"), .slot = [this] { commandExit(); }},
        {.name = "mnuPrzebiegi", .text = QStringLiteral("Przebiegi"), .key = Qt::Key_F6, .menu = compute,
         .toolbarPlace = 3, .button = "Przebiegi", .caption = QStringLiteral("Przebiegi"),
         .toolTip = QStringLiteral("Wybór przebiegów"), .icon = picture("Przebiegi"),
         .slot = [this] { commandCharts(); }},
        {.name = "mnuDobor", .text = QStringLiteral("&Dobór rezystorów"), .key = Qt::Key_F7, .menu = compute,
         .slot = [this] { commandDesign(true); }},
        {.name = "tbRd", .text = QStringLiteral("Rezystory"), .toolbarPlace = 4, .button = "Rd",
         .toolTip = QStringLiteral("Dobór rezystorów rozruchowych"), .icon = picture("Rd"),
         .slot = [this] { commandDesign(false); }},
        {.name = "mnuPasek", .text = QStringLiteral("&Pasek narzędzi"), .key = Qt::Key_F8, .menu = view,
         .checkable = true, .checked = true, .slot = [this] { commandToggleToolbar(); }, .keep = &m_toolbarItem},
        {.name = "mnuOProgramie", .text = QStringLiteral("&O programie...."), .key = Qt::Key_F9, .menu = help,
         .toolbarPlace = 5, .button = "Info", .caption = QStringLiteral("Info"),
         .toolTip = QStringLiteral("O programie..."), .icon = picture("Info"), .slot = [this] { commandAbout(); }},
    };
    // The keep field of the mnuPasek row is how m_toolbarItem receives its action, which
    // commandToggleToolbar later reads.
    common::ui::buildActions(this, rows, m_toolbar);
    // Runs after buildActions, so the toolbar buttons it names already exist.
    common::chrome::nameToolbarButtons(m_toolbar);
}

// The returned dialog is not needed here; openDataDialog has already connected it to startRun.
void frmMain::commandData() { openDataDialog(); }

// followDataDialog skips a null result, so an open that yields no dialog starts nothing.
void frmMain::commandOpen() { followDataDialog(openDriveDataFile(m_session, this)); }

FrmDane *frmMain::openDataDialog()
{
    FrmDane *dialog = FrmDane::open(m_session, this);
    followDataDialog(dialog);
    return dialog;
}

void frmMain::followDataDialog(FrmDane *dialog)
{
    // A connection is added on each call and is not deduplicated; using this as the context drops
    // it when the main window is destroyed.
    if (dialog)
        connect(dialog, &FrmDane::dataAccepted, this, [this] { startRun(); });
}

FrmObl *frmMain::startRun()
{
    // The progress window reports through runFinished; the lambda keeps only the summary text, and
    // each later run overwrites the previous line.
    FrmObl *progress = FrmObl::open(m_session, this);
    connect(progress, &FrmObl::runFinished, this, [this](const QString &summary) { m_lastRun->setText(summary); });
    return progress;
}

void frmMain::commandSave() { saveDriveDataAs(m_session, this); }

void frmMain::commandCharts() { FrmKrWyk::open(m_session, this); }

void frmMain::commandDesign(bool fromMenu)
{
    // Any DataEntered value other than kNo counts as data present and opens the resistor design
    // window directly.
    if (m_session.data.DataEntered != kNo) {
        FrmOdp::open(m_session, this);
        return;
    }
    // The menu form shows an error and the toolbar form a warning, with different titles; either
    // way the data dialog opens next, and accepting it starts a run through the usual connection.
    if (fromMenu)
        m_session.prompts.message(this, Icon::Error, QStringLiteral(" Błąd danych"),
                                  QStringLiteral(" Przed doborem rezystancji rozruchowych  należy wprowadzić dane."));
    else
        m_session.prompts.message(this, Icon::Warning, QStringLiteral(" Brak danych"),
                                  QStringLiteral(" Przed doborem rezystancji rozruchowych należy wprowadzić dane."));
    commandData();
}

void frmMain::commandToggleToolbar()
{
    // The banner keeps its place: with the toolbar hidden it starts where the
    // toolbar's bottom edge was.
    const int toolbarHeight = m_toolbar->height();
    // The action is checkable, so its checked state has already flipped by the time the command
    // runs and names the new state.
    const bool show = m_toolbarItem->isChecked();
    m_toolbar->setVisible(show);
    m_banner->setTopOffset(show ? 0 : toolbarHeight);
}

void frmMain::commandAbout() { FrmInfo::open(this); }

void frmMain::commandExit() { close(); }

void frmMain::closeChartWindows()
{
    // The chart window and its two dialogs go first.
    for (const char *name : {"FrmWCh", "FrmWybP", "FrmKrWyk"}) {
        // Windows are found among this window's descendants by object name and deleted later, once
        // control returns to the event loop, not at once.
        for (QWidget *window : findChildren<QWidget *>(QString::fromLatin1(name)))
            window->deleteLater();
    }
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Chart windows are scheduled for deletion before the base class handles the close event,
    // which accepts it.
    closeChartWindows();
    QMainWindow::closeEvent(event);
}

} // namespace dravik
