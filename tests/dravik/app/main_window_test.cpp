// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of Dravik and the windows it opens directly: menus, keys,
// toolbar, the guarded design command, the drive data file commands, the
// design window, the progress window, the splash and the about box.
#include "app_fixture.h"
#include "support/version_check.h"
#include "support/accessibility.h"

#include "common/chrome/logo.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/FrmInfo.h"
#include "dravik/app/FrmKrWyk.h"
#include "dravik/app/FrmObl.h"
#include "dravik/app/FrmOdp.h"
#include "dravik/app/FrmStart.h"
#include "dravik/app/FrmWCh.h"
#include "dravik/app/FrmWybP.h"
#include "dravik/app/frmMain.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"
#include "common/ui/qt_prompts.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <sys/stat.h>
#include <functional>

namespace dravik::testing {
namespace {

using common::ui::Icon;

class MainWindowTest : public AppTest {
protected:
    // Creates the main window on the fixture's session, then shows and activates it so that the
    // function keys sent later by press() go to it.
    MainWindowTest()
    {
        main = new frmMain(session);
        main->show();
        main->activateWindow();
        settle();
    }

    // Sends one key to the main window and settles, so the windows and message boxes opened by
    // that key's command are in place before the test looks for them.
    void press(Qt::Key key)
    {
        QTest::keyClick(main, key);
        settle();
    }

    // Example data committed as OK would commit them.
    void enterExampleData()
    {
        // The work folder is read first and passed back in, so replacing the whole data set with
        // the example keeps the test's folder.
        const QString folder = data.WorkFolder;
        data = exampleDriveData(folder, session.locale);
    }

    // Set by the constructor; every test reaches the main window's actions, toolbar and labels
    // through it.
    frmMain *main = nullptr;
};

// Each menu command is found by its object name and must carry its caption, with its &
// accelerator, and one function key; the keys run from F2 to F9 in menu order.
TEST_F(MainWindowTest, MenusCarryTheirTextsAndKeys)
{
    // One expected command: object name, caption as UTF-8 because of its Polish letters, and
    // shortcut.
    struct Item {
        const char *name;
        const char *text;
        Qt::Key key;
    };
    const Item items[] = {
        {"mnuDane", "&Dane", Qt::Key_F2},
        {"mnuOtworz", "&Otwórz plik...", Qt::Key_F3},
        {"mnuZapisz", "&Zapisz jako...", Qt::Key_F4},
        {"mnuZakoncz", "Zak&ończ", Qt::Key_F5},
        {"mnuPrzebiegi", "Przebiegi", Qt::Key_F6},
        {"mnuDobor", "&Dobór rezystorów", Qt::Key_F7},
        {"mnuPasek", "&Pasek narzędzi", Qt::Key_F8},
        {"mnuOProgramie", "&O programie....", Qt::Key_F9},
    };
    for (const Item &item : items) {
        // The lookup goes by object name, so renaming an action in the main window fails the
        // ASSERT for that row and names it.
        auto *action = main->findChild<QAction *>(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.text));
        EXPECT_EQ(action->shortcut(), QKeySequence(item.key)) << item.name;
    }
    QStringList menus;
    // menuBar()->actions() returns the top-level menus in the order they are shown, so this
    // comparison also fixes their order.
    for (QAction *menu : main->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"&Plik", "&Obliczenia", "&Widok", "&Pomoc"}));
}

// The seven buttons are checked by position against three parallel lists of caption, object name
// and tooltip.
TEST_F(MainWindowTest, ToolbarButtonsInOrderWithKeysAndTooltips)
{
    const QList<QAction *> actions = main->toolbar()->actions();
    const QStringList captions{"Dane", "Otwórz", "Zapisz", "Przebiegi", "Rezystory", "Info", "Zamknij"};
    const QStringList keys{"Dane", "Open", "Save", "Przebiegi", "Rd", "Info", "Exit"};
    const QStringList tips{"Dane schematu zastępczego, paramery symulacji", "Otwórz plik z danymi...",
                           "Zapisz plik z danymi", "Wybór przebiegów", "Dobór rezystorów rozruchowych",
                           "O programie...", "Zamknij program"};
    // Each button is its command's menu item, sharing its key, except the
    // design's toolbar form, which warns in its own words.
    const char *const sameAs[] = {"mnuDane", "mnuOtworz", "mnuZapisz", "mnuPrzebiegi", nullptr, "mnuOProgramie",
                                  "mnuZakoncz"};
    // Guards the index i used on all the parallel lists below.
    ASSERT_EQ(actions.size(), captions.size());
    for (int i = 0; i < actions.size(); ++i) {
        // widgetForAction gives the widget the toolbar draws for an action; the cast yields null
        // if it is not a tool button.
        auto *button = qobject_cast<QToolButton *>(main->toolbar()->widgetForAction(actions[i]));
        ASSERT_NE(button, nullptr) << keys[i].toStdString();
        EXPECT_EQ(button->text(), captions[i]);
        EXPECT_EQ(button->objectName(), keys[i]);
        EXPECT_EQ(actions[i]->toolTip(), tips[i]);
        // A null entry, at index 4 for the "Rd" button, skips the shared-action check.
        if (sameAs[i])
            EXPECT_EQ(actions[i], main->findChild<QAction *>(QString::fromLatin1(sameAs[i]))) << sameAs[i];
    }
    // The "Rd" button is a separate action from mnuDobor and has no key, so F7 reaches only the
    // menu form; the next design test shows the two forms give different boxes.
    EXPECT_NE(actions[4], main->findChild<QAction *>(QStringLiteral("mnuDobor")));
    EXPECT_TRUE(actions[4]->shortcut().isEmpty());
}

