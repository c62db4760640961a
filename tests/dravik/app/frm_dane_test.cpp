// SPDX-License-Identifier: GPL-3.0-or-later
// The drive data dialog as a user drives it: the tree and its pages, the
// controls that write DriveData at once, the presets, the results name and
// file list, the faults of "OK" with their page and focus, and a whole run
// from the example data.
#include "app_fixture.h"

#include "common/chrome/window_helpers.h"
#include "common/ui/qt_prompts.h"
#include "dravik/app/FrmDane.h"
#include "dravik/app/drive_pictures.h"
#include "dravik/app/frmMain.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/results_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <memory>

namespace dravik::testing {
namespace {

using common::ui::Answer;
using common::ui::Buttons;
using common::ui::Icon;

// Drives the drive data dialog as a user would, through the fixture's Session, DriveData and
// recorded prompts, and then checks the fields, the shown page, the focus and what reached data.
// FrmDaneTest opens the dialog in one of two ways: through a frmMain made on first use, so that an
// accepted OK leads on to a run, or through FrmDane::open with no parent, where nothing follows.
// Most tests show that edits stay in the dialog until an accepted OK, and FrmDaneTransactionTest
// repeats this for every way of closing. kPageNames lists the page frames in the order of the
// DrivePage values, so index i and DrivePage(i) name the same page.
const QString kPageNames[] = {
    QStringLiteral("FrRated"),    QStringLiteral("FrCircuit"),    QStringLiteral("FrSupplyVoltage"),
    QStringLiteral("FrSupplyCurrent"), QStringLiteral("FrStarting"), QStringLiteral("FrExcitation"),
    QStringLiteral("FrLoad"),     QStringLiteral("FrBraking"),    QStringLiteral("FrSimulation"),
};

// Adds dialog helpers to AppTest. Its only state of its own is main, which the first openDialog
// creates and every later call in the same test reuses.
class FrmDaneTest : public AppTest {
protected:
    // The dialog as the main window opens it, so that accepted data lead on
    // to the run; the main window itself stays hidden.
    FrmDane *openDialog()
    {
        // Made on the first call only, so a loop that opens several dialogs works through this one
        // main window.
        if (!main)
            main = std::make_unique<frmMain>(session);
        // Opened through the main window, so an accepted OK goes on to a run, as
        // ExampleDataRunTheSimulationIntoTheResultsFile shows.
        FrmDane *dialog = main->openDataDialog();
        dialog->activateWindow();
        // The dialog must be the active window before key presses and focus checks mean anything.
        // EXPECT is used because gtest's ASSERT cannot be used in a function that returns a
        // pointer.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }

    // A mouse click on the page's node of the tree.
    static void clickNode(QWidget *dialog, DrivePage page)
    {
        // A real mouse click on the item's centre, so the tree's own click handling runs, unlike
        // the dialog->clickNode calls further down. The item is taken by the page's enum value, so
        // the DrivePage values must follow the order of the tree's top-level items.
        auto *tree = child<QTreeWidget>(dialog, QStringLiteral("TreeView1"));
        // An ASSERT in a void helper returns from the helper only, and the calling test goes on
        // after it.
        ASSERT_NE(tree, nullptr);
        QTreeWidgetItem *item = tree->topLevelItem(int(page));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    }

    // The names of the pages that are shown.
    static QStringList visiblePages(QWidget *dialog)
    {
        QStringList shown;
        // Walks kPageNames in order, so the names come back in page order; a test that expects a
        // single page compares against a one-element list.
        for (const QString &name : kPageNames) {
            if (child(dialog, name)->isVisible())
                shown << name;
        }
        return shown;
    }

    // Locked means read-only here; whether the field is enabled is not looked at.
    static bool locked(QWidget *dialog, const QString &name) { return child<QLineEdit>(dialog, name)->isReadOnly(); }
    static bool checked(QWidget *dialog, const QString &name)
    {
        return child<QAbstractButton>(dialog, name)->isChecked();
    }

    static void pressEnter(QWidget *dialog, const QString &name)
    {
        // A missing widget fails with its name in the message instead of crashing on the setFocus
        // below.
        QWidget *w = child(dialog, name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        // Focus is set first so that the Return goes to this field's own key handling.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }

    void writeFile(const QString &name, int bytes)
    {
        QFile file(pathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file holds exactly the given number of bytes, so the size label can be checked
        // against it; for example, 1500 gives "Plik: 1.5 kB".
        file.write(QByteArray(bytes, 'x'));
    }

    // The simulation page over "A.ch" (300 bytes) and "b.ch" (1500 bytes).
    struct ResultsList {
        FrmDane *dialog;
        QListWidget *list;
        QPushButton *remove;
        QLabel *size;
    };
    ResultsList openResultsList()
    {
        // b.ch is written before A.ch, so a list that shows A.ch first is ordered by name and not
        // by the order in which the files were made.
        writeFile(QStringLiteral("b.ch"), 1500);
        writeFile(QStringLiteral("A.ch"), 300);
        // Written before the dialog opens, so the list on the Simulation page already holds both
        // files.
        FrmDane *dialog = openDialog();
        clickNode(dialog, DrivePage::Simulation);
        return {dialog, child<QListWidget>(dialog, QStringLiteral("File1")),
                child<QPushButton>(dialog, QStringLiteral("CommandUsun")),
                child<QLabel>(dialog, QStringLiteral("LabelFileSize"))};
    }

    // Owns the main window across openDialog calls; the window is destroyed with the fixture at
    // the end of each test.
    std::unique_ptr<frmMain> main;
};

TEST_F(FrmDaneTest, OpensEmptyOnTheRatedPage)
{
    FrmDane *dialog = openDialog();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("FrmDane"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dane znamionowe, parametry symulacji."));
    EXPECT_TRUE(common::chrome::isWindowMenuTrimmed(dialog));
    EXPECT_NE(child(dialog, QStringLiteral("picLogo")), nullptr);

    for (const char *name : {"TxtPn", "TxtUan", "TxtIan", "TxtRa", "TxtLaa", "Txtnn", "TxtJn", "TxtPfn", "TxtUfn",
                             "TxtA", "TxtIan0", "Txtnn0"})
        EXPECT_TRUE(text(dialog, QLatin1String(name)).isEmpty()) << name;
    // Unlike the rated fields, which start empty, Toff and Eps show 0 and the results name shows
    // the offered "Symulacja".
    EXPECT_EQ(text(dialog, QStringLiteral("TxtToff")), QStringLiteral("0"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtEps")), QStringLiteral("0"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtResultsName")), QStringLiteral("Symulacja"));
    // The name is offered; "OK" commits it.
    EXPECT_TRUE(data.ResultsName.isEmpty());
    // The results name is read-only; it changes only through the input box behind CommandName.
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtResultsName")));
    EXPECT_EQ(visiblePages(dialog), QStringList{QStringLiteral("FrRated")});
    // No node has been clicked yet, so the remembered node is empty even though the rated page is
    // visible.
    EXPECT_TRUE(dialog->shownNode().isEmpty());
    EXPECT_EQ(focusName(), QStringLiteral("TxtPn"));

    // The start-up modes: nominal supply, steady field, torque law of the constant component.
    EXPECT_TRUE(checked(dialog, QStringLiteral("OptSupply1")));
    EXPECT_TRUE(checked(dialog, QStringLiteral("OptExcitation1")));
    EXPECT_TRUE(checked(dialog, QStringLiteral("OptLoad1")));
    EXPECT_TRUE(checked(dialog, QStringLiteral("CheckLoad1")));
    EXPECT_FALSE(checked(dialog, QStringLiteral("CheckLoad2")));
    // Every field that belongs to a mode that is off starts locked; TxtLoadA stays open because
    // CheckLoad1 starts checked.
    for (const char *name : {"TxtU1", "TxtU2", "TxtT", "TxtIaLimit", "TxtRd1", "Txttd4", "TxtRh1", "Txtth",
                             "TxtLoadB", "TxtRectAmplitude", "TxtUfStep"})
        EXPECT_TRUE(locked(dialog, QLatin1String(name))) << name;
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtLoadA")));

    auto *tree = child<QTreeWidget>(dialog, QStringLiteral("TreeView1"));
    ASSERT_EQ(tree->topLevelItemCount(), 9);
    // Each node carries a one-letter key in UserRole, one letter per item in tree order, from "r"
    // for the rated data to "x" for the simulation.
    const QString keys = QStringLiteral("rzpkstwux");
    const QStringList texts{QStringLiteral("Dane znamionowe"),        QStringLiteral("Schemat ideowy układu"),
                            QStringLiteral("Napięcie zasilania"),     QStringLiteral("Prąd zasilania"),
                            QStringLiteral("Rezystancje rozruchowe"), QStringLiteral("Obwód wzbudzenia"),
                            QStringLiteral("Obciążenie mechaniczne"), QStringLiteral("Hamowanie dynamiczne"),
                            QStringLiteral("Parametry symulacji")};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tree->topLevelItem(i)->text(0), texts[i]);
        EXPECT_EQ(tree->topLevelItem(i)->data(0, Qt::UserRole).toString(), QString(keys[i]));
    }
}

TEST_F(FrmDaneTest, EachNodeShowsItsPageAlone)
{
    FrmDane *dialog = openDialog();
    // Clicking each node in turn checks two things: that the click hides every other page, and
    // that shownNode reports pageText of the clicked page.
    for (int i = 0; i < 9; ++i) {
        clickNode(dialog, DrivePage(i));
        EXPECT_EQ(visiblePages(dialog), QStringList{kPageNames[i]});
        EXPECT_EQ(dialog->shownNode(), pageText(DrivePage(i)));
    }
    // The nine pages share one rectangle.
    const QRect place = child(dialog, kPageNames[0])->geometry();
    for (const QString &name : kPageNames)
        EXPECT_EQ(child(dialog, name)->geometry(), place) << name.toStdString();
}

TEST_F(FrmDaneTest, EveryFieldIsNamedByItsLabel)
{
    FrmDane *dialog = openDialog();
    // Maps each buddy back to its label; a field with no buddy label is missing from this hash.
    QHash<QWidget *, QLabel *> labelOf;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->buddy())
            labelOf.insert(label->buddy(), label);
    }
    const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
    // The count fixes the number of line edits, so adding or removing a field shows up here as
    // well as in the label check below.
    EXPECT_EQ(fields.size(), 43);
    for (QLineEdit *box : fields)
        EXPECT_TRUE(labelOf.contains(box)) << box->objectName().toStdString();
    // The trailing spaces in the caption are part of the expected label text.
    EXPECT_EQ(labelOf.value(child(dialog, QStringLiteral("TxtResultsName")))->text(),
              QStringLiteral("Nazwa pliku z wynikami    "));
    EXPECT_EQ(labelOf.value(child(dialog, QStringLiteral("TxtIaLimit")))->text(), QStringLiteral("Ia <= "));
    EXPECT_EQ(labelOf.value(child(dialog, QStringLiteral("TxtTfStep")))->text(), QStringLiteral("T= "));
}

TEST_F(FrmDaneTest, NoCaptionIsClipped)
{
    FrmDane *dialog = openDialog();
    // Every page once, so that the preset bars and the longer supply caption are there too.
    type(dialog, QStringLiteral("TxtPn"), QStringLiteral("13"));
    type(dialog, QStringLiteral("Txtnn"), QStringLiteral("1500"));
    type(dialog, QStringLiteral("TxtIan"), QStringLiteral("67.7"));
    type(dialog, QStringLiteral("TxtUan"), QStringLiteral("220"));
    // Each page is shown once before any size is read.
    for (int i = 0; i < 9; ++i)
        clickNode(dialog, DrivePage(i));

    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        // Rich text is skipped because its markup would be measured as if it were characters.
        if (label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LE(needed, label->contentsRect().width()) << label->objectName().toStdString();
    }
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text().isEmpty())
            continue;
        int needed = button->fontMetrics().horizontalAdvance(button->text());
        // Radio buttons and check boxes also need room for their indicator. The spacing between
        // indicator and text is not added, so this is a lower bound on the width needed.
        if (qobject_cast<QRadioButton *>(button))
            needed += button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        else if (qobject_cast<QCheckBox *>(button))
            needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        EXPECT_LE(needed, button->width()) << button->objectName().toStdString();
    }
    auto *tree = child<QTreeWidget>(dialog, QStringLiteral("TreeView1"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QRect item = tree->visualItemRect(tree->topLevelItem(i));
        // The item's left edge already includes the tree's indentation, so the text plus that
        // offset must fit in the viewport.
        EXPECT_LE(tree->fontMetrics().horizontalAdvance(tree->topLevelItem(i)->text(0)) + item.left(),
                  tree->viewport()->width());
    }
    // The frame's title sits in its box.
    auto *files = child<QGroupBox>(dialog, QStringLiteral("FrFiles"));
    // The leading and trailing spaces are part of the expected title.
    EXPECT_EQ(files->title(), QStringLiteral(" Pliki z wynikami z programu "));
}

TEST_F(FrmDaneTest, PicturesAreDrawn)
{
    FrmDane *dialog = openDialog();
    const struct {
        DrivePage page;
        const char *picture;
        // minimumInk is a floor per picture, so a picture drawn only partly, or not at all, falls
        // below it.
        int minimumInk;  // pixels that differ from the picture's background
    } cases[] = {
        {DrivePage::Circuit, "PicCircuit", 3000},
        {DrivePage::SupplyVoltage, "PicSupply", 1000},
        {DrivePage::Load, "PicTorque", 300},
    };
    for (const auto &c : cases) {
        clickNode(dialog, c.page);
        QWidget *picture = child(dialog, QLatin1String(c.picture));
        ASSERT_NE(picture, nullptr) << c.picture;
        const QImage image = picture->grab().toImage();
        // The colour at (width/2, 3) counts as background. Every pixel of another colour, inside a
        // margin of 2 pixels on each side, counts as ink.
        const QRgb background = image.pixel(image.width() / 2, 3);
        int ink = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                ink += image.pixel(x, y) != background;
        EXPECT_GE(ink, c.minimumInk) << c.picture;
    }
}

TEST_F(FrmDaneTest, ResultsNameIsFilteredThroughTheInputBox)
{
    FrmDane *dialog = openDialog();
    // Forty characters, none of which the filter drops, so this case shows the cut to 32 on its
    // own.
    const QString forty = QStringLiteral("ABCDEFGHIJ").repeated(4);
    const struct {
        std::optional<QString> answer;
        QString expected;
    } cases[] = {
        {QStringLiteral("Wynik_1.2"), QStringLiteral("Wynik12")},
        {QStringLiteral("___"), QStringLiteral("Wynik12")},
        {std::nullopt, QStringLiteral("Wynik12")},
        {QStringLiteral("   "), QStringLiteral("Wynik12")},
        {forty, forty.left(32)},
        {QStringLiteral(" Próba Ę-Ń 7 "), QStringLiteral("Próba - 7")},
    };
    // Each answer is queued before its click, so the prompt stub returns it; nullopt stands for
    // Cancel. "Wynik_1.2" loses "_" and "." and becomes "Wynik12". "___", "   " and Cancel all
    // leave that previous name in place. " Próba Ę-Ń 7 " loses Ę, Ń and its outer spaces and
    // becomes "Próba - 7".
    for (const auto &c : cases) {
        prompts.inputs.push_back(c.answer);
        click(dialog, QStringLiteral("CommandName"));
        EXPECT_EQ(text(dialog, QStringLiteral("TxtResultsName")), c.expected) << c.answer.value_or("<cancel>").toStdString();
    }
    // The box offers the committed name; the field's name is committed by "OK" only.
    const auto inputs = prompts.callsOf(PromptCall::Kind::Input);
    // callsOf keeps only the input boxes, one per click, so there are as many as there are cases.
    ASSERT_EQ(inputs.size(), std::size(cases));
    EXPECT_EQ(inputs[0].title, QStringLiteral(" Wprowadź nazwę pliku"));
    EXPECT_EQ(inputs[0].text, QStringLiteral("Nazwa pliku:"));
    EXPECT_EQ(inputs[0].folder, QStringLiteral("Symulacja"));
    // The second box still offers "Symulacja", although the field then held "Wynik12", so the
    // offer follows the committed state and not the field.
    EXPECT_EQ(inputs[1].folder, QStringLiteral("Symulacja"));
    // The box says which characters stay.
    EXPECT_EQ(inputs[0].hint, QStringLiteral("Zostają litery (bez Q, V, Ę, Ń), cyfry, spacje i „-”, do 32 znaków; "
                                             "reszta jest pomijana."));
    // Nothing is committed before "OK", not even the name offered.
    EXPECT_TRUE(data.ResultsName.isEmpty());
}

TEST_F(FrmDaneTest, LoadPresetsGiveTheRatedTorqueItsHalfAndQuarter)
{
    // Polish locale, so the preset values come back with a decimal comma.
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    FrmDane *dialog = openDialog();
    auto *torqueBar = child<QToolBar>(dialog, QStringLiteral("ToolbarLoad"));
    auto *rectBar = child<QToolBar>(dialog, QStringLiteral("ToolbarRect"));

    // Without a number in nn the bars stay hidden.
    type(dialog, QStringLiteral("TxtPn"), QStringLiteral("13"));
    clickNode(dialog, DrivePage::Load);
    EXPECT_TRUE(torqueBar->isHidden());
    EXPECT_TRUE(rectBar->isHidden());

    type(dialog, QStringLiteral("Txtnn"), QStringLiteral("1500"));
    // The Load page is left and shown again after nn is typed, and the bars are checked on that
    // second showing.
    clickNode(dialog, DrivePage::Rated);
    clickNode(dialog, DrivePage::Load);
    ASSERT_TRUE(torqueBar->isVisible());
    ASSERT_TRUE(rectBar->isVisible());

    const struct {
        int button;
        const char *shown;
    } cases[] = {{1, "82,76"}, {2, "41,38"}, {3, "20,69"}};
    for (const auto &c : cases) {
        click(dialog, QStringLiteral("ToolbarLoad%1").arg(c.button));
        EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadA")), QLatin1String(c.shown));
        click(dialog, QStringLiteral("ToolbarRect%1").arg(c.button));
        EXPECT_EQ(text(dialog, QStringLiteral("TxtRectAmplitude")), QLatin1String(c.shown));
    }
    // The presets fill the dialog only; "OK" commits what the fields hold.
    EXPECT_EQ(data.LoadA, 0.0f);
    EXPECT_EQ(data.RectAmplitude, 0.0f);
}

TEST_F(FrmDaneTest, CurrentPresetsTakeTheWholePartOfIanMultiples)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    FrmDane *dialog = openDialog();
    auto *bar = child<QToolBar>(dialog, QStringLiteral("ToolbarIa"));
    // Ian is empty, so the Ia bar is hidden the first time the page is shown.
    clickNode(dialog, DrivePage::SupplyCurrent);
    EXPECT_TRUE(bar->isHidden());

