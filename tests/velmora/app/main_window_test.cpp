// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the typical request end to end, the guarded commands,
// the chart windows in the MDI area, export, printing set-up, the system
// command, the view toggles and closing.
#include "gui_fixture.h"
#include "support/version_check.h"
#include "support/current_folder.h"
#include "support/accessibility.h"

#include "common/records/work_folder.h"
#include "velmora/model/model_startup.h"

#include "common/drawing/renderer.h"
#include "velmora/app/ChartWindow.h"
#include "velmora/app/FrmDane.h"
#include "velmora/app/FrmDrukuj.h"
#include "velmora/app/FrmInfo.h"
#include "velmora/app/FrmObl.h"
#include "velmora/app/FrmPunkty.h"
#include "velmora/app/FrmTypCh.h"
#include "velmora/app/frmMain.h"
#include "velmora/dataentry/motor_file.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace velmora::testing {
namespace {

using common::ui::Icon;

// Fixture for driving frmMain as a user would, on top of GuiTest's model, session and scripted
// prompts. Each test builds its main window through showMain and reaches dialogs by their object
// names.
class MainWindowTest : public GuiTest {
protected:
    // Builds a main window over the fixture's session and waits until it is the active window.
    // Until then, key clicks sent to it could be lost.
    frmMain *showMain()
    {
        // Created with new and no parent, so the test owns the window. The exit test deletes it
        // itself before building the next one.
        auto *main = new frmMain(session);
        main->showMaximized();
        main->activateWindow();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        return main;
    }

    // A key pressed in the main window, made active first.
    static void press(frmMain *main, Qt::Key key)
    {
        // Dialogs opened by earlier steps may still hold activation, so the window is made active
        // again before each key. Otherwise the function-key shortcut would go to whichever window
        // has the focus.
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        QTest::keyClick(main, key);
    }

    // Finds a menu or toolbar command by object name. A missing name fails the test with the name
    // in the message, and the null pointer is still returned to the caller.
    QAction *action(frmMain *main, const char *name) const
    {
        auto *a = main->findChild<QAction *>(QString::fromLatin1(name));
        // EXPECT, not ASSERT, for the same reason as in showMain: this helper returns a value.
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    // F2, the example motor, the scenario, its example range, "OK", and the
    // chooser's "OK" on `option`: the chart window it opens.
    ChartWindow *runTypicalRequest(frmMain *main, int16_t kind, const char *rangeButton, int rangeTab, int option)
    {
        // F2 opens the FrmDane dialog through its shortcut, as the menu table in the menus test
        // shows.
        press(main, Qt::Key_F2);
        QWidget *dane = window(QStringLiteral("FrmDane"));
        EXPECT_NE(dane, nullptr);
        // Returning null lets the caller's ASSERT_NE stop the test with a single failure, instead
        // of a crash on a null dialog.
        if (!dane)
            return nullptr;
        click(dane, QStringLiteral("Command3"));
        // clickTab counts tabs from 1, so 2 clicks the tab at index 1 of the strip.
        clickTab(dane, 2);
        // The scenario buttons are named by the kind's number. For example, a kind of 4 clicks
        // "Opt4", which is the button the torque test clicks by hand for UVaried.
        click(dane, QStringLiteral("Opt%1").arg(kind));
        clickTab(dane, rangeTab);
        click(dane, QString::fromLatin1(rangeButton));
        click(dane, QStringLiteral("Command1"));
        // The computation runs behind the progress window, and the chooser only appears once it
        // has finished. Hence the wait, not a plain lookup.
        EXPECT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
        QWidget *chooser = window(QStringLiteral("FrmTypCh"));
        if (!chooser)
            return nullptr;
        // The chooser's buttons are numbered like the chart kinds, so option 5 clicks "Option5".
        click(chooser, QStringLiteral("Option%1").arg(option));
        click(chooser, QStringLiteral("Command1"));
        // Lets the chart window be created and activated in the MDI area before it is read.
        settle();
        // Gives null when no subwindow is active, or when the active one holds something other
        // than a ChartWindow.
        QMdiSubWindow *active = main->mdiArea()->activeSubWindow();
        return active ? qobject_cast<ChartWindow *>(active->widget()) : nullptr;
    }

    // Counts the labels in the chart's drawing that are visible and whose id starts with the
    // prefix. "LabelL(" matches one label per curve, such as "LabelL(5)".
    static int visibleLabels(const ChartWindow *chart, const QString &prefix)
    {
        int n = 0;
        // Only the visible flag counts: hidden labels stay in the drawing's list but are left out
        // of the count.
        for (const auto &label : chart->drawing().labels)
            n += (label.visible && label.id.startsWith(prefix)) ? 1 : 0;
        return n;
    }
};

// The whole request is spelled out by hand here, rather than through runTypicalRequest, so the
// progress window between "OK" and the chooser can be checked.
TEST_F(MainWindowTest, TheTypicalRequestEndsInATorqueChartWithFiveCurves)
{
    frmMain *main = showMain();
    press(main, Qt::Key_F2);
    QWidget *dane = window(QStringLiteral("FrmDane"));
    ASSERT_NE(dane, nullptr);
    click(dane, QStringLiteral("Command3"));
    clickTab(dane, 2);
    click(dane, QStringLiteral("Opt4"));
    clickTab(dane, 3);
    click(dane, QStringLiteral("Command9"));
    click(dane, QStringLiteral("Command1"));

    // The progress window runs the family in 36 ticks behind its modal window.
    auto *obl = window<FrmObl>(QStringLiteral("FrmObl"));
    // The window is looked up right after the click, while it is still open; the checks below need
    // it to exist before the computation ends.
    ASSERT_NE(obl, nullptr);
    EXPECT_EQ(obl->windowTitle(), QStringLiteral("Obliczenia"));
    // The progress window is the modal widget while the family is computed, so the rest of the
    // program cannot be used meanwhile.
    EXPECT_EQ(QApplication::activeModalWidget(), obl);
    // Holds the tick count from the last familyComputed signal, so the value stays readable after
    // the progress window is gone.
    int lastTicks = 0;
    // obl is the context object, so the connection goes away together with the window. The
    // lambda's reference to the local lastTicks therefore cannot be reached afterwards.
    QObject::connect(obl, &FrmObl::familyComputed, obl, [&lastTicks, obl] { lastTicks = obl->ticks(); });
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    // The value seen at the last signal must be 36, the tick count the comment above names for one
    // family.
    EXPECT_EQ(lastTicks, 36);
    // By the time the chooser exists, the progress window has closed itself.
    EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);
    EXPECT_TRUE(messages().empty());

    QWidget *chooser = window(QStringLiteral("FrmTypCh"));
    // The chooser opens with "Option1" checked, which is why the single "OK" click leads to the
    // torque chart.
    EXPECT_TRUE(child<QRadioButton>(chooser, QStringLiteral("Option1"))->isChecked());
    click(chooser, QStringLiteral("Command1"));
    settle();

    const QList<QMdiSubWindow *> windows = main->mdiArea()->subWindowList();
    // One computation and one "OK" give exactly one chart window, shown maximised.
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isMaximized());
    EXPECT_EQ(windows[0]->windowTitle(), QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej (U = Var)"));
    auto *chart = qobject_cast<ChartWindow *>(windows[0]->widget());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->objectName(), QStringLiteral("frmDoc4"));
    // Five visible curve labels and five "Mm=" labels, one of each for every curve of the U
    // family.
    EXPECT_EQ(visibleLabels(chart, QStringLiteral("LabelL(")), 5);
    EXPECT_EQ(visibleLabels(chart, QStringLiteral("LabMm(")), 5);
    for (const auto &label : chart->drawing().labels) {
        if (label.id.startsWith(QLatin1String("LabMm(")) && label.visible) {
            EXPECT_TRUE(label.text.startsWith(QStringLiteral("Mm="))) << label.text.toStdString();
        }
    }
    // Label ids are 1-based, so "LabelL(5)" is the last of the five curves.
    const auto *fifth = chart->drawing().findLabel(QStringLiteral("LabelL(5)"));
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->text, QStringLiteral("380.0 V"));
    // The label takes its curve's colour. CurveColours is read with the same 1-based index, as the
    // loop over curves in the export test also shows.
    EXPECT_EQ(fifth->colour, model.CurveColours[5]);
    // The picture on the screen is the drawing: black with coloured curves.
    const QImage image = chart->image();
    // A null image would make the pixel scan below pass over nothing.
    ASSERT_FALSE(image.isNull());
    int curvePixels = 0;
    // Reads every second pixel in each direction, a quarter of the picture. More than 20 hits in
    // the fifth curve's colour show that the curve was drawn.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            curvePixels += image.pixel(x, y) == model.CurveColours[5] ? 1 : 0;
    }
    EXPECT_GT(curvePixels, 20);
}