// The banner's top-left corner, mapped into main-window coordinates, must sit at or below the
// toolbar's bottom edge and stay exactly where it was after each toggle.
TEST_F(MainWindowTest, BannerRunsBelowTheToolbarAndKeepsItsPlaceWhenF8HidesIt)
{
    auto *banner = main->findChild<common::chrome::LogoPicture *>();
    ASSERT_NE(banner, nullptr);
    // Recorded once; both later checks compare against this same point.
    const QPoint top = banner->mapTo(main, QPoint(0, 0));
    EXPECT_GE(top.y(), main->toolbar()->geometry().bottom());
    auto *item = main->findChild<QAction *>(QStringLiteral("mnuPasek"));
    // The toolbar starts visible with its menu item checked, so the first F8 hides it and the
    // second restores it.
    ASSERT_TRUE(item->isChecked());

    press(Qt::Key_F8);
    EXPECT_FALSE(main->toolbar()->isVisible());
    EXPECT_FALSE(item->isChecked());
    EXPECT_EQ(banner->mapTo(main, QPoint(0, 0)), top);

    press(Qt::Key_F8);
    EXPECT_TRUE(main->toolbar()->isVisible());
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(banner->mapTo(main, QPoint(0, 0)), top);
}

// The F7 box is an error and the toolbar box a warning, with different titles; their texts differ
// only in the double space in the first one.
TEST_F(MainWindowTest, DesignBeforeAnyDataWarnsInTwoFormsThenOpensTheDataDialog)
{
    press(Qt::Key_F7);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd danych"));
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Przed doborem rezystancji rozruchowych  należy wprowadzić dane."));
    // Polled with waitFor rather than checked once, since the data dialog only has to appear after
    // the error box.
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmDane")) != nullptr; }));
    EXPECT_EQ(window(QStringLiteral("FrmOdp")), nullptr);
    // Removed so that the FrmDane found after the toolbar click must be the one that path opened.
    delete window(QStringLiteral("FrmDane"));

    clickToolbarButton(main, QStringLiteral("Rd"));
    settle();
    // messages() keeps every box shown so far, so the toolbar's box is the second entry.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1].icon, Icon::Warning);
    EXPECT_EQ(messages()[1].title, QStringLiteral(" Brak danych"));
    EXPECT_EQ(messages()[1].text, QStringLiteral(" Przed doborem rezystancji rozruchowych należy wprowadzić dane."));
    EXPECT_NE(window(QStringLiteral("FrmDane")), nullptr);
}

// With example data in place, F7 shows no box and opens the design window straight away.
TEST_F(MainWindowTest, DesignWithDataOpensTheDesignWindowDirectly)
{
    enterExampleData();
    press(Qt::Key_F7);
    EXPECT_TRUE(messages().empty());
    EXPECT_NE(window(QStringLiteral("FrmOdp")), nullptr);
}

TEST_F(MainWindowTest, TheStatusLineKeepsTheStepStepsAndRecordsOfTheLastRun)
{
    // The status line exists and is visible from the start, empty until the first run ends.
    auto *line = main->findChild<QLabel *>(QStringLiteral("LabelLastRun"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(line->text().isEmpty());

    // A run started from a data file read by "Otwórz" reports as well as one
    // started from "Dane".
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    enterExampleData();
    const QString dataFile = pathOf(QStringLiteral("przyklad.ch2"));
    ASSERT_TRUE(saveDriveDataFile(dataFile, data).ok);
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3}) {
        // Removed each round so that the existence check below proves this round's run wrote the
        // results file.
        QFile::remove(pathOf(QStringLiteral("Symulacja.ch")));
        // Cleared so the text check cannot pass on the previous round's summary.
        line->clear();
        // Queued as the answer to the next file prompt, which F3's open command asks.
        prompts.fileNames.push_back(dataFile);
        // Activation is asked for and awaited again because the previous round's windows may have
        // taken it, and press() sends the key to the main window.
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        press(key);
        auto *dialog = window(QStringLiteral("FrmDane"));
        ASSERT_NE(dialog, nullptr) << key;
        // OK commits the data and starts a run; the wait below lasts until both the data dialog
        // and the progress window are gone.
        click(dialog, QStringLiteral("CommandOK"));
        ASSERT_TRUE(waitFor([] { return !window(QStringLiteral("FrmDane")) && !window(QStringLiteral("FrmObl")); }));
        // The summary names the results file, the step h, the count of steps and the count of
        // records written; in this example run both counts are 1000.
        EXPECT_EQ(line->text(), QStringLiteral("Ostatnia symulacja: Symulacja.ch – krok całkowania h = 6,01 ms, "
                                               "kroków: 1000, rekordów danych: 1000"))
            << key;
        EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("Symulacja.ch"))));
    }
    EXPECT_TRUE(messages().empty());
}