    // Typed with a decimal comma, as the Polish locale reads numbers.
    type(dialog, QStringLiteral("TxtIan"), QStringLiteral("67,7"));
    clickNode(dialog, DrivePage::Rated);
    clickNode(dialog, DrivePage::SupplyCurrent);
    ASSERT_TRUE(bar->isVisible());
    // Each preset is a multiple of Ian cut to its whole part. For example, 1.6 × 67.7 = 108.32
    // gives 108, and 88 and 135 are cut the same way from their own multiples.
    const char *const expected[] = {"88", "108", "135"};
    for (int button = 1; button <= 3; ++button) {
        click(dialog, QStringLiteral("ToolbarIa%1").arg(button));
        EXPECT_EQ(text(dialog, QStringLiteral("TxtIaLimit")), QLatin1String(expected[button - 1]));
    }
    EXPECT_EQ(child<QAbstractButton>(dialog, QStringLiteral("ToolbarIa2"))->text(), QStringLiteral("Ia = 1,6 * Ian"));
}

TEST_F(FrmDaneTest, SupplyPageShowsTheNominalVoltageAndTheRampExample)
{
    FrmDane *dialog = openDialog();
    auto *example = child<QPushButton>(dialog, QStringLiteral("CommandRamp"));
    clickNode(dialog, DrivePage::SupplyVoltage);
    // Without Uan the ramp example stays disabled, and the nominal option's caption carries no
    // voltage.
    EXPECT_FALSE(example->isEnabled());
    EXPECT_EQ(child<QAbstractButton>(dialog, QStringLiteral("OptSupply1"))->text(), QStringLiteral("Zasilanie znamionowe"));

    type(dialog, QStringLiteral("TxtUan"), QStringLiteral("220.5"));
    clickNode(dialog, DrivePage::Rated);
    // Leaving the page and coming back is what updates the caption and the ramp button from the
    // typed Uan.
    clickNode(dialog, DrivePage::SupplyVoltage);
    EXPECT_EQ(child<QAbstractButton>(dialog, QStringLiteral("OptSupply1"))->text(),
              QStringLiteral("Zasilanie znamionowe Uan = 220.5 V"));
    ASSERT_TRUE(example->isEnabled());
    click(dialog, QStringLiteral("CommandRamp"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU1")), QStringLiteral("44"));
    // U2 takes Uan exactly as typed, so 220.5 comes back unchanged.
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU2")), QStringLiteral("220.5"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtT")), QStringLiteral("1.2"));
}