TEST_F(MainWindowTest, CharacteristicPointsShowOneRowPerCurveAndCopyTheSelection)
{
    frmMain *main = showMain();
    // UVaried with "Command9" on tab 3 and chooser option 1 is the same request as the torque
    // test, opening the torque chart.
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // mnuPunkty has no shortcut (see the menu table), so it is triggered directly.
    action(main, "mnuPunkty")->trigger();
    auto *points = window<FrmPunkty>(QStringLiteral("FrmPunkty"));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->windowTitle(), QStringLiteral("Punkty charakterystyczne"));
    QTableWidget *table = points->table();
    // One row per curve of the computed family, and seven columns before a rated speed is entered.
    ASSERT_EQ(table->rowCount(), model.CurveCount);
    EXPECT_EQ(table->columnCount(), 7);
    // Column 0 carries each curve's print label with its surrounding spaces trimmed, row r
    // matching label r.
    for (int r = 0; r < table->rowCount(); ++r)
        EXPECT_EQ(table->item(r, 0)->text(), model.PrintCurveLabels[size_t(r)].trimmed());
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Mk [Nm]"));

    // A rated speed that is not a positive number is refused in words, and
    // a good one adds its columns; the selection leaves as tab-separated text.
    auto *problem = points->findChild<QLabel *>(QStringLiteral("LblNnProblem"));
    // The problem label starts hidden and only appears after a bad entry.
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->isHidden());
    // A non-number, a negative number and zero each leave the table at 7 columns and show the same
    // text. Only a positive number is accepted.
    for (const char *bad : {"abc", "-1400", "0"}) {
        type(points, QStringLiteral("TxtNn"), QString::fromLatin1(bad));
        EXPECT_EQ(table->columnCount(), 7) << bad;
        EXPECT_FALSE(problem->isHidden()) << bad;
        EXPECT_EQ(problem->text(), QStringLiteral(" Prędkość znamionowa nn musi być liczbą dodatnią (obr/min); "
                                                  "kolumny z nią pominięto."));
    }
    // A positive speed adds five columns, from 7 to 12, and hides the problem label again.
    type(points, QStringLiteral("TxtNn"), QStringLiteral("1400"));
    EXPECT_EQ(table->columnCount(), 12);
    EXPECT_TRUE(problem->isHidden());
    // The window becomes the active one only once the events have run.
    points->activateWindow();
    // As the comment says, activation takes effect only after the event loop runs, so the ASSERT
    // comes after settle.
    settle();
    // Ctrl+C must reach this window's table; if another window were active, the copy would go
    // elsewhere.
    ASSERT_EQ(QApplication::activeWindow(), points);
    table->setFocus();
    // Selects rows 3 to 4 and columns 0 to 2, a block of two rows and three cells each.
    table->setRangeSelected(QTableWidgetSelectionRange(3, 0, 4, 2), true);
    // Ctrl+C sent to the table itself, as a user's key press with the table focused.
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // SkipEmptyParts drops an empty piece after a trailing newline, so two selected rows give
    // exactly two lines.
    const QStringList lines = QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // The second line is row 4, its three cells joined by tab characters in column order.
    EXPECT_EQ(lines[1], QStringList({table->item(4, 0)->text(), table->item(4, 1)->text(), table->item(4, 2)->text()})
                            .join(u'\t'));
    points->close();
}

TEST_F(MainWindowTest, ResultCommandsBeforeAnyDataWarnAndOpenTheDataDialog)
{
    frmMain *main = showMain();
    // F4, F6 and F7 are the print, "Przebiegi" and "Excel" commands in the menu table; each needs
    // computed results.
    for (Qt::Key key : {Qt::Key_F4, Qt::Key_F6, Qt::Key_F7}) {
        // Clearing the recorded calls first means each key is judged only by the message it raised
        // itself.
        prompts.calls.clear();
        press(main, key);
        // Exactly one warning per key. The streamed key value names the failing key in the output.
        ASSERT_EQ(messages().size(), 1u) << key;
        EXPECT_EQ(messages()[0].icon, Icon::Warning);
        EXPECT_EQ(messages()[0].title, QStringLiteral(" Uwaga"));
        EXPECT_EQ(messages()[0].text,
                  QStringLiteral(" Przed otrzymaniem charakterystyk należy wprowadzić dane o silniku."));
        QWidget *dane = window(QStringLiteral("FrmDane"));
        ASSERT_NE(dane, nullptr) << key;
        EXPECT_EQ(window(QStringLiteral("FrmDrukuj")), nullptr);
        EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
        // The guard stops the command before it starts, so nothing is handed to the desktop to
        // open.
        EXPECT_TRUE(prompts.callsOf(PromptCall::Kind::OpenWithDesktop).empty());
        // "Command2" leaves the FrmDane dialog without accepting it, so the next key starts with
        // no dialog open.
        click(dane, QStringLiteral("Command2"));
        settle();
    }
    // The toolbar buttons take the same guard.
    prompts.calls.clear();
    // "Open" is the object name of the "Przebiegi" toolbar button, as the caption and key lists
    // further down show.
    clickToolbarButton(main, QStringLiteral("Open"));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_NE(window(QStringLiteral("FrmDane")), nullptr);
}

TEST_F(MainWindowTest, MenusToolbarAndStatusBarCarryTheirTexts)
{
    frmMain *main = showMain();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Velmora"));
    // Each entry pairs an action's object name with its exact text, mnemonic ampersand included,
    // and its shortcut. An empty QKeySequence means the item has none.
    const struct {
        const char *name;
        const char *text;
        QKeySequence key;
    } items[] = {
        {"mnuFileNew", "Dane &silnika i parametry", QKeySequence(Qt::Key_F2)},
        {"mnuFilePageSetup", "Drukuj - &właściwości", QKeySequence(Qt::Key_F3)},
        {"mnuFilePrint", "&Drukuj", QKeySequence(Qt::Key_F4)},
        {"mnuFileExit", "&Zakończ", QKeySequence(Qt::Key_F5)},
        {"mnuViewToolbar", "&Pasek narzędzi", QKeySequence()},
        {"mnuViewStatusBar", "Pasek stanu", QKeySequence()},
        {"CmdPrzebiegi", "Przebiegi", QKeySequence(Qt::Key_F6)},
        {"CmdExcel", "Otwórz w Excelu", QKeySequence(Qt::Key_F7)},
        {"mnuPunkty", "Punkty charakterystyczne", QKeySequence()},
        {"mnuHelpContents", "&O programie...", QKeySequence(Qt::Key_F8)},
        {"mnuHelpSearchForHelpOn", "&System", QKeySequence(Qt::Key_F9)},
        {"mnuWindowCascade", "Kaskadowo", QKeySequence()},
        {"mnuWindowTileHorizontal", "Poziomo", QKeySequence()},
        {"mnuWindowTileVertical", "Pionowo", QKeySequence()},
        {"mnuWindowArrangeIcons", "Rozmieść ikony", QKeySequence()},
    };
    // Iterating the table keeps the names, texts and keys side by side. A failure reports the
    // item's name.
    for (const auto &item : items) {
        QAction *a = action(main, item.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(item.text)) << item.name;
        EXPECT_EQ(a->shortcut(), item.key) << item.name;
    }
    // Only the top-level menu titles, in menu-bar order.
    QStringList menus;
    for (QAction *a : main->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&Plik"), QStringLiteral("&Wygląd"), QStringLiteral("&Wyniki"),
                                  QStringLiteral("&Okna"), QStringLiteral("&Pomoc")}));

    // The toolbar's captions and object names are read from the button widgets, because the
    // captions shown there differ from the menu texts.
    auto *toolbar = main->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
    ASSERT_NE(toolbar, nullptr);
    QStringList captions, keys;
    for (QAction *a : toolbar->actions()) {
        // widgetForAction gives the QToolButton that stands for the action; the ASSERT rejects
        // separators or other widgets in the bar.
        auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(a));
        ASSERT_NE(button, nullptr);
        captions << button->text();
        // The object names collected here are the keys that clickToolbarButton uses elsewhere,
        // such as "Open", "Excel" and "exit".
        keys << button->objectName();
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Dane"), QStringLiteral("Przebiegi"), QStringLiteral("Excel"),
                                     QStringLiteral("Pomiary"), QStringLiteral("Drukuj"), QStringLiteral("Informacja"), QStringLiteral("Zamknij")}));
    EXPECT_EQ(keys, (QStringList{QStringLiteral("New"), QStringLiteral("Open"), QStringLiteral("Excel"),
                                 QStringLiteral("Pomiary"), QStringLiteral("druk"), QStringLiteral("info"), QStringLiteral("exit")}));
    EXPECT_EQ(toolbar->actions()[0]->toolTip(), QStringLiteral("Dane schematu zastępczego"));
    EXPECT_EQ(toolbar->actions()[1]->toolTip(), QStringLiteral("Rodzina charakterystyk"));
    // Each button is its command's menu item: one key, one enabled state.
    const char *const sameAs[] = {"mnuFileNew", "CmdPrzebiegi", "CmdExcel", "CmdDolaczPomiary", "mnuFilePrint",
                                  "mnuHelpContents", "mnuFileExit"};
    // Compares pointers: each toolbar entry must be the very QAction of its menu item, not a copy.
    // The two share shortcut and enabled state for that reason.
    for (int i = 0; i < toolbar->actions().size(); ++i)
        EXPECT_EQ(toolbar->actions()[i], action(main, sameAs[i])) << sameAs[i];

    // Hiding and showing the bars flips their check marks; the panels come back.
    QAction *statusItem = action(main, "mnuViewStatusBar");
    // Each trigger toggles visibility and the check mark together; the second trigger restores
    // both.
    statusItem->trigger();
    EXPECT_FALSE(main->statusBar()->isVisible());
    EXPECT_FALSE(statusItem->isChecked());
    statusItem->trigger();
    EXPECT_TRUE(main->statusBar()->isVisible());
    EXPECT_TRUE(statusItem->isChecked());
    // After the status bar is shown again, its three panels still carry text: "Status" in the
    // first, and something other than blanks in the other two.
    EXPECT_EQ(main->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), QStringLiteral("Status"));
    EXPECT_FALSE(main->findChild<QLabel *>(QStringLiteral("Panel2"))->text().trimmed().isEmpty());
    EXPECT_FALSE(main->findChild<QLabel *>(QStringLiteral("Panel3"))->text().trimmed().isEmpty());
    QAction *toolbarItem = action(main, "mnuViewToolbar");
    // The toolbar toggle is checked the same way, ending in the shown, checked state.
    toolbarItem->trigger();
    EXPECT_FALSE(toolbar->isVisible());
    toolbarItem->trigger();
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_TRUE(toolbarItem->isChecked());
}