// With no data yet the save command shows only its error box.
TEST_F(MainWindowTest, SaveBeforeAnyDataRefusesWithoutADialog)
{
    clickToolbarButton(main, QStringLiteral("Save"));
    // The box is the only recorded prompt call, so no save dialog was opened.
    ASSERT_EQ(prompts.calls.size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu"));
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Przed zapisem należy wprowadzić dane."));
}

TEST_F(MainWindowTest, SaveAndOpenRestoreEveryFieldAndOpenTheDataDialog)
{
    enterExampleData();
    // A selector position other than the example's, so the round trip shows that the file carries
    // it too.
    data.IminIndex = 1;
    // Taken before Uan changes below, so the reopened data are compared with what the first save
    // wrote.
    const DriveData saved = data;
    const QString path = pathOf(QStringLiteral("napęd.ch2"));

    prompts.fileNames.push_back(path);
    press(Qt::Key_F4);
    // callsOf picks out the recorded prompt calls of one kind.
    const auto saves = prompts.callsOf(PromptCall::Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].title, QStringLiteral("Zapisz jako..."));
    // The filter is given as "description|pattern".
    EXPECT_EQ(saves[0].text, QStringLiteral("Plik danych (*.ch2)|*.ch2"));
    EXPECT_EQ(saves[0].folder, data.WorkFolder);
    // Every drive data file has this one fixed size.
    EXPECT_EQ(QFileInfo(path).size(), kDriveFileBytes);

    // Overwriting asks first; No leaves the file alone.
    data.Uan = 400;
    prompts.fileNames.push_back(path);
    // The queued No answers the Yes/No question the second save asks.
    prompts.answers.push_back(common::ui::Answer::No);
    press(Qt::Key_F4);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Question);
    EXPECT_EQ(messages()[0].buttons, common::ui::Buttons::YesNo);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Pytanie."));
    // The question puts the chosen path in the text and breaks the line with a carriage return.
    EXPECT_EQ(messages()[0].text,
              QStringLiteral(" Plik ") + path + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?"));

    // Clearing the in-memory data first means every field matching after F3 must have come from
    // the file.
    data.resetToStartupDefaults(folder.path());
    prompts.fileNames.push_back(path);
    press(Qt::Key_F3);
    EXPECT_EQ(prompts.callsOf(PromptCall::Kind::OpenFile).back().title, QStringLiteral("Otwórz"));
    // Comparing the encoded bytes covers every stored field at once; Uan 400 was never written
    // because the overwrite was refused.
    EXPECT_EQ(encodeDriveData(data), encodeDriveData(saved));
    // These three fields are also checked as plain values after the round trip.
    EXPECT_EQ(data.Toff, 6.0);
    EXPECT_EQ(data.Eps, 0.001);
    EXPECT_EQ(data.IminIndex, 1.0f);
    // Opening a valid file marks the data as entered and opens the data dialog.
    EXPECT_EQ(data.DataEntered, kYes);
    EXPECT_TRUE(waitFor([] { return window(QStringLiteral("FrmDane")) != nullptr; }));
}

// A typed name with no extension is saved with ".ch2" appended; a name with an extension of its
// own is written as typed.
TEST_F(MainWindowTest, ANameWithoutExtensionIsSavedWithTheDialogsOne)
{
    enterExampleData();
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {
        {"silnik1", "silnik1.ch2"},
        {"silnik2.dane", "silnik2.dane"},  // an extension of its own is kept
    };
    for (const auto &c : cases) {
        prompts.fileNames.push_back(pathOf(QString::fromLatin1(c.typed)));
        press(Qt::Key_F4);
        EXPECT_EQ(QFileInfo(pathOf(QString::fromLatin1(c.written))).size(), kDriveFileBytes) << c.typed;
    }
    // The bare typed name must not exist as a file beside the ".ch2" one.
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("silnik1"))));
    EXPECT_TRUE(messages().empty());

    // Saving "silnik1" again asks about the file it would replace.
    const QString written = pathOf(QStringLiteral("silnik1.ch2"));
    const QByteArray before = encodeDriveData(data);
    data.Uan = 400;
    prompts.fileNames.push_back(pathOf(QStringLiteral("silnik1")));
    prompts.answers.push_back(common::ui::Answer::No);
    press(Qt::Key_F4);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text,
              QStringLiteral(" Plik ") + written + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?"));
    QFile kept(written);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // After No the file still holds the bytes of the first save, not the data with Uan 400.
    EXPECT_EQ(kept.readAll(), before);
}