TEST_F(FrmDaneTest, ClickOnTheNodeAlreadyShownDoesNothing)
{
    // Committed values set before the dialog opens, so the supply page fills from them.
    data.U1 = 100;
    data.U2 = 200;
    data.T = 2.5f;
    FrmDane *dialog = openDialog();
    clickNode(dialog, DrivePage::SupplyVoltage);
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU1")), QStringLiteral("100"));

    // A second click on the same node keeps the edit; another page and back refills it.
    type(dialog, QStringLiteral("TxtU1"), QStringLiteral("150"));
    // A click on the node already shown does not refill the page, so the uncommitted 150 stays.
    clickNode(dialog, DrivePage::SupplyVoltage);
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU1")), QStringLiteral("150"));
    clickNode(dialog, DrivePage::Load);
    clickNode(dialog, DrivePage::SupplyVoltage);
    // Leaving and returning refills the page from data, which still hold 100 because typing
    // commits nothing.
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU1")), QStringLiteral("100"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtT")), QStringLiteral("2.5"));
}

TEST_F(FrmDaneTest, OptionsAndBoxesOpenAndLockTheirFields)
{
    FrmDane *dialog = openDialog();
    clickNode(dialog, DrivePage::SupplyVoltage);
    click(dialog, QStringLiteral("OptSupply2"));
    // Choosing the ramp unlocks its fields and puts focus on the first of them, U1.
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtT")));
    EXPECT_EQ(focusName(), QStringLiteral("TxtU1"));

    // The third supply option lies on another page and still ends the second.
    clickNode(dialog, DrivePage::SupplyCurrent);
    click(dialog, QStringLiteral("OptSupply3"));
    EXPECT_FALSE(checked(dialog, QStringLiteral("OptSupply2")));
    // OptSupply3 locks the ramp fields again and opens IaLimit, so the supply options act as one
    // group across two pages.
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtU1")));
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtIaLimit")));
    EXPECT_EQ(focusName(), QStringLiteral("TxtIaLimit"));

    clickNode(dialog, DrivePage::StartingResistors);
    click(dialog, QStringLiteral("CheckRd3"));
    // A step box unlocks both its resistance field and its time field, and a second click locks
    // the resistance field again.
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtRd3")));
    EXPECT_FALSE(locked(dialog, QStringLiteral("Txttd3")));
    EXPECT_EQ(focusName(), QStringLiteral("TxtRd3"));
    click(dialog, QStringLiteral("CheckRd3"));
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtRd3")));

    clickNode(dialog, DrivePage::Braking);
    EXPECT_TRUE(locked(dialog, QStringLiteral("Txtth")));
    // In this sequence Txtth opens once Rh2 and Rh3 are checked, stays open while either of them
    // is still checked, and locks only when both are off.
    click(dialog, QStringLiteral("CheckRh2"));
    click(dialog, QStringLiteral("CheckRh3"));
    EXPECT_FALSE(locked(dialog, QStringLiteral("Txtth")));
    click(dialog, QStringLiteral("CheckRh2"));
    EXPECT_FALSE(locked(dialog, QStringLiteral("Txtth")));
    click(dialog, QStringLiteral("CheckRh3"));
    EXPECT_TRUE(locked(dialog, QStringLiteral("Txtth")));

    clickNode(dialog, DrivePage::Excitation);
    click(dialog, QStringLiteral("OptExcitation3"));
    // The third excitation option opens both step fields and focuses the voltage field first;
    // option 2 locks them again.
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtTfStep")));
    EXPECT_EQ(focusName(), QStringLiteral("TxtUfStep"));
    click(dialog, QStringLiteral("OptExcitation2"));
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtUfStep")));

    // All of it waits for "OK".
    const DriveData startup = [this] {
        DriveData d;
        d.resetToStartupDefaults(folder.path());
        return d;
    }();
    EXPECT_EQ(encodeDriveData(data), encodeDriveData(startup));
}