TEST_F(MainWindowTest, ChartWindowsStackArrangeRedrawAndCloseOnAPress)
{
    frmMain *main = showMain();
    // FVaried with "Command7" on tab 5 and chooser option 5 gives the efficiency chart, whose
    // window is named "frmDocSpr".
    ChartWindow *first = runTypicalRequest(main, FVaried, "Command7", 5, 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("frmDocSpr"));
    // A second efficiency window through F6 with the choice preselected.
    press(main, Qt::Key_F6);
    // F6 reopens the chooser, which offers the last choice, "Option5", already checked.
    QWidget *chooser = window(QStringLiteral("FrmTypCh"));
    ASSERT_NE(chooser, nullptr);
    // A preselected option lets the user repeat the last chart with a single "OK".
    EXPECT_TRUE(child<QRadioButton>(chooser, QStringLiteral("Option5"))->isChecked());
    click(chooser, QStringLiteral("Command1"));
    settle();
    QMdiArea *mdi = main->mdiArea();
    // The second "OK" adds a second window of the same kind rather than reusing the first, so both
    // carry the same title.
    ASSERT_EQ(mdi->subWindowList().size(), 2);
    for (QMdiSubWindow *sub : mdi->subWindowList())
        EXPECT_EQ(sub->windowTitle(), QStringLiteral("Sprawność silnika (f = Var)"));

    // The window menu lists both.
    QMenu *windowMenu = main->findChild<QMenu *>(QStringLiteral("mnuWindow"));
    ASSERT_NE(windowMenu, nullptr);
    // The window menu's list is built when the menu is about to show, so the signal is emitted
    // without opening the popup.
    emit windowMenu->aboutToShow();
    // Counts the menu items whose text includes the shared title. Both windows must appear, each
    // as its own item.
    int listed = 0;
    for (QAction *a : windowMenu->actions())
        listed += a->text().contains(QStringLiteral("Sprawność silnika (f = Var)")) ? 1 : 0;
    EXPECT_EQ(listed, 2);

    // Tiling gives each window its share of the area, and each redraws.
    auto *second = qobject_cast<ChartWindow *>(mdi->activeSubWindow()->widget());
    ASSERT_NE(second, nullptr);
    // The redraw count before tiling. A higher count afterwards shows that the resize made the
    // chart draw again.
    const int before = second->redrawCount();
    // The viewport size is the area the tiling shares out.
    const QSize area = mdi->viewport()->size();
    // With two windows, a horizontal tile gives each the full width and half the height; for
    // example, a 1000×600 area gives two 1000×300 windows.
    action(main, "mnuWindowTileHorizontal")->trigger();
    settle();
    // The ±1 in the height check allows for an odd area height that cannot be halved exactly.
    for (QMdiSubWindow *sub : mdi->subWindowList()) {
        EXPECT_EQ(sub->width(), area.width());
        // For a 601-pixel area height, area.height() / 2 is 300, and a window height of 300 or 301
        // both pass.
        EXPECT_NEAR(sub->height(), area.height() / 2, 1);
    }
    EXPECT_GT(second->redrawCount(), before);
    // A vertical tile is the transpose: half the width and full height each.
    action(main, "mnuWindowTileVertical")->trigger();
    settle();
    for (QMdiSubWindow *sub : mdi->subWindowList()) {
        EXPECT_NEAR(sub->width(), area.width() / 2, 1);
        EXPECT_EQ(sub->height(), area.height());
    }
    // The drawing follows the window's outer size.
    EXPECT_NEAR(second->outerSize().width(), common::chrome::pixelsToTwips(second->parentWidget()->width(), second), 1);
    // Cascade first, so the window can then be minimised and laid out as an icon.
    action(main, "mnuWindowCascade")->trigger();
    mdi->subWindowList()[0]->showMinimized();
    // Arranging the icons moves the minimised window down to the area's lower edge.
    action(main, "mnuWindowArrangeIcons")->trigger();
    settle();
    // QRect::bottom() is top + height − 1, so a window that touches the bottom edge has a bottom
    // of area.height() − 1.
    EXPECT_EQ(mdi->subWindowList()[0]->geometry().bottom(), area.height() - 1);
    mdi->subWindowList()[0]->showNormal();
    settle();

    // A press on a label does nothing; a press on the drawing closes the window.
    const auto *label = second->drawing().findLabel(QStringLiteral("Lbl(2)"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->visible);
    // Label positions are in twips. Adding 15 twips to each coordinate moves the click a little
    // inside the label's corner before it is converted to pixels.
    const QPoint onLabel(common::chrome::twipsToPixels(label->pos.x() + 15, second),
                         common::chrome::twipsToPixels(label->pos.y() + 15, second));
    // A left click on a label must not close the window; the count stays at 2.
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, onLabel);
    settle();
    EXPECT_EQ(mdi->subWindowList().size(), 2);
    // Below the speed axis the drawing is a black band without labels.
    QTest::mouseClick(second, Qt::RightButton, Qt::NoModifier, QPoint(second->width() / 2, second->height() - 3));
    // The right click lands 3 pixels above the chart's lower edge, in the band with no labels, and
    // that press closes the window.
    settle();
    EXPECT_EQ(mdi->subWindowList().size(), 1);

    // "Zamknij wszystkie" closes every chart window at once, and is there to
    // be chosen only while one is open.
    press(main, Qt::Key_F6);
    // Brings back a second window, so closing all has more than one window to act on.
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command1"));
    settle();
    ASSERT_EQ(mdi->subWindowList().size(), 2);
    // The menu is rebuilt before the item is looked up, since its enabled state follows the
    // windows open at that moment.
    emit windowMenu->aboutToShow();
    // The action must exist once the menu has been rebuilt; the text check below dereferences it.
    ASSERT_NE(main->findChild<QAction *>(QStringLiteral("mnuWindowCloseAll")), nullptr);
    EXPECT_EQ(main->findChild<QAction *>(QStringLiteral("mnuWindowCloseAll"))->text(),
              QStringLiteral("Zamknij wszystkie"));
    EXPECT_TRUE(action(main, "mnuWindowCloseAll")->isEnabled());
    // A single trigger empties the MDI area.
    action(main, "mnuWindowCloseAll")->trigger();
    settle();
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    // Rebuilt again with no windows open, the item stays in the menu but is disabled.
    emit windowMenu->aboutToShow();
    EXPECT_FALSE(action(main, "mnuWindowCloseAll")->isEnabled());
}

TEST_F(MainWindowTest, EveryDialogGivesTheFocusBackToTheMainWindow)
{
    frmMain *main = showMain();
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // Leaving the chooser through "OK" gives activation back to the main window, which the loop
    // below needs for its first key.
    EXPECT_EQ(QApplication::activeWindow(), main) << "after the chooser";
    // Printing goes to a PDF file in the scratch folder, so the F4 printout step needs no real
    // printer.
    session.printer().setOutputFormat(QPrinter::PdfFormat);
    session.printer().setOutputFileName(folder.filePath(QStringLiteral("wydruk.pdf")));

    // Each dialog is left as a user leaves it; the function keys then work
    // in the main window at once, without a click.
    const struct {
        // Each step is one function key, the dialog it must open, and the button that leaves it.
        Qt::Key key;
        const char *dialog;
        const char *button;
    } steps[] = {
        {Qt::Key_F4, "FrmDrukuj", "Command6"},  // a printout, then its message
        {Qt::Key_F4, "FrmDrukuj", "Command1"},  // "Anuluj"
        {Qt::Key_F8, "FrmInfo", "Command1"},
        {Qt::Key_F6, "FrmTypCh", "Command2"},
        {Qt::Key_F2, "FrmDane", "Command2"},
    };
    // After each step the main window must be active again, or the next key would not reach it.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.dialog);
        // The ASSERT stops the loop at the first step that leaves activation elsewhere, and
        // SCOPED_TRACE names that dialog.
        ASSERT_EQ(QApplication::activeWindow(), main);
        // The key goes to the focus widget when there is one, as a real key press would, and to
        // the main window only when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, step.key);
        QWidget *dialog = window(QString::fromLatin1(step.dialog));
        ASSERT_NE(dialog, nullptr);
        // The dialog must become active before its button is clicked.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        click(dialog, QString::fromLatin1(step.button));
        settle();
        // Activation may come back through queued events, so the check waits for up to 1000 ms
        // instead of checking once.
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == main; }, 1000));
    }
    // Only the first step, the printout, raises a message box; cancelling and the other dialogs
    // add none.
    EXPECT_EQ(prompts.callsOf(PromptCall::Kind::Message).size(), 1u);  // " Drukowanie."
}