// A results file, and drive data files holding a supply mode or a load mode
// no option button sets.
TEST_F(MainWindowTest, AForeignFileOpenedAsDataIsRefusedAndChangesNothing)
{
    // The results file is 60 floats of 77 written raw, which is 240 bytes in the machine's byte
    // order.
    const QString results = pathOf(QStringLiteral("Symulacja.ch"));
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const float mark = 77.0f;
    for (int i = 0; i < 60; ++i)
        file.write(reinterpret_cast<const char *>(&mark), sizeof mark);
    file.close();
    DriveData unknownSupply = exampleDriveData(data.WorkFolder, session.locale);
    // saveDriveDataFile still writes SupplyMode 9 and LoadMode 3, so these files can only be
    // refused when they are opened.
    unknownSupply.SupplyMode = 9;
    ASSERT_TRUE(saveDriveDataFile(pathOf(QStringLiteral("zasilanie.ch2")), unknownSupply).ok);
    DriveData unknownLoad = exampleDriveData(data.WorkFolder, session.locale);
    unknownLoad.LoadMode = 3;
    ASSERT_TRUE(saveDriveDataFile(pathOf(QStringLiteral("obciazenie.ch2")), unknownLoad).ok);
    // The data as they stand before any open; each refused file must leave them byte for byte the
    // same.
    const QByteArray before = encodeDriveData(data);

    for (const QString &path : {results, pathOf(QStringLiteral("zasilanie.ch2")), pathOf(QStringLiteral("obciazenie.ch2"))}) {
        SCOPED_TRACE(path.toStdString());
        // Clearing the recorded calls also empties messages(), which the per-file count of one box
        // depends on.
        prompts.calls.clear();
        prompts.fileNames.push_back(path);
        clickToolbarButton(main, QStringLiteral("Open"));
        settle();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].icon, Icon::Error);
        EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd pliku."));
        EXPECT_EQ(messages()[0].text, QStringLiteral(" Niewłaściwy format pliku!"));
        // A refused file changes no field, leaves the data not entered and opens no data dialog.
        EXPECT_EQ(encodeDriveData(data), before);
        EXPECT_EQ(data.DataEntered, kNo);
        EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
    }
}