TEST_F(FrmDaneTest, ComponentBoxesKeepWhatTheirFieldsHeld)
{
    // Committed component values, which appear when CheckLoad2 opens its fields.
    data.LoadB = 3;
    data.LoadX = 2;
    FrmDane *dialog = openDialog();
    clickNode(dialog, DrivePage::Load);
    click(dialog, QStringLiteral("CheckLoad2"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadB")), QStringLiteral("3"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadX")), QStringLiteral("2"));
    EXPECT_EQ(focusName(), QStringLiteral("TxtLoadB"));

    type(dialog, QStringLiteral("TxtLoadB"), QStringLiteral("7.5"));
    // X gets a text that is no number, so it shows its last number, 2, once the box is checked
    // again, while B shows the typed 7.5.
    type(dialog, QStringLiteral("TxtLoadX"), QStringLiteral("no number"));
    click(dialog, QStringLiteral("CheckLoad2"));
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtLoadB")));
    // Checked again, the box shows what its fields held; a text that was no
    // number left the value before it.
    click(dialog, QStringLiteral("CheckLoad2"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadB")), QStringLiteral("7.5"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadX")), QStringLiteral("2"));
    // Nothing here is committed: LoadPowerOn stays kNo and LoadB stays 3.
    EXPECT_EQ(data.LoadPowerOn, kNo);
    EXPECT_FLOAT_EQ(data.LoadB, 3.0f);
}

TEST_F(FrmDaneTest, RectangularLoadUnchecksTheComponentsAndLocksTheirFields)
{
    data.RectAmplitude = 40;
    data.RectFrequency = 2;
    FrmDane *dialog = openDialog();
    clickNode(dialog, DrivePage::Load);
    click(dialog, QStringLiteral("CheckLoad2"));
    click(dialog, QStringLiteral("CheckLoad3"));
    // These typed values are not committed; the end of the test shows that the fields keep them
    // across the switch to the rectangle and back.
    type(dialog, QStringLiteral("TxtLoadA"), QStringLiteral("12"));
    type(dialog, QStringLiteral("TxtLoadC"), QStringLiteral("5"));

    // The rectangle option clears all three component boxes and locks their fields, while its own
    // fields open with the committed 40 and 2.
    click(dialog, QStringLiteral("OptLoad2"));
    for (const char *box : {"CheckLoad1", "CheckLoad2", "CheckLoad3"})
        EXPECT_FALSE(checked(dialog, QLatin1String(box))) << box;
    for (const char *name : {"TxtLoadA", "TxtLoadB", "TxtLoadX", "TxtLoadC", "TxtLoadF"})
        EXPECT_TRUE(locked(dialog, QLatin1String(name))) << name;
    EXPECT_FALSE(locked(dialog, QStringLiteral("TxtRectAmplitude")));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtRectAmplitude")), QStringLiteral("40"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtRectFrequency")), QStringLiteral("2"));
    EXPECT_EQ(focusName(), QStringLiteral("TxtRectAmplitude"));

    click(dialog, QStringLiteral("OptLoad1"));
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtRectAmplitude")));
    // The components give back what was typed for them.
    click(dialog, QStringLiteral("CheckLoad1"));
    click(dialog, QStringLiteral("CheckLoad3"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadA")), QStringLiteral("12"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadC")), QStringLiteral("5"));
}

