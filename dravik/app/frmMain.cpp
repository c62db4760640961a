// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/app/frmMain.h"

#include "common/chrome/form_layout.h"
#include "common/chrome/logo.h"
#include "common/chrome/window_helpers.h"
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
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace dravik {

using common::ui::Icon;
using namespace common::chrome::layout;

frmMain::frmMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Dravik"));
    setWindowIcon(icons::program());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    common::chrome::keepModalWindowsShown(this);

    // The empty workspace in the application-workspace colour; the toolbar
    // sits above it, so the banner starts below the toolbar.
    auto *workspace = new QWidget(this);
    workspace->setObjectName(QStringLiteral("Workspace"));
    workspace->setAutoFillBackground(true);
    QPalette shade = workspace->palette();
    shade.setColor(QPalette::Window, shade.color(QPalette::Inactive, QPalette::Dark));
    workspace->setPalette(shade);
    setCentralWidget(workspace);
    m_banner = new common::chrome::WindowLogo(workspace, common::chrome::cLogo::Program::Dravik,
                                              QStringLiteral("Badanie silnika PS"));

    buildToolbar();
    buildMenus();

    // The progress window of a short run is never seen, and its caption is
    // gone with it; the step, the steps and the records of the last run stay
    // readable here.
    m_lastRun = new QLabel(this);
    m_lastRun->setObjectName(QStringLiteral("LabelLastRun"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_lastRun, 1);

    resize(px(8130, this), px(6510, this));
    move(px(150, this), px(720, this));
}

frmMain::~frmMain() = default;

void frmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    const auto item = [this](QMenu *menu, const char *name, const QString &text, Qt::Key key,
                             const std::function<void()> &command) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, command);
        return action;
    };

    QMenu *file = bar->addMenu(QStringLiteral("&Plik"));
    file->setObjectName(QStringLiteral("mnuPlik"));
    item(file, "mnuDane", QStringLiteral("&Dane"), Qt::Key_F2, [this] { commandData(); });
    item(file, "mnuOtworz", QStringLiteral("&Otwórz plik..."), Qt::Key_F3, [this] { commandOpen(); });
    item(file, "mnuZapisz", QStringLiteral("&Zapisz jako..."), Qt::Key_F4, [this] { commandSave(); });
    file->addSeparator();
    item(file, "mnuZakoncz", QStringLiteral("Zak&ończ"), Qt::Key_F5, [this] { commandExit(); });

    QMenu *compute = bar->addMenu(QStringLiteral("&Obliczenia"));
    compute->setObjectName(QStringLiteral("mnuObliczenia"));
    item(compute, "mnuPrzebiegi", QStringLiteral("Przebiegi"), Qt::Key_F6, [this] { commandCharts(); });
    item(compute, "mnuDobor", QStringLiteral("&Dobór rezystorów"), Qt::Key_F7, [this] { commandDesign(true); });

    QMenu *view = bar->addMenu(QStringLiteral("&Widok"));
    view->setObjectName(QStringLiteral("mnuWidok"));
    m_toolbarItem = item(view, "mnuPasek", QStringLiteral("&Pasek narzędzi"), Qt::Key_F8,
                         [this] { commandToggleToolbar(); });
    m_toolbarItem->setCheckable(true);
    m_toolbarItem->setChecked(true);

    QMenu *help = bar->addMenu(QStringLiteral("&Pomoc"));
    help->setObjectName(QStringLiteral("mnuPomoc"));
    item(help, "mnuOProgramie", QStringLiteral("&O programie...."), Qt::Key_F9, [this] { commandAbout(); });
}

void frmMain::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolbar->setIconSize(QSize(px(300, this), px(300, this)));
    m_toolbar->setMinimumHeight(px(585, this));
    m_toolbar->toggleViewAction()->setEnabled(false);
    m_toolbar->setContextMenuPolicy(Qt::PreventContextMenu);

    struct Button {
        const char *caption;
        const char *key;
        const char *tooltip;
    };
    static const Button buttons[] = {
        {"Dane", "Dane", "Dane schematu zastępczego, paramery symulacji"},
        {"Otwórz", "Open", "Otwórz plik z danymi..."},
        {"Zapisz", "Save", "Zapisz plik z danymi"},
        {"Przebiegi", "Przebiegi", "Wybór przebiegów"},
        {"Rezystory", "Rd", "Dobór rezystorów rozruchowych"},
        {"Info", "Info", "O programie..."},
        {"Zamknij", "Exit", "Zamknij program"},
    };
    for (const Button &button : buttons) {
        const QString key = QString::fromUtf8(button.key);
        QAction *action = m_toolbar->addAction(icons::toolbar(key), QString::fromUtf8(button.caption));
        action->setObjectName(QStringLiteral("tb") + key);
        action->setData(key);
        action->setToolTip(QString::fromUtf8(button.tooltip));
        if (QWidget *widget = m_toolbar->widgetForAction(action))
            widget->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { toolbarButtonClick(key); });
    }
    common::chrome::nameToolbarButtons(m_toolbar);
}

void frmMain::toolbarButtonClick(const QString &key)
{
    if (key == QLatin1String("Dane"))
        commandData();
    else if (key == QLatin1String("Open"))
        commandOpen();
    else if (key == QLatin1String("Save"))
        commandSave();
    else if (key == QLatin1String("Przebiegi"))
        commandCharts();
    else if (key == QLatin1String("Rd"))
        commandDesign(false);
    else if (key == QLatin1String("Info"))
        commandAbout();
    else if (key == QLatin1String("Exit"))
        commandExit();
}

void frmMain::commandData() { openDataDialog(); }

void frmMain::commandOpen() { followDataDialog(openDriveDataFile(m_session, this)); }

FrmDane *frmMain::openDataDialog()
{
    FrmDane *dialog = FrmDane::open(m_session, this);
    followDataDialog(dialog);
    return dialog;
}

void frmMain::followDataDialog(FrmDane *dialog)
{
    if (dialog)
        connect(dialog, &FrmDane::dataAccepted, this, [this] { startRun(); });
}

FrmObl *frmMain::startRun()
{
    FrmObl *progress = FrmObl::open(m_session, this);
    connect(progress, &FrmObl::runFinished, this, [this](const QString &summary) { m_lastRun->setText(summary); });
    return progress;
}

void frmMain::commandSave() { saveDriveDataAs(m_session, this); }

void frmMain::commandCharts() { FrmKrWyk::open(m_session, this); }

void frmMain::commandDesign(bool fromMenu)
{
    if (m_session.data.DataEntered != kNo) {
        FrmOdp::open(m_session, this);
        return;
    }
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
        for (QWidget *window : findChildren<QWidget *>(QString::fromLatin1(name)))
            window->deleteLater();
    }
}

void frmMain::closeEvent(QCloseEvent *event)
{
    closeChartWindows();
    QMainWindow::closeEvent(event);
}

} // namespace dravik