// Two failing saves: one into a folder that does not exist, and one onto a name that is a FIFO.
TEST_F(MainWindowTest, AFailedSaveIsReportedInPolishAndKeepsTheEarlierFile)
{
    enterExampleData();
    // The "brak" folder is never created under the test folder.
    const QString missingFolder = pathOf(QStringLiteral("brak/napęd.ch2"));
    prompts.fileNames.push_back(missingFolder);
    press(Qt::Key_F4);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Nie można zapisać pliku: ")));
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // A FIFO under the chosen name stays a FIFO, and the box says what it is.
    const QString fifo = pathOf(QStringLiteral("kolejka.ch2"));
    // mkfifo returns 0 on success; 0666 are the permission bits asked for.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    prompts.fileNames.push_back(fifo);
    press(Qt::Key_F4);
    // The second box follows the first error with no Yes/No question in between, even though the
    // FIFO's name exists.
    ASSERT_EQ(messages().size(), 2u);  // no question whether to replace what cannot be replaced
    EXPECT_EQ(messages()[1].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[1].text.contains(fifo)) << messages()[1].text.toStdString();
    EXPECT_TRUE(messages()[1].text.contains(QStringLiteral("Przyczyna: ta nazwa jest kolejką FIFO")));
    struct stat st;
    // lstat looks at the name itself, so the check sees that the FIFO was not replaced by a
    // regular file.
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// F9 opens the about box, its Command1 button closes it, and the toolbar's "Info" button opens it
// again.
TEST_F(MainWindowTest, AboutBoxOpensFromF9AndTheToolbar)
{
    press(Qt::Key_F9);
    auto *about = window<QDialog>(QStringLiteral("FrmInfo"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("Informacja o programie"));
    EXPECT_EQ(child<QLabel>(about, QStringLiteral("Label1"))->text(), QStringLiteral("Dravik"));
    // Only the first line of this text is checked, trailing space included.
    EXPECT_EQ(child<QLabel>(about, QStringLiteral("Label17"))->text(),
              QStringLiteral("    Dzięki zastosowaniu metody predyktor - korektor  program automatycznie "));
    // The credit's last line names the release.
    auto *version = child<QLabel>(about, QStringLiteral("Label5"));
    ASSERT_NE(version, nullptr);
    // The version shown must equal projectVersion() from the test support code.
    EXPECT_EQ(version->text(), QStringLiteral("Wersja ") + testing_support::projectVersion());
    expectShownWhole(version);
    // After Command1 and settling, no FrmInfo window remains.
    click(about, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmInfo")), nullptr);
    clickToolbarButton(main, QStringLiteral("Info"));
    EXPECT_NE(window(QStringLiteral("FrmInfo")), nullptr);
}

// The design window on the example motor, in the Polish locale of its texts.
class DesignWindowTest : public AppTest {
protected:
    // The Polish locale gives the commas in the expected numbers, and the example motor is set up
    // in the test folder.
    DesignWindowTest()
    {
        session.locale = QLocale(QLocale::Polish, QLocale::Poland);
        data = exampleDriveData(folder.path(), session.locale);
    }

    // The window shows up to eight step lines, LabelStep0 to LabelStep7; a line with no step is
    // empty.
    QStringList shownLines(FrmOdp *window) const
    {
        QStringList lines;
        for (int i = 0; i < 8; ++i)
            lines << child<QLabel>(window, QStringLiteral("LabelStep%1").arg(i))->text();
        return lines;
    }

    // The lines without their contactor times.
    QStringList linesBeforeTimes(FrmOdp *window) const
    {
        // section keeps the part before the first ";     td"; a line without that separator, such
        // as an empty one, is returned whole.
        QStringList lines = shownLines(window);
        for (QString &line : lines)
            line = line.section(QStringLiteral(";     td"), 0, 0);
        return lines;
    }
};

// The default selectors give Imin 1,2 and Imax 2,0 and three steps; Down on Imin gives 1,1, still
// three steps with other resistances and speeds; 1,3 with 1,6 gives eight steps.
TEST_F(DesignWindowTest, SelectorsDesignTheStarterAsTheyMove)
{
    FrmOdp *design = FrmOdp::open(session, nullptr);
    EXPECT_EQ(design->windowTitle(), QStringLiteral("Wyznaczenie liczby stopni rozruchowych"));
    // Wide enough for the caption to be shown whole.
    EXPECT_GE(design->width(), common::ui::QtPrompts::titleRoom(design, design->windowTitle()));
    EXPECT_EQ(text(design, QStringLiteral("TxtImin")), QStringLiteral("1,2"));
    EXPECT_EQ(text(design, QStringLiteral("TxtImax")), QStringLiteral("2,0"));
    EXPECT_EQ(child<QLabel>(design, QStringLiteral("LabelHeading"))->text(),
              QStringLiteral("Liczba stopni rozruchowych m = 3"));
    EXPECT_EQ(linesBeforeTimes(design).mid(0, 4),
              QStringList({"Rd1 = 0,65;     n =  600", "Rd2 = 0,39;     n =  960", "Rd3 = 0,18;     n =  1176", ""}));
    // Each step's contactor time stands beside its speed.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(shownLines(design)[k].section(QStringLiteral(";     "), 2),
                  QStringLiteral("td%1 = %2 s").arg(k + 1).arg(session.locale.toString(double(design->design().td[k]), 'f', 2)));
    // The note stays empty while the design fits the drive data.
    EXPECT_TRUE(child<QLabel>(design, QStringLiteral("LabelNote"))->text().isEmpty());
    auto *transfer = child<QPushButton>(design, QStringLiteral("Command1"));
    EXPECT_TRUE(transfer->isEnabled());

    // Down on the Imin selector: 1,1 × Ian. The 2,34 steps take three, as
    // two would let the last switch drive the current above Imax.
    QTest::mouseClick(child<QWidget>(design->iminSelector(), QStringLiteral("Down")), Qt::LeftButton);
    EXPECT_EQ(text(design, QStringLiteral("TxtImin")), QStringLiteral("1,1"));
    EXPECT_EQ(child<QLabel>(design, QStringLiteral("LabelHeading"))->text(),
              QStringLiteral("Liczba stopni rozruchowych m = 3"));
    EXPECT_EQ(linesBeforeTimes(design).mid(0, 4),
              QStringList({"Rd1 = 0,73;     n =  675", "Rd2 = 0,40;     n =  1046", "Rd3 = 0,09;     n =  1250", ""}));

    // 1,3 and 1,6: eight steps, too many to transfer, and the window says so.
    design->iminSelector()->setValue(1);
    design->imaxSelector()->setValue(6);
    // Eight steps fill every line, so the last line holds Rd8.
    EXPECT_EQ(shownLines(design).last().left(10), QStringLiteral("Rd8 = 0,07"));
    // Transfer is refused because the drive data hold only four step resistances, as the note
    // states.
    EXPECT_FALSE(transfer->isEnabled());
    auto *note = child<QLabel>(design, QStringLiteral("LabelNote"));
    EXPECT_EQ(note->text(), QStringLiteral("Nie wprowadzono: dane napędu mają tylko 4 stopnie rozruchowe."));
    EXPECT_TRUE(note->isVisible());
    expectShownWhole(note);
}

// Rd3 is switched on beforehand, so the check after transfer shows that steps beyond the design
// are switched off.
TEST_F(DesignWindowTest, TransferWritesTheStepsAndClosingKeepsThePositions)
{
    data.Rd3 = 0.5f;
    data.Rd3On = kYes;
    FrmOdp *design = FrmOdp::open(session, nullptr);
    design->iminSelector()->setValue(1);
    // Imin 1,3 and Imax 2,6 give a design of two steps.
    design->imaxSelector()->setValue(1); // 1,3 and 2,6 × Ian: two steps
    click(design, QStringLiteral("Command1"));
    EXPECT_EQ(data.Rd1On, kYes);
    EXPECT_EQ(data.Rd2On, kYes);
    EXPECT_EQ(data.Rd3On, kNo);
    EXPECT_EQ(data.Rd4On, kNo);
    EXPECT_EQ(data.Rd1, design->design().Rstep[0]);
    EXPECT_EQ(data.Rd2, design->design().Rstep[1]);
    // Rd3 is switched off but keeps its value.
    EXPECT_EQ(data.Rd3, 0.5f);
    // The contactor times go with the resistances.
    EXPECT_EQ(data.td1, design->design().td[0]);
    EXPECT_EQ(data.td2, design->design().td[1]);
    EXPECT_GT(data.td2, data.td1);
    // After transfer the button is disabled, so a second click cannot repeat it.
    EXPECT_FALSE(child<QPushButton>(design, QStringLiteral("Command1"))->isEnabled());

    // Command2 closes the window, and the selector positions are kept in IminIndex and ImaxIndex.
    click(design, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmOdp")), nullptr);
    EXPECT_EQ(data.IminIndex, 1.0f);
    EXPECT_EQ(data.ImaxIndex, 1.0f);
    // A new design window takes its selector positions from the data, so Imin shows 1,3 again.
    FrmOdp *again = FrmOdp::open(session, nullptr);
    EXPECT_EQ(again->iminSelector()->value(), 1);
    EXPECT_EQ(text(again, QStringLiteral("TxtImin")), QStringLiteral("1,3"));
}

// The default design transfers three steps; the data dialog opened afterwards shows each
// transferred resistance whole.
TEST_F(DesignWindowTest, TransferredResistancesShowFromTheirFirstDigit)
{
    FrmOdp *design = FrmOdp::open(session, nullptr);
    click(design, QStringLiteral("Command1"));  // three steps
    click(design, QStringLiteral("Command2"));
    settle();

    FrmDane *dialog = FrmDane::open(session, nullptr);
    settle();
    // Read after the transfer, so these are the values the design window wrote.
    const float transferred[] = {data.Rd1, data.Rd2, data.Rd3};
    for (int i = 0; i < 3; ++i) {
        auto *box = child<QLineEdit>(dialog, QStringLiteral("TxtRd%1").arg(i + 1));
        ASSERT_NE(box, nullptr);
        box->grab();  // lays the text out as shown
        // Every digit is kept, and the field shows them all.
        EXPECT_EQ(session.locale.toFloat(box->text()), transferred[i]) << qPrintable(box->text());
        EXPECT_GE(box->text().size(), 8) << qPrintable(box->text());
        // The whole text plus an 8-pixel margin fits inside the field's width.
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()) + 8, box->width()) << qPrintable(box->text());
        // The view starts at the first digit.
        EXPECT_EQ(box->cursorPosition(), 0) << i;
        // The cursor rectangle lies in the field's first quarter, so the view is not scrolled to
        // the end of the text.
        EXPECT_LT(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box->width() / 4) << i;
    }
    // What the user types keeps its cursor.
    auto *rd2 = child<QLineEdit>(dialog, QStringLiteral("TxtRd2"));
    rd2->setFocus();
    // false moves the cursor to the end without selecting text.
    rd2->end(false);
    QTest::keyClicks(rd2, QStringLiteral("7"));
    EXPECT_EQ(rd2->cursorPosition(), rd2->text().size());
}

// A run opened directly from the example data updates the caption with h, moves its progress bar
// past 50 and writes the results file.
TEST_F(AppTest, ProgressWindowRunsTheExampleToItsResultsFile)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    data = exampleDriveData(folder.path(), session.locale);
    FrmObl *progress = FrmObl::open(session, nullptr);
    // QPointer turns null if the window is deleted, so the wait below handles both a hidden and a
    // deleted window.
    QPointer<FrmObl> guard(progress);
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Symulacja "));
    EXPECT_EQ(progress->findChild<QObject *>(QStringLiteral("Timer1"))->property("active").toBool(), true);
    QString caption;
    int progressShown = 0;
    // The caption is caught from the signal so its last value is kept even if the window is gone
    // by the time it is checked.
    QObject::connect(progress, &QWidget::windowTitleChanged, [&caption](const QString &title) { caption = title; });
    QObject::connect(progress->findChild<QProgressBar *>(QStringLiteral("ProgressBar1")), &QProgressBar::valueChanged,
                     [&progressShown](int value) { progressShown = std::max(progressShown, value); });
    ASSERT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }));
    EXPECT_EQ(caption, QStringLiteral("Symulacja (Krok całkowania h = 6,01ms)"));
    EXPECT_GT(progressShown, 50);
    // The example run's results file has this size in every test here.
    EXPECT_EQ(QFileInfo(pathOf(QStringLiteral("Symulacja.ch"))).size(), 32064);
    EXPECT_TRUE(messages().empty());
}