TEST_F(FrmDaneTest, EnterMovesThroughTheFieldsToOk)
{
    FrmDane *dialog = openDialog();
    // Return in "from" must move focus to "to". TxtRd4 leads to Txttd1, so the order runs down the
    // resistances first and then the times. The last field of a page leads to CommandOK and not to
    // the next page, as TxtIan0, Txttd4, Txtth3 and TxtEps show.
    const struct {
        DrivePage page;
        const char *from;
        const char *to;
    } cases[] = {
        {DrivePage::Rated, "TxtPn", "TxtUan"},         {DrivePage::Rated, "TxtUfn", "TxtA"},
        {DrivePage::Rated, "TxtA", "Txtnn0"},          {DrivePage::Rated, "Txtnn0", "TxtIan0"},
        {DrivePage::Rated, "TxtIan0", "CommandOK"},    {DrivePage::SupplyVoltage, "TxtT", "CommandOK"},
        {DrivePage::StartingResistors, "TxtRd4", "Txttd1"}, {DrivePage::StartingResistors, "Txttd4", "CommandOK"},
        {DrivePage::Excitation, "TxtUfStep", "TxtTfStep"}, {DrivePage::Load, "TxtLoadX", "TxtLoadC"},
        {DrivePage::Load, "TxtRectAmplitude", "TxtRectFrequency"}, {DrivePage::Braking, "TxtRh3", "Txtth"},
        {DrivePage::Braking, "Txtth", "Txtth1"},       {DrivePage::Braking, "Txtth3", "CommandOK"},
        {DrivePage::Simulation, "TxtToff", "TxtEps"},  {DrivePage::Simulation, "TxtEps", "CommandOK"},
    };
    for (const auto &c : cases) {
        // The page is clicked first so the field is shown and can take focus.
        clickNode(dialog, c.page);
        pressEnter(dialog, QLatin1String(c.from));
        EXPECT_EQ(focusName(), QLatin1String(c.to)) << c.from;
    }
    // Enter leads to "OK" but does not press it.
    EXPECT_TRUE(prompts.calls.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FrmDaneTest, FaultShowsItsMessageItsPageAndFocusesItsField)
{
    // One case per kind of check: a number-type check, a range check with its bound, and fields
    // that are only checked once an option or box opens them.
    const struct {
        const char *option;  // clicked on its page before the field is typed, or nullptr
        DrivePage optionPage;
        const char *field;
        const char *typed;
        const char *message;
        const char *title;
        const char *page;
    } cases[] = {
        {nullptr, DrivePage::Rated, "TxtPn", "abc", " Zmienna Pn musi być typu numerycznego.", "Błąd danych",
         "FrRated"},
        {"OptSupply2", DrivePage::SupplyVoltage, "TxtU1", "440.1",
         " Zmienna U1 musi zawierać się w przedziale (0 ; 2*Una]", " Błąd danych", "FrSupplyVoltage"},
        {"OptSupply3", DrivePage::SupplyCurrent, "TxtIaLimit", "", " Zmienna Ia musi być typu numerycznego.",
         "Błąd danych", "FrSupplyCurrent"},
        {nullptr, DrivePage::Rated, "Txttd1", "x", " Zmienna t1 musi być typu numerycznego.", "Błąd danych",
         "FrStarting"},
        {nullptr, DrivePage::Rated, "TxtToff", "30", " Zmienna Toff musi zawierać się w przedziale [0.1 ; 20]",
         " Błąd danych", "FrSimulation"},
        {"CheckLoad2", DrivePage::Load, "TxtLoadX", "0",
         " Zmienna X musi zawierać się w przedziale [-1 ; 0) lub (0 ; 5]", " Błąd danych", "FrLoad"},
        {"OptExcitation3", DrivePage::Excitation, "TxtUfStep", "300.5",
         " Zmienna Uf' musi zawierać się w przedziale (0 ; 300]", " Błąd danych", "FrExcitation"},
        {"CheckRh1", DrivePage::Braking, "Txtth1", "0.1", " Zmienna th1 musi zawierać się w przedziale [0.2 ; 20]",
         " Błąd danych", "FrBraking"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        // Fresh defaults and an empty prompt log for each case, so a case counts only its own
        // message.
        data.resetToStartupDefaults(folder.path());
        prompts.calls.clear();
        FrmDane *dialog = openDialog();
        // The example set makes the other fields valid, so the typed field is the first one OK
        // refuses.
        click(dialog, QStringLiteral("CommandExample"));
        if (c.option) {
            // The option is clicked on its own page, so the field it opens is the one typed and
            // checked.
            clickNode(dialog, c.optionPage);
            click(dialog, QLatin1String(c.option));
        }
        // Valid companions of the field under test.
        type(dialog, QStringLiteral("TxtU1"), QStringLiteral("44"));
        type(dialog, QStringLiteral("TxtU2"), QStringLiteral("220"));
        type(dialog, QStringLiteral("TxtT"), QStringLiteral("1.2"));
        type(dialog, QStringLiteral("TxtLoadB"), QStringLiteral("1"));
        type(dialog, QStringLiteral("TxtTfStep"), QStringLiteral("1"));
        type(dialog, QStringLiteral("TxtRh1"), QStringLiteral("1"));
        type(dialog, QStringLiteral("Txtth"), QStringLiteral("3"));
        // Typed last, so when the field is one of the companions above, as TxtU1 is, the faulty
        // text replaces the valid one.
        type(dialog, QLatin1String(c.field), QLatin1String(c.typed));
        // The rated page is the one shown and remembered when OK fails.
        clickNode(dialog, DrivePage::Rated);

        click(dialog, QStringLiteral("CommandOK"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.message));
        // The number-type messages carry "Błąd danych" with no leading space and the range
        // messages carry it with one, so the cases pin both titles.
        EXPECT_EQ(messages()[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(messages()[0].icon, Icon::Error);
        // The fault's page is shown even though the rated page was the one shown at OK.
        EXPECT_EQ(visiblePages(dialog), QStringList{QLatin1String(c.page)});
        EXPECT_EQ(focusName(), QLatin1String(c.field));
        EXPECT_TRUE(dialog->isVisible());
        // A refused OK starts no run, so no progress window appears.
        EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);

        // The remembered node is forgotten: its click shows the rated page again.
        EXPECT_TRUE(dialog->shownNode().isEmpty());
        clickNode(dialog, DrivePage::Rated);
        EXPECT_EQ(visiblePages(dialog), QStringList{QStringLiteral("FrRated")});
        // A refused OK leaves the dialog open, so it is deleted before the next case opens
        // another.
        delete dialog;
    }
}

// In Polish a period typed for the decimal comma passes the number check; the
// first fault of "OK" is then a later one.
TEST_F(FrmDaneTest, APeriodTypedInPolishIsTheDecimalComma)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("CommandExample"));
    clickNode(dialog, DrivePage::Load);
    click(dialog, QStringLiteral("CheckLoad2"));
    type(dialog, QStringLiteral("TxtLoadB"), QStringLiteral("1"));
    type(dialog, QStringLiteral("TxtLoadX"), QStringLiteral("0"));
    // Read in Polish, "0.001" passes as 0,001, so the first fault is the X = 0 typed above. "0.1"
    // is 0,1 and falls outside the open range (0 ; 0.1). "0.0.1" has two separators and is no
    // number at all.
    const struct {
        const char *eps;
        const char *message;
    } cases[] = {
        {"0.001", " Zmienna X musi zawierać się w przedziale [-1 ; 0) lub (0 ; 5]"},
        {"0.1", " Zmienna Eps musi zawierać się w przedziale (0 ; 0.1)"},
        {"0.0.1", " Zmienna Eps musi być typu numerycznego."},
    };
    for (const auto &c : cases) {
        // Clears the log so that only the message of this OK is counted.
        prompts.calls.clear();
        type(dialog, QStringLiteral("TxtEps"), QLatin1String(c.eps));
        click(dialog, QStringLiteral("CommandOK"));
        ASSERT_EQ(messages().size(), 1u) << c.eps;
        EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.message)) << c.eps;
    }
    delete dialog;
}