TEST_F(MainWindowTest, AltWReachesBothMenusOfTheLetter)
{
    frmMain *main = showMain();
    QStringList opened;
    // Three presses of Alt+W. Each press after the first goes to the open popup, the way a user
    // keeps pressing while a menu is shown.
    for (int press = 0; press < 3; ++press) {
        // With a menu already open, the key has to reach that popup to move to the next menu with
        // the same mnemonic.
        QWidget *target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : main;
        QTest::keyClick(target, Qt::Key_W, Qt::AltModifier);
        settle();
        // "-" is recorded when no popup opened, so a missed press shows up in the list instead of
        // shortening it.
        QWidget *popup = QApplication::activePopupWidget();
        opened << (popup ? popup->objectName() : QStringLiteral("-"));
    }
    // "&Wygląd" and "&Wyniki" share the mnemonic W. Presses one and two open each of them, and the
    // third wraps back to the first.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("mnuView"), QStringLiteral("mnuWyniki"), QStringLiteral("mnuView")}));
    // Closes the open popup so that no menu outlives the test.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

TEST_F(MainWindowTest, CascadeKeepsChartsReadableAndRestoredChartsStayInsideTheArea)
{
    frmMain *main = showMain();
    // One efficiency request opens the first window; openChart adds the other two without the
    // chooser.
    ASSERT_NE(runTypicalRequest(main, FVaried, "Command7", 5, 1), nullptr);
    QMdiArea *mdi = main->mdiArea();
    // openChart opens a chart of the given number directly. Chart numbers 2 and 5 give three
    // windows in all.
    main->openChart(2);
    main->openChart(5);
    settle();
    // All three cascade and restore checks below need exactly these three windows.
    ASSERT_EQ(mdi->subWindowList().size(), 3);

    // Checks that every subwindow lies wholly inside the viewport and that neither scroll bar is
    // shown. "when" labels the failure.
    const auto expectInside = [mdi](const char *when) {
        // A window sticking out past the viewport would make the MDI area show scroll bars; both
        // are checked.
        const QRect area = mdi->viewport()->rect();
        for (QMdiSubWindow *sub : mdi->subWindowList())
            EXPECT_TRUE(area.contains(sub->geometry())) << when;
        EXPECT_FALSE(mdi->horizontalScrollBar()->isVisible()) << when;
        EXPECT_FALSE(mdi->verticalScrollBar()->isVisible()) << when;
    };
    // Cascading from maximised windows and from tiled ones alike: each
    // window about two thirds of the area, each a title bar below the one
    // before, the active one on top.
    const struct {
        // Each start state is described by a name for the failure output and an optional action to
        // trigger first.
        const char *from;
        // With no arrangement given, the active window is maximised instead, which also maximises
        // the others in a QMdiArea.
        const char *arrangement;  // nullptr: the windows as opened, maximised
    } starts[] = {{"maximised", nullptr}, {"tiled", "mnuWindowTileVertical"}};
    // The same cascade checks run from both start states.
    for (const auto &start : starts) {
        if (start.arrangement)
            action(main, start.arrangement)->trigger();
        else
            mdi->activeSubWindow()->showMaximized();
        // The arrangement must take effect before the active window is recorded and the cascade
        // triggered.
        settle();
        // Remembered so the test can check that the cascade keeps the same window on top and
        // active.
        QMdiSubWindow *active = mdi->activeSubWindow();
        // After cascading, no window stays maximised, and each is about two thirds of the area in
        // each direction.
        action(main, "mnuWindowCascade")->trigger();
        settle();
        const QSize area = mdi->viewport()->size();
        // StackingOrder lists the windows from bottom to top, so the last entry is the one on top.
        const QList<QMdiSubWindow *> stacked = mdi->subWindowList(QMdiArea::StackingOrder);
        for (int i = 0; i < stacked.size(); ++i) {
            QMdiSubWindow *sub = stacked[i];
            EXPECT_FALSE(sub->isMaximized()) << start.from;
            // Two thirds with a tolerance of 2 pixels. For example, a 900-pixel-wide area gives
            // 600, and 598 to 602 pass.
            EXPECT_NEAR(sub->width(), area.width() * 2 / 3, 2) << start.from;
            EXPECT_NEAR(sub->height(), area.height() * 2 / 3, 2) << start.from;
            if (i > 0) {
                // The offset of each window from the one below it in the stack.
                const QPoint step = sub->pos() - stacked[i - 1]->pos();
                // The chart widget's top inside its subwindow lies below the title bar, so a step
                // at least that large leaves each title bar visible.
                EXPECT_GE(step.y(), sub->widget()->geometry().top()) << start.from << " window " << i;
                // Equal x and y steps place the windows along a diagonal.
                EXPECT_EQ(step.x(), step.y()) << start.from;
            }
        }
        // The window that was active before the cascade ends on top of the stack and stays active.
        EXPECT_EQ(stacked.last(), active) << start.from;
        EXPECT_EQ(mdi->activeSubWindow(), active) << start.from;
        expectInside(start.from);
    }

    // A chart opened in a workspace smaller than its designed size comes
    // back from maximised inside the workspace.
    main->showNormal();
    // A 520×420 main window leaves an MDI area smaller than a chart's designed size.
    main->resize(520, 420);
    settle();
    // Starts with an empty area, so that only the two charts opened at this size are checked.
    mdi->closeAllSubWindows();
    settle();
    // Two charts opened in the small area. Each is restored from maximised below and must fit
    // inside it.
    main->openChart(1);
    main->openChart(3);
    settle();
    // Each window is activated before showNormal, then checked on its own.
    for (QMdiSubWindow *sub : mdi->subWindowList()) {
        mdi->setActiveSubWindow(sub);
        // Restoring from maximised has to clamp the window into the small viewport instead of
        // using the designed size.
        sub->showNormal();
        settle();
        EXPECT_TRUE(mdi->viewport()->rect().contains(sub->geometry()));
    }
    // After both restores, nothing sticks out and no scroll bar appears.
    expectInside("restored");
}

TEST_F(MainWindowTest, ExportWritesIntoTheWorkFolderAndOpensTheFile)
{
    frmMain *main = showMain();
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // Clears earlier calls so that exactly one desktop open is counted.
    prompts.calls.clear();
    // F7 writes the tables and hands the written file to the desktop to open.
    press(main, Qt::Key_F7);
    // The work folder is joined with the file name without a separator, so WorkFolder must end in
    // one, as the "gone/" value below does. The name carries the scenario's label, as the f run's
    // "Velmora_f = Var.xls" shows later.
    const QString path = model.WorkFolder + QStringLiteral("Velmora_U = Var.xls");
    // Exactly one open request, and its text is the full path of the written file.
    const auto opened = prompts.callsOf(PromptCall::Kind::OpenWithDesktop);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].text, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Counts CRLF line ends: 1 + 5 × 201 = 1006 for the five-curve U family. The f family of three
    // curves later gives 1 + 3 × 201.
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + 5 * 201);
    file.close();
    EXPECT_TRUE(messages().empty());

    // No program opens it: a message says where the file is.
    prompts.results.push_back(false);
    // The queued false makes the open step fail, so the program has to say where the file is.
    press(main, Qt::Key_F7);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Information);
    // The path in the text is shown with the platform's native separators.
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Nie znaleziono programu, który otworzyłby ten plik.\n"
                                                 " Tabele zapisano w pliku:\n ")
                                      + QDir::toNativeSeparators(path));
    // After the message, activation is back with the main window.
    EXPECT_EQ(QApplication::activeWindow(), main);

    // A file the user made read-only is kept, and the box says why; the
    // older file is neither opened nor announced as the tables, even where
    // no program would open it.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The queued false is left for an open that must not happen here. If it were still queued, it
    // would reach a later step.
    prompts.calls.clear();
    // Queued for a desktop open that must not take place; the clear below removes it unused.
    prompts.results.push_back(false);
    press(main, Qt::Key_F7);
    // Drops the unused false so that it cannot answer a later prompt call.
    prompts.results.clear();
    ASSERT_EQ(messages().size(), 1u);
    // The read-only file is neither opened nor announced; the error box is the only outcome.
    EXPECT_TRUE(prompts.callsOf(PromptCall::Kind::OpenWithDesktop).empty());
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[0].text.contains(path)) << messages()[0].text.toStdString();
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Przyczyna: plik jest tylko do odczytu")));
    // The old contents are kept: the same 1006 CRLF line ends as before the failed write.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Same count as the first export, so no partial write reached the file.
    EXPECT_EQ(file.readAll().count("\r\n"), 1 + 5 * 201);
    file.close();
    // Gives the owner write permission back on the file.
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFile::WriteOwner));

    // A work folder that cannot be written into: the failure is reported.
    model.WorkFolder = folder.filePath(QStringLiteral("gone/"));
    // From here on the work folder is a "gone/" subfolder that was never created, so the write has
    // to fail.
    prompts.calls.clear();
    // The "Excel" toolbar button takes the same path as F7.
    clickToolbarButton(main, QStringLiteral("Excel"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Velmora_U = Var.xls")));
    // No desktop open for a file that was never written.
    EXPECT_TRUE(prompts.callsOf(PromptCall::Kind::OpenWithDesktop).empty());
}

// Started where no work folder could be named: the export is refused with a
// message, not written next to wherever the process is.
TEST_F(MainWindowTest, ExportWithoutAWorkFolderWritesNothing)
{
    // Builds the chart first, so the export has data and can only fail for the reason this test
    // sets up.
    frmMain *main = showMain();
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // deep comes from the support header for a current folder too long to use; ok() reports
    // whether it could be set up.
    testing_support::InTooLongFolder deep;
    ASSERT_TRUE(deep.ok());
    // In that folder no start folder can be named, so its path is empty.
    EXPECT_EQ(common::records::startFolder().path, QString());
    // An empty start gives an empty work folder, not the root folder, which is what the last check
    // below depends on.
    EXPECT_EQ(workFolderFrom(QString()), QString());  // not the root folder
    // The model's work folder is set empty by hand, matching what workFolderFrom returns in this
    // case.
    model.WorkFolder = QString();
    prompts.calls.clear();
    press(main, Qt::Key_F7);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Nie zapisano pliku Velmora_U = Var.xls: katalog roboczy")))
        << messages()[0].text.toStdString();
    EXPECT_TRUE(prompts.callsOf(PromptCall::Kind::OpenWithDesktop).empty());
    // QDir() is the current folder; the refused export must have written no file there.
    EXPECT_TRUE(QDir().entryList(QDir::Files).isEmpty());
    // Joining an empty work folder to the name would point at the root; no file may appear there
    // either.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Velmora_U = Var.xls")));
}

TEST_F(MainWindowTest, TheActiveChartLeavesAsPngSvgPdfAndThroughTheClipboard)
{
    frmMain *main = showMain();
    // The save and copy commands are found by name to check their texts, shortcuts and enabled
    // state.
    QAction *save = action(main, "CmdZapiszWykres");
    QAction *copy = action(main, "CmdKopiujWykres");
    EXPECT_EQ(save->text(), QStringLiteral("Zapisz wykres jako..."));
    // Ctrl+Shift+S for saving, and the platform's standard copy key for copying.
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // QKeySequence::Copy is the platform's standard copy sequence, not a fixed key.
    EXPECT_EQ(copy->shortcut(), QKeySequence(QKeySequence::Copy));
    // Saving needs an active chart, so the command starts disabled.
    EXPECT_FALSE(save->isEnabled());
    ChartWindow *chart = runTypicalRequest(main, UVaried, "Command9", 3, 1);
    ASSERT_NE(chart, nullptr);
    // Becomes enabled once a chart window is active.
    EXPECT_TRUE(save->isEnabled());
    prompts.calls.clear();

    // The next SaveFile prompt is answered with this path, so the key press below writes the PNG
    // there.
    prompts.fileNames.push_back(folder.filePath(QStringLiteral("Moment_U.png")));
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    // The shortcut is pressed on the main window, the way a user saves the active chart.
    QTest::keyClick(main, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const auto dialogs = prompts.callsOf(PromptCall::Kind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Zapisz wykres jako..."));
    // The file dialog's suggested path ends in the chart's own name, "Moment_U.png".
    EXPECT_EQ(QFileInfo(dialogs[0].folder).fileName(), QStringLiteral("Moment_U.png"));
    // The picture is the chart at the window's size, or at 1024 × 768 when
    // the window is smaller, under a line with the window's caption.
    const QImage png(folder.filePath(QStringLiteral("Moment_U.png")));
    // expandedTo takes the larger of each dimension. For example, an 800×500 chart gives 1024×768
    // and a 1200×500 chart gives 1200×768.
    const QSize chartSize = chart->size().expandedTo(QSize(1024, 768));
    EXPECT_EQ(png.width(), chartSize.width());
    // The extra 10 to 40 pixels of height hold the caption line above the chart.
    EXPECT_GT(png.height(), chartSize.height() + 10);
    EXPECT_LT(png.height(), chartSize.height() + 40);
    bool titleWritten = false;
    // Only the rows above the chart part are scanned, looking for a white pixel of the caption
    // text.
    for (int y = 0; y < png.height() - chartSize.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            titleWritten = titleWritten || png.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(titleWritten);
    // The alpha byte is forced to opaque before colours are compared, so alpha differences do not
    // hide a curve colour.
    QSet<QRgb> colours;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x)
            colours.insert(png.pixel(x, y) | 0xff000000);
    // CurveColours is indexed from 1 up to CurveCount, one colour per curve, and each must occur
    // in the PNG.
    for (int c = 1; c <= model.CurveCount; ++c)
        EXPECT_TRUE(colours.contains(model.CurveColours[c] | 0xff000000)) << "curve " << c;

    // The vector forms carry the labels as text.
    const QString scale = chart->drawing().findLabel(QStringLiteral("Lbl(1)"))->text;
    // The extension of the answered name picks the format; both vector files are written through
    // the same command.
    for (const char *name : {"Moment_U.svg", "Moment_U.pdf"}) {
        prompts.fileNames.push_back(folder.filePath(QString::fromLatin1(name)));
        // commandSaveChart returns the path it wrote, and an empty string when it refused, as the
        // read-only case below shows.
        EXPECT_FALSE(main->commandSaveChart().isEmpty()) << name;
    }
    // The SVG is read as text; the labels appear in it as characters, not only as drawn shapes.
    QFile svg(folder.filePath(QStringLiteral("Moment_U.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString svgText = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(svgText.contains(QStringLiteral("Mm=")));
    EXPECT_TRUE(svgText.contains(scale));
    // The SVG is XML, so the caption is compared in its HTML-escaped form.
    EXPECT_TRUE(svgText.contains(chart->caption().toHtmlEscaped())) << qPrintable(chart->caption());
    // pdftotext is optional. Without it on the PATH, the PDF checks are skipped and the test still
    // passes.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipped when the tool is missing; the rest of the test does not depend on it.
    if (!pdftotext.isEmpty()) {
        QProcess reader;
        reader.start(pdftotext, {folder.filePath(QStringLiteral("Moment_U.pdf")), QStringLiteral("-")});
        // Ten seconds at most for the converter; the "-" argument sends its text to standard
        // output.
        ASSERT_TRUE(reader.waitForFinished(10000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Mm="))) << qPrintable(text);
        EXPECT_TRUE(text.contains(scale));
        EXPECT_TRUE(text.contains(QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej (U = Var)")))
            << qPrintable(text);
    }

    // Cleared first, so the image compared below can only come from this copy.
    QApplication::clipboard()->clear();
    // Ctrl+C copies the same picture as the PNG, caption band included, so the sizes match.
    QTest::keyClick(main, Qt::Key_C, Qt::ControlModifier);
    // The same size as the saved PNG, so the copy also has the chart at no less than 1024×768 with
    // the caption line.
    EXPECT_EQ(QApplication::clipboard()->image().size(), png.size());
    EXPECT_TRUE(messages().empty());

    // A picture made read-only is refused at once, without the question
    // whether to replace it.
    QFile svgFile(folder.filePath(QStringLiteral("Moment_U.svg")));
    // Read-only for owner and group; the save must refuse without first asking whether to replace
    // the file.
    ASSERT_TRUE(svgFile.setPermissions(QFile::ReadOwner | QFile::ReadGroup));
    prompts.calls.clear();
    prompts.fileNames.push_back(svgFile.fileName());
    // An empty return is the refusal, with exactly one error message naming the file and the
    // cause.
    EXPECT_TRUE(main->commandSaveChart().isEmpty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Przyczyna: plik jest tylko do odczytu")));
    EXPECT_TRUE(messages()[0].text.contains(QStringLiteral("Moment_U.svg")));

    // A narrow window leaves a whole picture, every label inside it, and
    // stays as narrow as it was.
    QMdiSubWindow *sub = main->mdiArea()->activeSubWindow();
    // The subwindow is restored from maximised so that it can be resized.
    sub->showNormal();
    // A 138-pixel-wide window is far narrower than 1024, so the picture is laid out at the 1024
    // minimum width.
    sub->resize(138, 627);
    settle();
    // The chart's size and redraw count are taken before saving, to show that the save leaves the
    // window untouched.
    const QSize narrow = chart->size();
    const int redraws = chart->redrawCount();
    prompts.fileNames.push_back(folder.filePath(QStringLiteral("waski.png")));
    // The name "waski.png" answers this save's file dialog.
    ASSERT_FALSE(main->commandSaveChart().isEmpty());
    const QImage picture(folder.filePath(QStringLiteral("waski.png")));
    // Width 1024 exactly, and the height exceeds 768 by the caption band.
    EXPECT_EQ(picture.width(), 1024);
    EXPECT_GT(picture.height(), 768);
    // Saving does not resize the on-screen chart.
    EXPECT_EQ(chart->size(), narrow);
    // The picture is laid out apart from the window, so no redraw of the window is counted.
    EXPECT_EQ(chart->redrawCount(), redraws);
    // The laid-out picture carries its own fonts, dpi and size, which the label checks below use.
    const common::chrome::ChartPicture laidOut = chart->picture();
    const auto measure = common::drawing::fontMeasure(laidOut.fonts, laidOut.dpi);
    // sizePx × 1440 / dpi converts pixels to twips. At 96 dpi a pixel is 15 twips, so a 1024-pixel
    // width is 15360 twips.
    const QRectF inside(QPointF(0, 0), QSizeF(laidOut.sizePx) * (1440.0 / laidOut.dpi));
    // Every visible label with text must lie wholly inside the picture.
    for (const auto &label : laidOut.drawing.labels) {
        if (label.visible && !label.text.isEmpty()) {
            // labelRect measures each label with the picture's fonts, so the check matches what
            // was drawn.
            EXPECT_TRUE(inside.contains(common::drawing::labelRect(label, measure))) << qPrintable(label.id);
        }
    }
}

TEST_F(MainWindowTest, AnOlderChartKeepsItsFamilyAfterANewComputation)
{
    frmMain *main = showMain();
    // The older chart is the U family's torque chart.
    ChartWindow *older = runTypicalRequest(main, UVaried, "Command9", 3, 1);
    ASSERT_NE(older, nullptr);
    // Joins the id and text of each visible curve label and "Mm=" label into one string, so two
    // charts' labels can be compared at once.
    const auto shownLabels = [](const ChartWindow *chart) {
        QStringList texts;
        for (const auto &label : chart->drawing().labels) {
            if (label.visible && (label.id.startsWith(QStringLiteral("LabelL")) || label.id.startsWith(QStringLiteral("LabMm"))))
                texts << label.id + QLatin1Char('=') + label.text;
        }
        return texts.join(QStringLiteral(", ")).toStdString();
    };
    // Taken before the second computation replaces the model's family.
    const std::string before = shownLabels(older);
    // The model's curve count before the second run; the older chart must keep it.
    const int curves = model.CurveCount;
    ASSERT_FALSE(before.empty());

    // The f run changes the model's curve count, which the next ASSERT requires so the comparison
    // means something.
    ChartWindow *newer = runTypicalRequest(main, FVaried, "Command7", 5, 1);
    ASSERT_NE(newer, nullptr);
    // Without a different count, the check on the older chart's own count could not tell old from
    // new.
    ASSERT_NE(model.CurveCount, curves);
    // Tiling redraws the older chart, so its labels are drawn from whatever family it holds at
    // that point.
    const int redraws = older->redrawCount();
    action(main, "mnuWindowTileVertical")->trigger();
    settle();
    // The tile really did redraw it; otherwise the label check would only see the old picture.
    EXPECT_GT(older->redrawCount(), redraws);
    EXPECT_EQ(older->parentWidget()->windowTitle(), QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej (U = Var)"));
    // The chart's caption and its subwindow's title stay the same text.
    EXPECT_EQ(older->caption(), older->parentWidget()->windowTitle());
    // Its own curves and their own labels, no more and no fewer.
    EXPECT_EQ(shownLabels(older), before);
    // The family the chart holds still has the curve count of its own run.
    EXPECT_EQ(older->family().CurveCount, curves);
    // The new chart's labels differ, so the equality check on the older one is not a coincidence.
    EXPECT_NE(shownLabels(newer), before);

    // The windows of one computation share one family value; the older run's
    // window holds its own.
    ChartWindow *another = main->openChart(4);
    ASSERT_NE(another, nullptr);
    // Windows opened after the same computation hold the same family value.
    EXPECT_EQ(another->sharedFamily(), newer->sharedFamily());
    // The older window keeps the family of its own run, apart from the newer value.
    EXPECT_NE(older->sharedFamily(), newer->sharedFamily());
}

TEST_F(MainWindowTest, PrintSaveAndCopyTakeTheActiveChartsOwnFamilyAndKind)
{
    frmMain *main = showMain();
    ChartWindow *older = runTypicalRequest(main, UVaried, "Command9", 3, 1);
    ASSERT_NE(older, nullptr);
    // The second run opens the efficiency chart through "Option5"; the older torque chart stays
    // open.
    ChartWindow *newer = runTypicalRequest(main, FVaried, "Command7", 5, 5);
    ASSERT_NE(newer, nullptr);
    // Printing goes to PDF; each case sets its own file name below.
    session.printer().setOutputFormat(QPrinter::PdfFormat);

    // Each case pairs a chart with the file name offered for it, the print option expected
    // checked, and its title.
    const struct {
        ChartWindow *chart;
        const char *offered;
        const char *option;
        const char *title;
    } cases[] = {
        {older, "Moment_U.png", "Option1", "Moment elektromagn. w funkcji prędkości obrotowej (U = Var)"},
        {newer, "Sprawnosc_f.png", "Option5", "Sprawność silnika (f = Var)"},
    };
    // The two families' first print labels differ, so the printed text can show which family was
    // used.
    ASSERT_NE(older->family().PrintCurveLabels[0], newer->family().PrintCurveLabels[0]);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.offered);
        // Activates the case's chart through its subwindow, as a click on that window would.
        main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(c.chart->parentWidget()));
        settle();
        // activeChart must follow the activated subwindow before the commands are tried.
        ASSERT_EQ(main->activeChart(), c.chart);
        EXPECT_EQ(c.chart->parentWidget()->windowTitle(), QString::fromUtf8(c.title));

        // "Zapisz wykres jako..." offers the name of the window's own chart.
        prompts.calls.clear();
        // The full path in the scratch folder that answers the save dialog.
        const QString png = folder.filePath(QString::fromLatin1(c.offered));
        prompts.fileNames.push_back(png);
        // commandSaveChart returns the path it wrote, and it matches the queued answer.
        EXPECT_EQ(main->commandSaveChart(), png);
        const auto dialogs = prompts.callsOf(PromptCall::Kind::SaveFile);
        ASSERT_EQ(dialogs.size(), 1u);
        // The dialog offered the name of this window's own chart, not the latest one.
        EXPECT_EQ(QFileInfo(dialogs[0].folder).fileName(), QString::fromLatin1(c.offered));

        // "Kopiuj" puts the same picture on the clipboard.
        QApplication::clipboard()->clear();
        // The copy command is triggered directly; it takes the active chart.
        action(main, "CmdKopiujWykres")->trigger();
        // Both images are converted to RGB32 so that a format difference between clipboard and
        // file cannot fail the comparison.
        EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  QImage(png).convertToFormat(QImage::Format_RGB32));

        // "Drukuj" starts on the window's kind and prints the window's family.
        const QString pdf = folder.filePath(QString::fromLatin1(c.offered) + QStringLiteral(".pdf"));
        // Each case prints to its own PDF, named after the offered PNG.
        session.printer().setOutputFileName(pdf);
        // "Drukuj" opens the FrmDrukuj dialog with the active chart's kind already chosen.
        action(main, "mnuFilePrint")->trigger();
        QWidget *dialog = window(QStringLiteral("FrmDrukuj"));
        ASSERT_NE(dialog, nullptr);
        // "Option1" for the torque chart and "Option5" for the efficiency chart: the same
        // numbering the chooser uses.
        EXPECT_TRUE(child<QRadioButton>(dialog, QString::fromLatin1(c.option))->isChecked());
        click(dialog, QStringLiteral("Command6"));
        settle();
        // "Command6" prints, as in the focus test; the file must exist afterwards.
        ASSERT_TRUE(QFileInfo::exists(pdf));
        // Optional, as above: without pdftotext only the file's existence is checked.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QProcess reader;
            reader.start(pdftotext, {pdf, QStringLiteral("-")});
            ASSERT_TRUE(reader.waitForFinished(10000));
            const QString text = QString::fromUtf8(reader.readAllStandardOutput());
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << qPrintable(text);
            // Every curve label of the chart's own family must appear in the printed text.
            for (int k = 0; k < c.chart->family().CurveCount; ++k)
                EXPECT_TRUE(text.contains(c.chart->family().PrintCurveLabels[size_t(k)].trimmed())) << k;
        }
    }
}

TEST_F(MainWindowTest, CtrlF4ClosesTheActiveChartWindow)
{
    frmMain *main = showMain();
    // The U request gives the first chart, and F6 with "OK" adds a second.
    ChartWindow *first = runTypicalRequest(main, UVaried, "Command9", 3, 1);
    ASSERT_NE(first, nullptr);
    // The chooser keeps the last choice, so "OK" alone opens a second chart of the same kind.
    press(main, Qt::Key_F6);
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command1"));
    settle();
    QMdiArea *mdi = main->mdiArea();
    ASSERT_EQ(mdi->subWindowList().size(), 2);
    // Makes the first window active, so Ctrl+F4 must close that one rather than the newest.
    mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
    // A QPointer turns null when its object is deleted, so the close can be checked without
    // touching a freed window.
    QPointer<ChartWindow> older(first);
    // Sent to the focus widget when there is one, as a real key press would be.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_F4, Qt::ControlModifier);
    settle();
    // The chart was deleted, not only hidden.
    EXPECT_TRUE(older.isNull());
    ASSERT_EQ(mdi->subWindowList().size(), 1);
    // The second press closes the remaining window.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : main, Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(mdi->subWindowList().isEmpty());
    // With no chart window left the key does nothing, and the window stays.
    EXPECT_FALSE(action(main, "mnuWindowClose")->isEnabled());
    // The key goes to the main window itself; with the command disabled, nothing is closed.
    QTest::keyClick(main, Qt::Key_F4, Qt::ControlModifier);
    settle();
    // The main window must not be closed by a Ctrl+F4 that has no chart window to act on.
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindowTest, TiledAndSmallChartsKeepTheirScaleAndPeakLabelsWhole)
{
    frmMain *main = showMain();
    // A normal-state 800×600 window makes the tiled charts small enough to test the label layout.
    main->showNormal();
    // 800×600 is set after showNormal; a maximised window would ignore it.
    main->resize(800, 600);
    settle();
    // UfVaried with "Command8" on tab 4 and chooser option 1 is the third scenario, not used
    // elsewhere in these tests.
    ChartWindow *first = runTypicalRequest(main, UfVaried, "Command8", 4, 1);
    ASSERT_NE(first, nullptr);
    // Two F6 requests add two more charts of the same kind, three in all.
    for (int more = 0; more < 2; ++more) {
        press(main, Qt::Key_F6);
        click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command1"));
        settle();
    }
    QMdiArea *mdi = main->mdiArea();
    ASSERT_EQ(mdi->subWindowList().size(), 3);

    // Every label lies whole in the window's client area; the scale labels
    // and the "Mm=" labels cover no other label.
    const auto check = [](ChartWindow *chart, const char *how) {
        // The trace names the layout being checked, "Poziomo", "Pionowo" or "320 x 240".
        SCOPED_TRACE(how);
        // The picture laid out for this chart gives the fonts and dpi to measure labels with.
        const common::chrome::ChartPicture picture = chart->picture();
        const auto measure = common::drawing::fontMeasure(picture.fonts, picture.dpi);
        // The client area in twips, the units of labelRect.
        const QRectF area(QPointF(0, 0), QSizeF(common::chrome::pixelsToTwips(chart->width(), chart),
                                                common::chrome::pixelsToTwips(chart->height(), chart)));
        // Pointers into the drawing's label list, valid while the drawing is not changed inside
        // the check.
        std::vector<const common::drawing::Label *> shown;
        for (const auto &label : chart->drawing().labels) {
            if (label.visible && !label.text.isEmpty())
                shown.push_back(&label);
        }
        // Each shown label must fit wholly inside the area.
        for (const auto *label : shown) {
            const QRectF rect = common::drawing::labelRect(*label, measure);
            EXPECT_TRUE(area.contains(rect)) << qPrintable(label->id + QLatin1Char(' ') + label->text) << " in "
                                             << chart->width() << "x" << chart->height();
            // "LabelL" labels are not checked for overlap themselves.
            if (label->id.startsWith(QStringLiteral("LabelL")))
                continue;
            for (const auto *other : shown) {
                // A scale "Lbl" label may meet a "LabelL" label. Any other pair must not overlap.
                if (other == label || (label->id.startsWith(QStringLiteral("Lbl")) && other->id.startsWith(QStringLiteral("LabelL"))))
                    continue;
                // The message names both labels, id and text, so the overlapping pair can be
                // found.
                EXPECT_FALSE(rect.intersects(common::drawing::labelRect(*other, measure)))
                    << qPrintable(label->id + QLatin1Char(' ') + label->text + QStringLiteral(" / ") + other->id
                                  + QLatin1Char(' ') + other->text);
            }
        }
    };
    // Three windows tiled horizontally, then vertically, each checked in turn.
    action(main, "mnuWindowTileHorizontal")->trigger();
    settle();
    for (QMdiSubWindow *sub : mdi->subWindowList())
        check(qobject_cast<ChartWindow *>(sub->widget()), "Poziomo");
    action(main, "mnuWindowTileVertical")->trigger();
    settle();
    for (QMdiSubWindow *sub : mdi->subWindowList())
        check(qobject_cast<ChartWindow *>(sub->widget()), "Pionowo");
    // Any one of the windows, made small enough to force the tight layout.
    QMdiSubWindow *small = mdi->subWindowList().first();
    // 320×240 is smaller than either tiled size above.
    small->resize(320, 240);
    settle();
    check(qobject_cast<ChartWindow *>(small->widget()), "320 x 240");
}

// "Dane" is one transaction: what the dialog did before it was left without
// an accepted "OK" reaches neither the model, nor the charts, nor the export.
TEST_F(MainWindowTest, LeavingTheDataDialogWithoutAnAcceptedOkChangesNothing)
{
    // The accepted state is the f family; everything the dialog does later must leave it so.
    frmMain *main = showMain();
    ChartWindow *chart = runTypicalRequest(main, FVaried, "Command7", 5, 1);
    ASSERT_NE(chart, nullptr);
    // Unlike the earlier helper, this one takes every visible label, so any change in the drawing
    // shows.
    const auto shownLabels = [](const ChartWindow *c) {
        QStringList texts;
        for (const auto &label : c->drawing().labels) {
            if (label.visible)
                texts << label.id + QLatin1Char('=') + label.text;
        }
        return texts.join(QStringLiteral(", ")).toStdString();
    };
    // Taken while the model still holds the accepted data.
    const std::string labelsBefore = shownLabels(chart);
    // A full copy of the model, compared field by field after each way of leaving.
    const VelmoraModel before = model;

    // The three ways of leaving the dialog without an accepted "OK".
    enum class Leave { Cancel, Escape, CloseBox };
    // Each way runs the same edits and the same refused "OK" on a freshly opened dialog.
    for (Leave leave : {Leave::Cancel, Leave::Escape, Leave::CloseBox}) {
        // The trace shows the way by its number: 0 for Cancel, 1 for Escape, 2 for the close box.
        SCOPED_TRACE(int(leave));
        press(main, Qt::Key_F2);
        QWidget *dane = window(QStringLiteral("FrmDane"));
        ASSERT_NE(dane, nullptr);
        // Changes a motor field, the scenario and three range fields, so each kind of edit would
        // show in the model if it leaked.
        type(dane, QStringLiteral("TxtR1"), QStringLiteral("5"));
        clickTab(dane, 2);
        click(dane, QStringLiteral("Opt4"));
        clickTab(dane, 3);
        type(dane, QStringLiteral("Text11"), QStringLiteral("300"));
        type(dane, QStringLiteral("Text12"), QStringLiteral("340"));
        type(dane, QStringLiteral("Text13"), QStringLiteral("1"));
        prompts.calls.clear();
        // The values 300, 340 and 1 make "OK" refuse with a single message, so the dialog stays
        // open to be left.
        click(dane, QStringLiteral("Command1"));  // refused: more than ten curves
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Wprowadzono zbyt mały krok U.")));
        // Leaves the dialog by the way chosen for this pass.
        switch (leave) {
        case Leave::Cancel: click(dane, QStringLiteral("Command2")); break;
        case Leave::Escape:
            // Escape goes to the dialog's focused control, as a key press would; without one the
            // key would go nowhere.
            ASSERT_NE(dane->focusWidget(), nullptr);
            QTest::keyClick(dane->focusWidget(), Qt::Key_Escape);
            break;
        // close() acts like the window's close box.
        case Leave::CloseBox: dane->close(); break;
        }
        // After leaving, the dialog is gone and every checked model field equals the copy.
        settle();
        // The dialog must be gone before the model is compared.
        ASSERT_EQ(window(QStringLiteral("FrmDane")), nullptr);
        EXPECT_EQ(model.Scenario, FVaried);
        EXPECT_EQ(model.ScenarioLabel, QStringLiteral("f = Var"));
        EXPECT_FLOAT_EQ(model.motor.R1, before.motor.R1);
        EXPECT_FLOAT_EQ(model.motor.U, before.motor.U);
        EXPECT_FLOAT_EQ(model.motor.f, before.motor.f);
        EXPECT_FLOAT_EQ(model.ranges.U.from, before.ranges.U.from);
        EXPECT_EQ(model.CurveCount, before.CurveCount);
        // The family values are compared too, not only the motor data and the scenario.
        EXPECT_EQ(model.FamilyValues, before.FamilyValues);
        EXPECT_EQ(model.DataEntered, before.DataEntered);
    }

    // The open chart redraws the same family.
    action(main, "mnuWindowCascade")->trigger();
    // A cascade forces a redraw, which must show the same labels as before the dialog was opened.
    settle();
    // The same label texts as before the three attempts.
    EXPECT_EQ(shownLabels(chart), labelsBefore);

    // The export is the f family's, with the motor as accepted.
    prompts.calls.clear();
    // The export must be silent and produce the f family's file.
    press(main, Qt::Key_F7);
    EXPECT_TRUE(messages().empty());
    // No file for the U scenario chosen in the dialog but never accepted.
    EXPECT_FALSE(QFileInfo::exists(model.WorkFolder + QStringLiteral("Velmora_U = Var.xls")));
    QFile file(model.WorkFolder + QStringLiteral("Velmora_f = Var.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray exported = file.readAll();
    // R1 is written as 2.3 in the accepted data, not the 5 typed in the dialog.
    EXPECT_TRUE(exported.contains("\t\tR1 = \t2.3\tOhm\r\n"));
    // 1 + 3 × 201 = 604 CRLF line ends: the three-curve f family.
    EXPECT_EQ(exported.count("\r\n"), 1 + 3 * 201);

    // F6 draws the same chart again.
    press(main, Qt::Key_F6);
    // F6 opens the chooser over the same family; "Option1" redraws the first chart.
    QWidget *chooser = window(QStringLiteral("FrmTypCh"));
    ASSERT_NE(chooser, nullptr);
    // "Option1" is clicked explicitly, since the chooser's preselection is not relied on here.
    click(chooser, QStringLiteral("Option1"));
    click(chooser, QStringLiteral("Command1"));
    settle();
    ChartWindow *again = main->activeChart();
    ASSERT_NE(again, nullptr);
    // A new window, not the old one brought forward.
    ASSERT_NE(again, chart);
    // The same labels as the chart drawn before the dialog, so the family was not changed.
    EXPECT_EQ(shownLabels(again), labelsBefore);
}

TEST_F(MainWindowTest, SystemInformationStartsAViewerOrSaysItIsUnavailable)
{
    frmMain *main = showMain();
    // The fixture's findProgram finds nothing, so F9 reports that no viewer exists.
    press(main, Qt::Key_F9);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Nie znaleziono programu z informacjami o systemie."));
    // A plain OK box.
    EXPECT_EQ(messages()[0].buttons, common::ui::Buttons::Ok);

    // The first viewer on the machine that starts.
    session.findProgram = [](const QString &name) {
        // Only these two names resolve, each to a path under /usr/bin; all others give an empty
        // string.
        return name == QLatin1String("kinfocenter") || name == QLatin1String("gnome-system-monitor")
            ? QStringLiteral("/usr/bin/") + name
            : QString();
    };
    // Only this trigger's calls are counted.
    prompts.calls.clear();
    // The queued false fails the first start. With nothing more queued, the second start is taken
    // as started, as the test expects.
    prompts.results.push_back(false);  // kinfocenter fails to start
    action(main, "mnuHelpSearchForHelpOn")->trigger();
    const auto started = prompts.callsOf(PromptCall::Kind::StartProgram);
    // The viewers are tried in order until one starts.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].text, QStringLiteral("/usr/bin/kinfocenter"));
    EXPECT_EQ(started[1].text, QStringLiteral("/usr/bin/gnome-system-monitor"));
    // A started viewer means no message.
    EXPECT_TRUE(messages().empty());
}

TEST_F(MainWindowTest, AboutBoxPrinterSetupAndExit)
{
    frmMain *main = showMain();
    // F8 opens the FrmInfo dialog; its labels must show their whole text.
    press(main, Qt::Key_F8);
    QWidget *about = window(QStringLiteral("FrmInfo"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Informacja o programie"));
    EXPECT_EQ(child<QLabel>(about, QStringLiteral("lblTitle"))->text(), QStringLiteral("Velmora."));
    auto *version = child<QLabel>(about, QStringLiteral("lblVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Wersja ") + testing_support::projectVersion());
    // expectShownWhole checks the label as shown, not only its text.
    expectShownWhole(version);
    expectShownWhole(child<QLabel>(about, QStringLiteral("lblAuthor")));
    // "Command1" closes the dialog.
    click(about, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmInfo")), nullptr);

    // The printer setup prompt receives false, which the code treats as cancelled.
    prompts.results.push_back(false);  // cancelled: nothing is said
    // F3 is the printer setup command from the menu table.
    press(main, Qt::Key_F3);
    const auto setups = prompts.callsOf(PromptCall::Kind::PrinterSetup);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].title, QStringLiteral("Drukowanie - właściwości"));
    // Cancelling the setup raises no message.
    EXPECT_TRUE(messages().empty());

    // "Zamknij" closes an open chooser together with the main window.
    model.DataEntered = true;
    // With DataEntered set, F6 opens the chooser instead of the warning seen in the guard test.
    press(main, Qt::Key_F6);
    ASSERT_NE(window(QStringLiteral("FrmTypCh")), nullptr);
    // The "exit" toolbar button closes the main window and the open chooser with it.
    clickToolbarButton(main, QStringLiteral("exit"));
    settle();
    // The chooser is gone together with the main window.
    EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
    EXPECT_FALSE(main->isVisible());
}

// Leaving the program asks about motor data typed in and accepted but never
// saved; data just opened or saved are not asked about.
TEST_F(MainWindowTest, LeavingOffersToSaveMotorDataNotYetSaved)
{
    // Finds the first question box about the motor data among the recorded calls. The pointer
    // points into prompts.calls and is read before those calls change.
    const auto question = [this]() -> const PromptCall * {
        // A linear search; the first match is the one returned.
        for (const PromptCall &call : prompts.calls)
            if (call.kind == PromptCall::Kind::Message && call.icon == Icon::Question
                && call.text.contains(QStringLiteral("Dane silnika")))
                return &call;
        return nullptr;
    };
    // The data file used by the "Yes" case and then reopened in the third case.
    const QString saved = folder.filePath(QStringLiteral("silnik.ch1"));

    // "No": the program ends, nothing is written.
    frmMain *main = showMain();
    // A computed run leaves motor data typed in and never saved.
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    prompts.calls.clear();
    // The queued answer for the question F5 raises.
    prompts.answers.push_back(common::ui::Answer::No);
    // F5 is "&Zakończ" in the menu table; it asks before closing.
    press(main, Qt::Key_F5);
    ASSERT_NE(question(), nullptr);
    // A Yes/No question with the text below.
    EXPECT_EQ(question()->buttons, common::ui::Buttons::YesNo);
    EXPECT_EQ(question()->text, QStringLiteral(" Dane silnika wprowadzone lub zmienione od ostatniego otwarcia albo"
                                               " zapisu pliku nie zostały zapisane.\n Czy zapisać je w pliku danych"
                                               " przed zakończeniem programu?"));
    // "No" lets the program close without writing a file.
    EXPECT_FALSE(main->isVisible());
    // Nothing was saved under the name used later.
    EXPECT_FALSE(QFileInfo::exists(saved));
    // main was made with new and no parent, so the test deletes it before building the next
    // window.
    delete main;

    // "Yes" and the file dialog cancelled: the program stays; "yes" and a
    // name: the motor as entered (not the last curve's voltage) is saved
    // and the program ends.
    main = showMain();
    // A new window and a new run for the "Yes" cases.
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // The motor's U as entered, compared later with the saved file.
    ASSERT_FLOAT_EQ(model.motor.U, 380.0f);
    prompts.calls.clear();
    // "Yes" followed by an empty file name: the save dialog counts as cancelled.
    prompts.answers.push_back(common::ui::Answer::Yes);
    // An empty name answers the file dialog as cancelled.
    prompts.fileNames.push_back(QString());
    // The cancelled save keeps the program open.
    clickToolbarButton(main, QStringLiteral("exit"));
    settle();
    // Still visible, since no file was chosen.
    EXPECT_TRUE(main->isVisible());
    // The second attempt answers "Yes" and gives the file name.
    prompts.answers.push_back(common::ui::Answer::Yes);
    prompts.fileNames.push_back(saved);
    // close() raises the same question as the toolbar button.
    main->close();
    settle();
    EXPECT_FALSE(main->isVisible());
    // The saved file is read back through the same loader the program uses.
    const auto loaded = loadMotorFile(saved);
    ASSERT_TRUE(std::holds_alternative<MotorRecord>(loaded));
    EXPECT_FLOAT_EQ(std::get<MotorRecord>(loaded).U, 380.0f);
    // L1 is also saved as entered, 27.42.
    EXPECT_FLOAT_EQ(std::get<MotorRecord>(loaded).L1, 27.42f);
    delete main;

    // Data opened from that file and accepted unchanged: nothing to ask.
    main = showMain();
    // A third window; the file saved above is opened in the FrmDane dialog.
    press(main, Qt::Key_F2);
    QWidget *dane = window(QStringLiteral("FrmDane"));
    ASSERT_NE(dane, nullptr);
    // This path answers the file dialog that mnuOtworz opens.
    prompts.fileNames.push_back(saved);
    // Opens the file saved above through the dialog's own menu item.
    dane->findChild<QAction *>(QStringLiteral("mnuOtworz"))->trigger();
    clickTab(dane, 2);
    click(dane, QStringLiteral("Opt3"));
    clickTab(dane, 6);
    click(dane, QStringLiteral("Command6"));
    // Accepting through "OK" recomputes, and the chooser then appears.
    click(dane, QStringLiteral("Command1"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    // "Command2" leaves the chooser without a chart.
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command2"));
    settle();
    // Only calls made while closing are checked.
    prompts.calls.clear();
    main->close();
    settle();
    // Data opened from a file and accepted unchanged raise no question on exit.
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(main->isVisible());
    delete main;
}

TEST_F(MainWindowTest, AScreenReaderNamesEveryToolbarButtonAndField)
{
    frmMain *main = showMain();
    ChartWindow *chart = runTypicalRequest(main, UVaried, "Command9", 3, 1);
    ASSERT_NE(chart, nullptr);
    // Each dialog is built directly on the stack, so its controls can be checked without opening
    // it.
    FrmDane dane(session);
    FrmTypCh chooser(session);
    FrmDrukuj print(session);
    FrmInfo about;
    // unnamedControls must return an empty list for each widget; any names it returns fail the
    // test under that widget's object name.
    for (QWidget *w : std::initializer_list<QWidget *>{main, chart, &dane, &chooser, &print, &about})
        EXPECT_EQ(testing_support::unnamedControls(w).join(u'\n').toStdString(), "") << w->objectName().toStdString();
    // The toolbar says more than its captions.
    auto *toolbar = main->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
    // The toolbar's accessible names are checked separately from its captions.
    ASSERT_NE(toolbar, nullptr);
    QStringList heard;
    // widgetForAction may be null for an action without a widget; those are skipped.
    for (QAction *a : toolbar->actions()) {
        // Only buttons are read out.
        if (QWidget *button = toolbar->widgetForAction(a))
            heard << testing_support::accessibleName(button);
    }
    // No button may have an empty accessible name; the joined list is printed on failure.
    EXPECT_FALSE(heard.contains(QString())) << heard.join(u'|').toStdString();
}

TEST_F(MainWindowTest, DialogsOfferNoMinimiseOrMaximiseAndAMinimisedOneComesBack)
{
    frmMain *main = showMain();
    ASSERT_NE(runTypicalRequest(main, UVaried, "Command9", 3, 1), nullptr);
    // The progress window is built directly, because it only appears during a computation.
    FrmObl progress(session);
    // frameFaults must return nothing.
    EXPECT_EQ(frameFaults(&progress).toStdString(), "");
    // Each entry names a dialog and opens it through its static open function with main as the
    // parent.
    const struct {
        const char *name;
        std::function<QDialog *()> open;
    } cases[] = {
        {"FrmDane", [&] { return FrmDane::open(session, main); }},
        {"FrmTypCh", [&] { return FrmTypCh::open(session, main); }},
        {"FrmDrukuj", [&] { return FrmDrukuj::open(session, main); }},
        {"FrmInfo", [&] { return FrmInfo::open(main); }},
    };
    // Each dialog is opened, minimised and closed in turn.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // QPointer, so the check after closing can see whether the dialog was deleted.
        QPointer<QDialog> dialog = c.open();
        ASSERT_EQ(dialog->objectName(), QString::fromLatin1(c.name));
        EXPECT_EQ(frameFaults(dialog).toStdString(), "");
        // Minimised by the window manager, it is shown again at once, where it was.
        const QPoint place = dialog->pos();
        // Minimises the dialog as a window manager would; the dialog must come back unminimised.
        dialog->setWindowState(Qt::WindowMinimized);
        // Waits briefly so the dialog can react to the state change.
        QTest::qWait(20);
        // The dialog must still exist after the minimise.
        ASSERT_FALSE(dialog.isNull());
        // Shown again and not minimised.
        EXPECT_FALSE(dialog->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->pos(), place);
        // The close box, where a window manager draws one, does what "Anuluj" does.
        dialog->windowHandle()->close();
        // Lets the close run through the event loop.
        settle();
        // The pointer is null: closing deleted the dialog, as "Anuluj" does.
        EXPECT_TRUE(dialog.isNull());
    }
    // Minimising the dialogs did not minimise the main window.
    EXPECT_FALSE(main->windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace velmora::testing