// The progress window on the screen: its platform window is shown.
bool onScreen(const QWidget *w) { return w && w->windowHandle() && w->windowHandle()->isVisible(); }

// With the reveal delay set far past the run's end, the window never reaches the screen, yet it
// stays the active modal widget for the whole run.
TEST_F(AppTest, AShortRunShowsNoProgressWindowYetBlocksTheOtherWindows)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    data = exampleDriveData(folder.path(), session.locale);
    session.progressRevealMs = 60000;  // the run ends long before
    QWidget other;
    other.show();
    FrmObl *progress = FrmObl::open(session, nullptr);
    QPointer<FrmObl> guard(progress);
    bool everOnScreen = false;
    bool alwaysModal = true;
    // Each poll folds the current state into the two flags, so a single sample where the window is
    // on screen or not modal shows at the end.
    ASSERT_TRUE(waitFor([&] {
        if (guard) {
            everOnScreen |= onScreen(guard);
            alwaysModal &= QApplication::activeModalWidget() == guard;
        }
        return !guard || !guard->isVisible();
    }));
    EXPECT_FALSE(everOnScreen);
    EXPECT_TRUE(alwaysModal);
    EXPECT_EQ(QFileInfo(pathOf(QStringLiteral("Symulacja.ch"))).size(), 32064);
}