TEST_F(FrmDaneTest, MissingLoadComponentShowsTheLoadPageAndKeepsTheFocus)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("CommandExample"));
    clickNode(dialog, DrivePage::Load);
    // Unchecking CheckLoad1 leaves the example set without any checked component, as the message
    // shows.
    click(dialog, QStringLiteral("CheckLoad1"));
    // Another page is shown at OK, so the Load page that comes back is the one this check chooses.
    clickNode(dialog, DrivePage::Simulation);

    // The check runs last, after everything else passed; a refused "OK"
    // commits nothing.
    click(dialog, QStringLiteral("CommandOK"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Należy zaznaczyć co najmniej jedno pole wyboru uwzględniające "
                                                 "składową\r momentu obciążenia."));
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd danych"));
    EXPECT_EQ(visiblePages(dialog), QStringList{QStringLiteral("FrLoad")});
    // This fault belongs to no field, so focus stays on the button that was clicked.
    EXPECT_EQ(focusName(), QStringLiteral("CommandOK"));
    // The example set's Rd2 never reached data, because the refused OK committed nothing.
    EXPECT_EQ(data.Rd2, 0.0f);
    EXPECT_EQ(data.Rd2On, kNo);
    EXPECT_EQ(data.DataEntered, kNo);
}

TEST_F(FrmDaneTest, ARefusedOkThenAnulujCommitsNothing)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("CommandExample"));
    // The example set alone commits nothing.
    EXPECT_EQ(data.DataEntered, kNo);
    clickNode(dialog, DrivePage::SupplyVoltage);
    click(dialog, QStringLiteral("OptSupply2"));
    type(dialog, QStringLiteral("TxtU1"), QStringLiteral("44"));
    type(dialog, QStringLiteral("TxtU2"), QStringLiteral("220"));
    type(dialog, QStringLiteral("TxtT"), QStringLiteral("1.2"));
    // Toff is the fault, so the valid ramp values typed above are not committed either.
    type(dialog, QStringLiteral("TxtToff"), QStringLiteral("x"));
    click(dialog, QStringLiteral("CommandOK"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Zmienna Toff musi być typu numerycznego."));

    // The QPointer turns null when the dialog is deleted, which is how the tests see that it has
    // closed.
    QPointer<FrmDane> guard(dialog);
    click(dialog, QStringLiteral("CommandCancel"));
    // waitFor lets events run until the guard reads null.
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
    EXPECT_EQ(data.U1, 0.0f);
    EXPECT_EQ(data.SupplyMode, SupplyModes::Nominal);
    EXPECT_EQ(data.Rd1, 0.0f);
    EXPECT_EQ(data.td2, 0.0f);
    EXPECT_EQ(data.Toff, 0.0);
    EXPECT_EQ(data.Pn, 0.0f);
    EXPECT_EQ(data.DataEntered, kNo);
    EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);
}

TEST_F(FrmDaneTest, TheCloseBoxAndEscapeDoWhatAnulujDoes)
{
    // One body runs twice: the first run closes the window through its handle, the second presses
    // Escape.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        // Reset so that each run starts with no committed data.
        data.resetToStartupDefaults(folder.path());
        FrmDane *dialog = openDialog();
        click(dialog, QStringLiteral("CommandExample"));
        // The example set waits for "OK" like everything else.
        ASSERT_EQ(data.DataEntered, kNo);
        QPointer<FrmDane> guard(dialog);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->windowHandle()->close();
        EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
        // The rated data were never committed: no data set, as after "Anuluj".
        EXPECT_EQ(data.DataEntered, kNo);
        EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);
    }
}

TEST_F(FrmDaneTest, CancelKeepsDataEnteredOnceDataWereCommitted)
{
    // Committed example data, so DataEntered is already kYes before the dialog opens, as the check
    // after Cancel relies on.
    data = exampleDriveData(folder.path(), session.locale);
    FrmDane *dialog = openDialog();
    // The committed Pn of 13000 is shown as a thousandth of that, with one decimal.
    EXPECT_EQ(text(dialog, QStringLiteral("TxtPn")), QStringLiteral("13.0"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtIan")), QStringLiteral("67.7"));
    // An edit that Cancel must drop.
    type(dialog, QStringLiteral("TxtPn"), QStringLiteral("50"));
    QPointer<FrmDane> guard(dialog);
    click(dialog, QStringLiteral("CommandCancel"));
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
    EXPECT_EQ(data.DataEntered, kYes);
    EXPECT_FLOAT_EQ(data.Pn, 13000.0f);
}

// What the dialog does between opening and closing: the controls that used
// to write DriveData at once, or the example set.
enum class Edit { Controls, Example };

// Runs the same edits through each way of closing and through an accepted OK, starting from
// committed data that differ from the example set.
class FrmDaneTransactionTest : public FrmDaneTest {
protected:
    // Committed data that differ from the example set in what "Dane
    // przykładowe" writes: another load, Toff and Eps, another results name.
    DriveData committedDrive() const
    {
        // Each change moves a value that the example button rewrites, so an example edit that
        // leaked into data would be seen. Rd2On stays as the example set has it, kYes.
        DriveData d = exampleDriveData(folder.path(), session.locale);
        d.LoadA = 40;
        d.Toff = 3;
        d.Eps = 0.0005;
        d.ResultsName = QStringLiteral("Rozruch");
        return d;
    }

    static void editDialog(FrmDane *dialog, Edit edit)
    {
        // An Example edit is the single click of "Dane przykładowe".
        if (edit == Edit::Example) {
            click(dialog, QStringLiteral("CommandExample"));
            return;
        }
        // Pages are switched through the dialog's own clickNode here, without a mouse click on the
        // tree.
        dialog->clickNode(DrivePage::SupplyVoltage);
        click(dialog, QStringLiteral("OptSupply2"));
        type(dialog, QStringLiteral("TxtU1"), QStringLiteral("44"));
        type(dialog, QStringLiteral("TxtU2"), QStringLiteral("220"));
        type(dialog, QStringLiteral("TxtT"), QStringLiteral("1.2"));
        dialog->clickNode(DrivePage::StartingResistors);
        // Toggles the committed Rd2On, which the accepted OK then stores as kNo.
        click(dialog, QStringLiteral("CheckRd2"));
        dialog->clickNode(DrivePage::Excitation);
        click(dialog, QStringLiteral("OptExcitation2"));
        dialog->clickNode(DrivePage::Load);
        // Half the rated torque, 41.38.
        click(dialog, QStringLiteral("ToolbarLoad2"));
        click(dialog, QStringLiteral("CheckLoad3"));
        type(dialog, QStringLiteral("TxtLoadC"), QStringLiteral("5"));
        type(dialog, QStringLiteral("TxtLoadF"), QStringLiteral("2"));
        // The rectangle option and back clears CheckLoad3 again, so after CheckLoad1 only that
        // component is checked; LoadC still holds its typed 5.
        click(dialog, QStringLiteral("OptLoad2"));
        click(dialog, QStringLiteral("OptLoad1"));
        click(dialog, QStringLiteral("CheckLoad1"));
        dialog->clickNode(DrivePage::Braking);
        // Switches braking on, which then needs Rh1, th1 and th values before OK passes.
        click(dialog, QStringLiteral("CheckRh1"));
    }
};

TEST_F(FrmDaneTransactionTest, AnulujEscapeAndTheCloseBoxKeepTheCommittedData)
{
    enum class Close { Anuluj, Escape, CloseBox };
    for (const Edit edit : {Edit::Controls, Edit::Example}) {
        for (const Close way : {Close::Anuluj, Close::Escape, Close::CloseBox}) {
            // The trace value is edit * 10 + close; for example, 12 stands for the example set
            // closed with the close box.
            SCOPED_TRACE(int(edit) * 10 + int(way));
            // A new committed set on every pass, copied into data, so one pass cannot leak into
            // the next.
            const DriveData committed = committedDrive();
            data = committed;
            FrmDane *dialog = openDialog();
            editDialog(dialog, edit);
            QPointer<FrmDane> guard(dialog);
            if (way == Close::Anuluj)
                click(dialog, QStringLiteral("CommandCancel"));
            else if (way == Close::Escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->windowHandle()->close();
            EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
            EXPECT_EQ(encodeDriveData(data), encodeDriveData(committed));
            EXPECT_EQ(data.SupplyMode, SupplyModes::Nominal);
            EXPECT_EQ(data.Rd2On, kYes);
            EXPECT_FLOAT_EQ(data.LoadA, 40.0f);
            EXPECT_EQ(data.Toff, 3.0);
            EXPECT_EQ(data.Eps, 0.0005);
            EXPECT_EQ(data.ResultsName, QStringLiteral("Rozruch"));
            EXPECT_EQ(data.DataEntered, kYes);
            EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);

            // Opened again, the dialog shows the committed data, not the edits.
            FrmDane *again = FrmDane::open(session, nullptr);
            EXPECT_TRUE(checked(again, QStringLiteral("OptSupply1")));
            EXPECT_TRUE(checked(again, QStringLiteral("CheckRd2")));
            EXPECT_EQ(text(again, QStringLiteral("TxtToff")), QStringLiteral("3"));
            delete again;
        }
    }
}

TEST_F(FrmDaneTransactionTest, AnAcceptedOkCommitsWhatTheControlsChose)
{
    data = committedDrive();
    // No main window, so the accepted OK starts no run and data can be read straight after it.
    FrmDane *dialog = FrmDane::open(session, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    editDialog(dialog, Edit::Controls);
    // The braking step needs its values to pass.
    type(dialog, QStringLiteral("TxtRh1"), QStringLiteral("1"));
    type(dialog, QStringLiteral("Txtth1"), QStringLiteral("4"));
    type(dialog, QStringLiteral("Txtth"), QStringLiteral("3.5"));
    click(dialog, QStringLiteral("CommandOK"));
    // Lets the accept and the close run before data are read.
    settle();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.SupplyMode, SupplyModes::VoltageRamp);
    EXPECT_FLOAT_EQ(data.U1, 44.0f);
    EXPECT_FLOAT_EQ(data.T, 1.2f);
    EXPECT_EQ(data.Rd1On, kYes);
    // Rd2On flips from the committed kYes because editDialog clicked CheckRd2.
    EXPECT_EQ(data.Rd2On, kNo);
    EXPECT_EQ(data.ExcitationMode, ExcitationModes::SwitchOn);
    // 41.38 comes from the second torque preset, half of 82.76.
    EXPECT_FLOAT_EQ(data.LoadA, 41.38f);
    EXPECT_EQ(data.LoadConstOn, kYes);
    EXPECT_EQ(data.LoadSineOn, kNo);
    EXPECT_FLOAT_EQ(data.LoadC, 5.0f);
    EXPECT_EQ(data.Rh1On, kYes);
    EXPECT_EQ(data.BrakingOn, kYes);
    EXPECT_EQ(data.Toff, 3.0);
}

// Data loaded from a file with more digits than the display patterns give
// show them all, and OK on the unchanged dialog commits them exactly.
TEST_F(FrmDaneTest, LoadedValuesComeBackUnchangedThroughOk)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    data = exampleDriveData(folder.path(), session.locale);
    // Values with more digits than the display patterns give: Pn of 120 is shown as "0,12", and
    // Ian and Rd1 keep every digit they have.
    data.Pn = 120;
    data.Ian = 67.74f;
    data.Rd1 = 0.6947368f;
    // The encoded data before the dialog opens, for a byte-for-byte comparison after OK.
    const QByteArray loaded = encodeDriveData(data);
    FrmDane *dialog = FrmDane::open(session, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtPn")), QStringLiteral("0,12"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtIan")), QStringLiteral("67,74"));
    // Laa keeps its pattern's one decimal because its value has no further digits.
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLaa")), QStringLiteral("20,0"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtRd1")), QStringLiteral("0,6947368"));
    click(dialog, QStringLiteral("CommandOK"));
    settle();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(data.Pn, 120.0f);
    EXPECT_EQ(data.Ian, 67.74f);
    // Equal bytes mean that OK read back every shown field as the very float that was loaded.
    EXPECT_EQ(encodeDriveData(data), loaded);
}

TEST_F(FrmDaneTest, ExampleDataRunTheSimulationIntoTheResultsFile)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("CommandExample"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtLoadA")), QStringLiteral("82.76"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtRd1")), QStringLiteral("0.67141"));
    EXPECT_TRUE(checked(dialog, QStringLiteral("CheckRd2")));
    EXPECT_FALSE(locked(dialog, QStringLiteral("Txttd2")));
    EXPECT_TRUE(locked(dialog, QStringLiteral("TxtRd3")));

    QPointer<FrmDane> guard(dialog);
    // Through the main window, the accepted OK opens the progress window FrmObl and starts the
    // run.
    click(dialog, QStringLiteral("CommandOK"));
    EXPECT_TRUE(messages().empty());
    QPointer<QWidget> progress = window(QStringLiteral("FrmObl"));
    ASSERT_FALSE(progress.isNull());
    // The dialog closes first. The run is given up to 120 s to close or hide its progress window.
    EXPECT_TRUE(waitFor([&] { return guard.isNull(); }));
    EXPECT_TRUE(waitFor([&] { return progress.isNull() || !progress->isVisible(); }, 120000));

    const QString results = pathOf(QStringLiteral("Symulacja.ch"));
    ASSERT_TRUE(QFileInfo::exists(results));
    EXPECT_TRUE(resultsFormatOk(results));
    // More than ten records of kResultsRecordBytes each, so the run wrote well beyond its first
    // records.
    EXPECT_GT(QFileInfo(results).size(), 10 * kResultsRecordBytes);
    EXPECT_FLOAT_EQ(data.Pn, 13000.0f);
    EXPECT_FLOAT_EQ(data.LoadA, 82.76f);
    EXPECT_EQ(data.DataEntered, kYes);
    // Checked again after the run, which raised no message either.
    EXPECT_TRUE(messages().empty());
}