// Ten 30 ms ticks take longer than the 75 ms reveal delay, so the window is shown while the run
// goes on.
TEST_F(AppTest, ALongerRunShowsItsProgressWindowWhichEscapeAndCloseDoNotStop)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    data = exampleDriveData(folder.path(), session.locale);
    // Ten ticks of 30 ms outlast a reveal delay of 75 ms.
    session.simulationIntervalMs = 30;
    session.progressRevealMs = 75;
    QString summary;
    FrmObl *progress = FrmObl::open(session, nullptr);
    // The summary line is caught from runFinished, because the window may be gone by the time it
    // is checked.
    QObject::connect(progress, &FrmObl::runFinished, [&summary](const QString &line) { summary = line; });
    QPointer<FrmObl> guard(progress);
    ASSERT_TRUE(waitFor([&] { return !guard || onScreen(guard); }));
    // A null pointer here means the run ended before the reveal, so the timing above is too tight.
    ASSERT_FALSE(guard.isNull()) << "the run ended before its window was shown";
    EXPECT_TRUE(progress->revealed());
    EXPECT_EQ(QApplication::activeModalWidget(), progress);
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Symulacja (Krok całkowania h = 6,01ms)"));
    EXPECT_TRUE(progress->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->isVisible());

    // The run cannot be cancelled: Escape and the close command leave it running.
    QTest::keyClick(progress, Qt::Key_Escape);
    // Both Escape and close() are refused: the window stays on screen and the run is not finished
    // yet.
    progress->close();
    settle();
    ASSERT_FALSE(guard.isNull());
    EXPECT_TRUE(onScreen(guard));
    EXPECT_FALSE(progress->run().finished());

    // Then the run goes on to its end, writing the full results file and emitting the usual
    // summary line.
    ASSERT_TRUE(waitFor([&] { return !guard || !guard->isVisible(); }));
    EXPECT_EQ(QFileInfo(pathOf(QStringLiteral("Symulacja.ch"))).size(), 32064);
    EXPECT_EQ(summary, QStringLiteral("Ostatnia symulacja: Symulacja.ch – krok całkowania h = 6,01 ms, kroków: 1000, "
                                      "rekordów danych: 1000"));
    EXPECT_TRUE(messages().empty());
}

// In CurrentLimit supply mode the run is driven by Timer2, and Timer1 stays inactive.
TEST_F(AppTest, ProgressWindowOfTheCurrentLimitRunsOnItsOwnTimer)
{
    data = exampleDriveData(folder.path(), session.locale);
    data.SupplyMode = SupplyModes::CurrentLimit;
    data.IaLimit = 100;
    FrmObl *progress = FrmObl::open(session, nullptr);
    EXPECT_FALSE(progress->findChild<QObject *>(QStringLiteral("Timer1"))->property("active").toBool());
    EXPECT_TRUE(progress->findChild<QObject *>(QStringLiteral("Timer2"))->property("active").toBool());
}

// Constructing the splash clears DataEntered and PlotKind and sets the work folder from the given
// path.
TEST_F(AppTest, SplashResetsTheStateFadesAndGivesWayAfterSevenSeconds)
{
    data.DataEntered = kYes;
    plot.PlotKind = ChartKinds::PowerEfficiency;
    auto *splash = new FrmStart(session, folder.path());
    EXPECT_EQ(data.DataEntered, kNo);
    EXPECT_EQ(plot.PlotKind, ChartKinds::None);
    EXPECT_EQ(data.WorkFolder, workFolderFor(folder.path()));

    // The first fade step of the title, and the last one of each fade.
    EXPECT_EQ(FrmStart::fadeColour(15), QColor(240, 240, 252));
    EXPECT_EQ(FrmStart::fadeColour(255), QColor(0, 0, 204));
    EXPECT_EQ(FrmStart::fadeColour(240), QColor(15, 15, 207));
    // One title fade tick paints label 0 with the colour of step 15.
    splash->onTitleFadeTick();
    EXPECT_EQ(splash->label(0)->palette().color(QPalette::WindowText), QColor(240, 240, 252));

    int finished = 0;
    QObject::connect(splash, &FrmStart::finished, [&finished] { ++finished; });
    splash->show();
    // The first 69 close ticks leave finished unemitted; the 70th emits it once and hides the
    // splash.
    for (int i = 0; i < 69; ++i)
        splash->onCloseTick();
    EXPECT_EQ(finished, 0);
    splash->onCloseTick();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(splash->isVisible());
}

// Space or a click on the title label each emit finished once and end the splash at once, without
// waiting for the close ticks.
TEST_F(AppTest, SplashGivesWayAtOnceOnAKeyOrAClickOnTheTitle)
{
    for (const bool useKey : {true, false}) {
        auto *splash = new FrmStart(session, folder.path());
        // With delete-on-close the splash may be deleted, so the check accepts a null pointer as
        // well as a hidden window.
        splash->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<FrmStart> guard(splash);
        int finished = 0;
        QObject::connect(splash, &FrmStart::finished, [&finished] { ++finished; });
        splash->show();
        if (useKey)
            QTest::keyClick(splash, Qt::Key_Space);
        else
            QTest::mouseClick(splash->label(0), Qt::LeftButton);
        settle();
        EXPECT_EQ(finished, 1) << (useKey ? "key" : "click");
        EXPECT_TRUE(!guard || !guard->isVisible());
    }
}

// unnamedControls lists a window's controls that have no name for a screen reader; the joined list
// must be empty, and a failure names the window.
TEST_F(MainWindowTest, AScreenReaderNamesEveryToolbarButtonAndField)
{
    enterExampleData();
    FrmDane dane(session);
    FrmOdp design(session);
    FrmWCh chart(session);
    FrmWybP chooser(session);
    FrmKrWyk plot(session);
    FrmInfo about;
    // The main window and six dialogs built on the session with example data entered.
    for (QWidget *w : std::initializer_list<QWidget *>{main, &dane, &design, &chart, &chooser, &plot, &about})
        EXPECT_EQ(testing_support::unnamedControls(w).join(u'\n').toStdString(), "") << w->objectName().toStdString();
}

// No dialog may have minimise or maximise buttons; for every dialog but FrmObl the close box and
// Escape delete it as "Anuluj" would, while FrmObl refuses both.
TEST_F(MainWindowTest, DialogsOfferNoMinimiseOrMaximiseAndTheirCloseBoxCancels)
{
    enterExampleData();
    const struct {
        const char *name;
        std::function<QDialog *()> open;
        // True means the close box and Escape delete the dialog; false means the window has no
        // close button and both are ignored.
        bool closes;  // the close box and Escape do what "Anuluj" does; else both are refused
    } cases[] = {
        {"FrmDane", [&] { return FrmDane::open(session, main); }, true},
        {"FrmOdp", [&] { return FrmOdp::open(session, main); }, true},
        {"FrmInfo", [&] { return FrmInfo::open(main); }, true},
        {"FrmWCh", [&] { return FrmWCh::open(session, main); }, true},
        {"FrmWybP", [&] { return FrmWybP::open(session, main); }, true},
        {"FrmObl", [&] { return FrmObl::open(session, main); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool escape : {false, true}) {
            // A QPointer, so isNull after settling shows whether closing deleted the dialog.
            QPointer<QDialog> dialog = c.open();
            ASSERT_EQ(dialog->objectName(), QString::fromLatin1(c.name));
            EXPECT_EQ(frameFaults(dialog).toStdString(), "");
            // The close-button hint is present exactly on the dialogs that may be closed.
            EXPECT_EQ(bool(dialog->windowFlags() & Qt::WindowCloseButtonHint), c.closes);
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->windowHandle()->close();
            settle();
            EXPECT_EQ(dialog.isNull(), c.closes) << (escape ? "Escape" : "close box");
            // A progress window that survived must still finish its run and write the results file
            // named by ResultsName.
            if (dialog && dialog->objectName() == QLatin1String("FrmObl")) {
                // The run goes on to its end.
                ASSERT_TRUE(waitFor([&] { return dialog.isNull(); }));
                EXPECT_EQ(QFileInfo(pathOf(data.ResultsName + QStringLiteral(".ch"))).size(), 32064);
            }
        }
    }
}

// A data dialog set to minimised is restored within 20 ms and stays visible, and the main window
// is not minimised with it.
TEST_F(MainWindowTest, AMinimisedDataDialogComesBackAtOnce)
{
    press(Qt::Key_F2);
    auto *dialog = window<QDialog>(QStringLiteral("FrmDane"));
    ASSERT_NE(dialog, nullptr);
    dialog->setWindowState(Qt::WindowMinimized);
    QTest::qWait(20);
    EXPECT_FALSE(dialog->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(main->windowState() & Qt::WindowMinimized);
}

} // namespace
} // namespace dravik::testing