TEST_F(FrmDaneTest, OkOnlySaysTheDataWereAcceptedAndStartsNoRunItself)
{
    // A dialog no main window follows: nothing comes after it.
    FrmDane *dialog = FrmDane::open(session, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    click(dialog, QStringLiteral("CommandExample"));
    // The spy is attached before OK so that the single emission is caught.
    QSignalSpy accepted(dialog, &FrmDane::dataAccepted);
    click(dialog, QStringLiteral("CommandOK"));
    settle();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_EQ(data.DataEntered, kYes);
    // The dialog is gone, yet nothing opened a progress window or wrote Symulacja.ch.
    EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("Symulacja.ch"))));
}

TEST_F(FrmDaneTest, ResultsFilesAreListedAndDeletedAfterTheQuestion)
{
    // A file without the .ch suffix, which the list leaves out.
    writeFile(QStringLiteral("c.txt"), 10);
    const auto [dialog, list, remove, size] = openResultsList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("A.ch"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("b.ch"));
    EXPECT_FALSE(remove->isEnabled());

    // Clicking b.ch chooses it: Usuń is enabled and the label shows its 1500 bytes as 1.5 kB.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(1)).center());
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(size->text(), QStringLiteral("Plik: 1.5 kB"));

    // "No" keeps the file.
    prompts.answers.push_back(Answer::No);
    click(dialog, QStringLiteral("CommandUsun"));
    ASSERT_EQ(messages().size(), 1u);
    // The question names the full native path, made of the work folder plus the file name.
    const QString path = QDir::toNativeSeparators(data.WorkFolder + QStringLiteral("b.ch"));
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Czy na pewno chcesz usunąć plik\r ") + path + QStringLiteral(" ?"));
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Pytanie."));
    EXPECT_EQ(messages()[0].icon, Icon::Question);
    EXPECT_EQ(messages()[0].buttons, Buttons::YesNo);
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(list->count(), 2);

    // Yes deletes the file, drops its row and clears the choice, so the size label empties and
    // Usuń is disabled again.
    prompts.answers.push_back(Answer::Yes);
    click(dialog, QStringLiteral("CommandUsun"));
    EXPECT_FALSE(QFileInfo::exists(path));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("A.ch"));
    EXPECT_TRUE(size->text().isEmpty());
    EXPECT_FALSE(remove->isEnabled());
}

// The real question box: Return answers "Nie" and the file stays.
TEST_F(FrmDaneTest, ReturnOnTheDeleteQuestionKeepsTheFile)
{
    writeFile(QStringLiteral("b.ch"), 1500);
    // The real message boxes are used here instead of the recorded prompts, over the same data and
    // plot.
    common::ui::QtPrompts boxes(folder.path());
    Session withBoxes(data, plot, boxes);
    withBoxes.locale = session.locale;
    FrmDane *dialog = FrmDane::open(withBoxes, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->clickNode(DrivePage::Simulation);
    auto *list = child<QListWidget>(dialog, QStringLiteral("File1"));
    ASSERT_EQ(list->count(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(0)).center());

    QString defaultAnswer;
    // The question is modal and the click does not return until it closes, so a 10 ms timer finds
    // the box and presses Return from inside its event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        // The default button's text, with its & mnemonic, is kept to show that Return means "Nie".
        defaultAnswer = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    click(dialog, QStringLiteral("CommandUsun"));
    EXPECT_EQ(defaultAnswer, QStringLiteral("&Nie"));
    EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("b.ch"))));
    EXPECT_EQ(list->count(), 1);
    delete dialog;
}

TEST_F(FrmDaneTest, KeyboardFocusEnteringTheResultsListChoosesNoFile)
{
    const auto [dialog, list, remove, size] = openResultsList();
    // One check for "no file chosen": no selection, Usuń disabled and an empty size label; the
    // argument labels which moment failed.
    const auto nothingChosen = [&](const char *when) {
        EXPECT_TRUE(list->selectedItems().isEmpty()) << when;
        EXPECT_FALSE(remove->isEnabled()) << when;
        EXPECT_TRUE(size->text().isEmpty()) << when;
    };

    // Tab from the "..." button into the list: Qt makes the first entry
    // current without selecting it.
    child<QWidget>(dialog, QStringLiteral("CommandName"))->setFocus(Qt::OtherFocusReason);
    // At most ten Tabs, so a tab order that never reaches the list fails at the ASSERT instead of
    // looping forever.
    for (int i = 0; i < 10 && QApplication::focusWidget() != list; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), list);
    settle();
    // Row 0 is current but not selected, and that must not count as a choice.
    EXPECT_EQ(list->currentRow(), 0);
    nothingChosen("after Tab");

    // A key that moves the selection is a choice.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedItems().value(0)->text(), QStringLiteral("b.ch"));
    EXPECT_TRUE(remove->isEnabled());
    // The expected text comes from resultsFileSizeText, the routine the last test checks.
    EXPECT_EQ(size->text(), resultsFileSizeText(1500));

    prompts.answers.push_back(Answer::Yes);
    click(dialog, QStringLiteral("CommandUsun"));
    ASSERT_EQ(list->count(), 1);
    // After the deletion, the one file left in the list is not chosen.
    nothingChosen("after the deletion");

    // Focus coming back chooses nothing either, and "Usuń" asks no question
    // about a file never chosen.
    auto *name = child<QWidget>(dialog, QStringLiteral("CommandName"));
    name->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(name, Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), list);
    nothingChosen("after the focus came back");
    // Called directly with nothing chosen, it asks no new question, so the count stays at the one
    // message from the deletion and A.ch remains.
    dialog->deleteResultsFile();
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(QFileInfo::exists(pathOf(QStringLiteral("A.ch"))));
}

// The size is the byte count divided by 1000, written with a period and without trailing zeros.
// 300 gives 0.3, 32064 gives 32.064, 7 gives 0.007, and 0 gives a plain 0.
TEST(FrmDaneFileSize, LengthInKilobytesWithAPeriodAndEveryDigit)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {32064, "Plik: 32.064 kB"}, {300, "Plik: 0.3 kB"}, {1234567, "Plik: 1234.567 kB"}, {0, "Plik: 0 kB"},
        {7, "Plik: 0.007 kB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resultsFileSizeText(c.bytes), QLatin1String(c.text)) << c.bytes;
}

} // namespace
} // namespace dravik::testing
