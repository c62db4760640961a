// SPDX-License-Identifier: GPL-3.0-or-later
// The motor data dialog as a user drives it: tabs, Enter, options, examples,
// clearing, the checks' messages and focus, refilling, and its file menu.
#include "gui_fixture.h"

#include "velmora/app/FrmDane.h"
#include "velmora/app/FrmSzacowanie.h"
#include "velmora/estimate/known_motor.h"

#include "common/records/files.h"
#include "velmora/app/frmMain.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTableWidget>
#include <cmath>
#include <memory>

namespace velmora::testing {
namespace {

using common::ui::Answer;
using common::ui::Icon;

// Opens the data dialog through a hidden main window, so that an accepted "OK" leads on to the
// computation and the chooser. The main window is a member of this derived fixture, so it is
// destroyed before WindowTest's destructor sweeps the remaining top-level windows. That sweep
// therefore never deletes it a second time.
class FrmDaneTest : public GuiTest {
protected:
    // The dialog as the main window opens it, so that accepted data lead on
    // to the computation; the main window itself stays hidden.
    FrmDane *openDialog()
    {
        // The main window is made on the first call and reused, so a test that opens the dialog
        // twice goes through the same main window.
        if (!main)
            main = std::make_unique<frmMain>(session);
        FrmDane *dialog = main->openDataDialog();
        // Focus checks need the dialog to be active. EXPECT and not ASSERT, because an ASSERT
        // cannot be used in a function that returns a value.
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        return dialog;
    }

    // The example motor and the example range of a scenario, the option chosen.
    void fillExample(FrmDane *dialog, int16_t kind, const char *exampleButton)
    {
        // Command3 fills the example motor, and tab 2 ("Parametr") holds the scenario options. The
        // option name carries the scenario's value, and fillExampleRange fills that scenario's
        // range boxes. The extra button is clicked only when one is named, as Command9 is in the
        // UVaried tests.
        click(dialog, QStringLiteral("Command3"));
        clickTab(dialog, 2);
        click(dialog, QStringLiteral("Opt%1").arg(kind));
        dialog->fillExampleRange(kind);
        if (exampleButton)
            click(dialog, QString::fromLatin1(exampleButton));
    }

    // The box gets the focus first, so the key goes through the dialog's Enter handling for that
    // box.
    static void pressEnter(QWidget *dialog, const QString &box)
    {
        QWidget *w = dialog->findChild<QWidget *>(box);
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
    }

    // Empty until the first openDialog call.
    std::unique_ptr<frmMain> main;
};

// What a student types into an estimate dialog: the values of the motor the
// estimate tests know (written with a decimal point, which both locales'
// files accept), name by name.
struct EstimateInput {
    // `button` is the objectName of the data dialog's button that opens the estimate dialog for
    // this source. `values` keeps the order of the input file.
    FrmSzacowanie::Source source;
    const char *button;
    std::vector<std::pair<QString, QString>> values;  // name, text; U0 I0 P0 repeat
};

// QString::number always writes a decimal point, whatever the locale. With 10 significant digits,
// 0.1234567891234 becomes "0.1234567891".
QString typed(double value) { return QString::number(value, 'g', 10); }

EstimateInput testsInput()
{
    const estimate::LabTests t = estimatetest::labTests(estimatetest::knownMotor(), {400, 300, 200}, 100, 50);
    EstimateInput in{FrmSzacowanie::Source::Tests, "CmdZPomiarow", {}};
    in.values = {{"U", typed(t.U)}, {"f", typed(t.f)}, {"p", typed(t.p)}, {"polaczenie", "Y"}, {"Rdc", typed(t.Rdc)}};
    // Each no-load point adds a U0, I0, P0 triple in that order. typeInto depends on this order to
    // move to the next table row after each P0.
    for (const estimate::NoLoadPoint &point : t.noLoad)
        in.values.insert(in.values.end(), {{"U0", typed(point.U0)}, {"I0", typed(point.I0)}, {"P0", typed(point.P0)}});
    in.values.insert(in.values.end(), {{"Uz", typed(t.Uz)}, {"Iz", typed(t.Iz)}, {"Pz", typed(t.Pz)},
                                       {"fz", typed(t.fz)}, {"klasa", "B"}});
    return in;
}

// MrMn and IrIn are dereferenced, so the known motor's catalogue must carry both.
EstimateInput catalogueInput()
{
    const estimate::Catalogue k = estimatetest::catalogue(estimatetest::knownMotor());
    return {FrmSzacowanie::Source::Catalogue,
            "CmdZKatalogu",
            {{"Pn", typed(k.Pn)}, {"Un", typed(k.Un)}, {"In", typed(k.In)}, {"fn", typed(k.fn)},
             {"nn", typed(k.nn)}, {"eta", typed(k.eta)}, {"cosfi", typed(k.cosfi)}, {"Mk/Mn", typed(k.MkMn)},
             {"Mr/Mn", typed(*k.MrMn)}, {"Ir/In", typed(*k.IrIn)}, {"polaczenie", "Y"}, {"klasa", "B"}}};
}

// The input as its file would hold it.
QByteArray fileText(const EstimateInput &in)
{
    QString text;
    // One "name = value" line per entry, in the order of `values`. A line's number in the file is
    // therefore its position in `values`, plus any lines put before it.
    for (const auto &[name, value] : in.values)
        text += name + QStringLiteral(" = ") + value + u'\n';
    return text.toUtf8();
}

// The estimate the engine makes of the same input.
estimate::Estimate engineEstimate(const EstimateInput &in)
{
    // The engine parses the same text the dialog would read. std::get throws if parsing returned a
    // message instead, and gtest reports that as a failure of the test.
    std::variant<estimate::Estimate, QString> result;
    if (in.source == FrmSzacowanie::Source::Tests)
        result = estimate::estimateFromTests(std::get<estimate::LabTests>(estimate::parseTests(fileText(in))));
    else
        result = estimate::estimateFromCatalogue(std::get<estimate::Catalogue>(estimate::parseCatalogue(fileText(in))));
    // If the engine refused the input, this EXPECT names the failure before std::get throws on the
    // next line.
    EXPECT_TRUE(std::holds_alternative<estimate::Estimate>(result));
    return std::get<estimate::Estimate>(result);
}

// Types the input into the dialog's boxes, choices and no-load table.
void typeInto(FrmSzacowanie *dialog, const EstimateInput &in)
{
    // The no-load values fill the table in triples. The column is the name's place among U0, I0
    // and P0, and the row advances after each P0 (column 2), so the points land in rows 0, 1, 2
    // and on.
    int noLoadRow = 0;
    for (const auto &[name, value] : in.values) {
        const int column = QStringList{"U0", "I0", "P0"}.indexOf(name);
        if (column >= 0) {
            auto *table = dialog->findChild<QTableWidget *>(QStringLiteral("TabBiegJalowy"));
            ASSERT_NE(table, nullptr);
            table->setItem(noLoadRow, column, new QTableWidgetItem(value));
            noLoadRow += column == 2 ? 1 : 0;
        } else if (auto *choice = dialog->findChild<QComboBox *>(QStringLiteral("Cmb") + name)) {
            choice->setCurrentText(value);
        } else {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("Txt") + QString(name).remove(u'/'));
            ASSERT_NE(box, nullptr) << name.toStdString();
            box->setText(value);
        }
    }
}

// Takes the texts by value and drops the notes, so a comparison can leave out the notes, which an
// estimate extends.
MotorFieldTexts withoutNotes(MotorFieldTexts texts)
{
    texts.Uwagi.clear();
    return texts;
}

// The order must match in both lists being compared; the notes come last.
QStringList motorBoxes(const MotorFieldTexts &m) { return {m.U, m.f, m.p, m.R1, m.L1, m.R2, m.L2, m.Rfe, m.Lmi, m.dPmo, m.Uwagi}; }

// A fresh dialog opens empty: the motor tab is shown with the focus on its first box, and "OK"
// stays disabled until a scenario is chosen.
TEST_F(FrmDaneTest, OpensEmptyOnTheMotorTabWithOkDisabled)
{
    FrmDane *dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Dane"));
    // "D" is the key of the motor tab, "P" of the parameter tab, and "1" to "4" of the range tabs.
    EXPECT_EQ(dialog->lastTabKey(), QStringLiteral("D"));
    EXPECT_FALSE(child<QAbstractButton>(dialog, QStringLiteral("Command1"))->isEnabled());
    EXPECT_TRUE(child(dialog, QStringLiteral("FrDane"))->isVisible());
    for (const char *frame : {"FrParam", "FrU", "FrUf", "Frf", "FrR"})
        EXPECT_FALSE(child(dialog, QString::fromLatin1(frame))->isVisible()) << frame;
    for (const char *box : {"TxtU", "Txtf", "Txtp", "TxtR1", "txtX1", "TxtR2", "TxtX2", "TxtRfe", "TxtXo", "TxtdPmo",
                            "Text1", "Text4", "Text7", "Text8", "Text11", "Text13"})
        EXPECT_TRUE(text(dialog, QString::fromLatin1(box)).isEmpty()) << box;
    EXPECT_EQ(focusName(), QStringLiteral("TxtU"));
    EXPECT_EQ(child<QAbstractButton>(dialog, QStringLiteral("Command3"))->toolTip(),
              QStringLiteral("Typ SZUe54b, Pn=2.2kW, Nn=1400 obr/min, Un=220/380, In=8/4.6A, p=2"));
    EXPECT_NE(child(dialog, QStringLiteral("picLogo")), nullptr);

    // The tab bar's index starts at 0, while clickTab and the tab keys count from 1.
    auto *tabs = child<QTabBar>(dialog, QStringLiteral("TabStrip1"));
    const QStringList captions{QStringLiteral("Dane silnika"), QStringLiteral("Parametr"),
                               QStringLiteral("1. U = Variab"), QStringLiteral("2. U = Variab; f = Variab"),
                               QStringLiteral("3. f = Variab"), QStringLiteral("4. R2 = Variab")};
    ASSERT_EQ(tabs->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(tabs->tabToolTip(0), QStringLiteral("Parametry schematu zastępczego silnika"));
}

// Each box is found through the label whose buddy it is, so the label both names the box and leads
// to it.
TEST_F(FrmDaneTest, EveryFieldIsNamedByItsLabel)
{
    FrmDane *dialog = openDialog();
    const struct {
        const char *box;
        const char *label;
    } cases[] = {
        {"TxtU", "Napięcie zasilania międzyprzewodowe   U = "},
        {"Txtp", "Liczba par biegunów   p = "},
        {"TxtR1", "Rezystancje stojana   R1 = "},
        {"TxtdPmo", "Straty mechaniczne na biegu jałowym (dla 50 Hz)   dPmo = "},
        {"TxtUwagi", "Uwagi:"},
        {"Text11", "Napięcie U od "},
        {"Text5", "do"},
        {"Text7", "U / f = "},
        {"Text1", "Częstotliwość od "},
        {"Text10", "z krokiem "},
    };
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    for (const auto &c : cases) {
        QWidget *box = dialog->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr) << c.box;
        const QLabel *buddyLabel = nullptr;
        // If several labels had the same buddy, the last one found would be checked.
        for (QLabel *label : labels) {
            if (label->buddy() == box)
                buddyLabel = label;
        }
        ASSERT_NE(buddyLabel, nullptr) << c.box;
        EXPECT_EQ(buddyLabel->text(), QString::fromUtf8(c.label)) << c.box;
        // The label's text fits its place.
        EXPECT_LE(QFontMetrics(buddyLabel->font()).horizontalAdvance(buddyLabel->text()), buddyLabel->width()) << c.box;
    }
}

// clickTab counts from 1. Exactly one frame is visible after each click, and on a range tab the
// focus goes to that range's first box.
TEST_F(FrmDaneTest, TabsShowTheirFrameAndFocusTheirFirstBox)
{
    FrmDane *dialog = openDialog();
    const struct {
        int tab;
        const char *key;
        const char *frame;
        const char *focus;
    } cases[] = {
        {3, "1", "FrU", "Text11"}, {4, "2", "FrUf", "Text4"}, {5, "3", "Frf", "Text1"},
        {6, "4", "FrR", "Text8"},  {2, "P", "FrParam", nullptr}, {1, "D", "FrDane", "TxtU"},
    };
    for (const auto &c : cases) {
        clickTab(dialog, c.tab);
        EXPECT_EQ(dialog->lastTabKey(), QString::fromLatin1(c.key));
        int visible = 0;
        for (const char *frame : {"FrDane", "FrParam", "FrU", "FrUf", "Frf", "FrR"})
            visible += child(dialog, QString::fromLatin1(frame))->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 1) << c.frame;
        EXPECT_TRUE(child(dialog, QString::fromLatin1(c.frame))->isVisible()) << c.frame;
        if (c.focus) {
            EXPECT_EQ(focusName(), QString::fromLatin1(c.focus)) << c.frame;
        }
    }
    // Clicking the tab shown already does nothing: the focus stays where it is.
    child(dialog, QStringLiteral("TxtR1"))->setFocus();
    clickTab(dialog, 1);
    EXPECT_EQ(focusName(), QStringLiteral("TxtR1"));
}

// Return moves the focus down the motor boxes in their order. TxtUwagi is a multi-line box, so
// Return there stays in it.
TEST_F(FrmDaneTest, EnterWalksDownTheMotorColumn)
{
    FrmDane *dialog = openDialog();
    const QStringList column{QStringLiteral("TxtU"),   QStringLiteral("Txtf"),  QStringLiteral("Txtp"),
                             QStringLiteral("TxtR1"),  QStringLiteral("txtX1"), QStringLiteral("TxtR2"),
                             QStringLiteral("TxtX2"),  QStringLiteral("TxtRfe"), QStringLiteral("TxtXo"),
                             QStringLiteral("TxtdPmo"), QStringLiteral("TxtUwagi")};
    // The walk starts from the first box, and each Return is sent to whatever widget has the focus
    // at that moment.
    child(dialog, column.first())->setFocus();
    for (int i = 1; i < column.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusName(), column[i]);
    }
    // In the notes Enter starts a new line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("TxtUwagi"));
    // The Return typed into the notes is kept as a single line break.
    EXPECT_EQ(child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"))->toPlainText(), QStringLiteral("\n"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FrmDaneTest, EnterInTheLastRangeBoxDoesOnlyWhatAnEnabledOkDoes)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    // Tab 5 is the frequency range, and Command7 fills its example.
    clickTab(dialog, 5);
    click(dialog, QStringLiteral("Command7"));
    pressEnter(dialog, QStringLiteral("Text1"));
    EXPECT_EQ(focusName(), QStringLiteral("Text2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), QStringLiteral("Text3"));
    // A precondition for what follows: at this point no scenario is chosen yet.
    ASSERT_FALSE(child<QAbstractButton>(dialog, QStringLiteral("Command1"))->isEnabled());

    // No scenario chosen yet: "OK" is disabled, so Enter does nothing at all.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(model.DataEntered);
    EXPECT_EQ(model.CurveCount, 0);
    EXPECT_TRUE(model.ScenarioLabel.isEmpty());
    EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmDane")), dialog);

    // With the scenario chosen Enter runs "OK": the family 30, 40, 50 Hz.
    clickTab(dialog, 2);
    // Opt1 is the option of tab 5's scenario, which the label "f = Var" and the marking of tab 5
    // in a later test confirm.
    click(dialog, QStringLiteral("Opt1"));
    clickTab(dialog, 5);
    // Enter in the last range box runs "OK". The example range 30..50 Hz in steps of 10 gives
    // three curves.
    pressEnter(dialog, QStringLiteral("Text3"));
    EXPECT_TRUE(model.DataEntered);
    EXPECT_EQ(model.ScenarioLabel, QStringLiteral("f = Var"));
    ASSERT_EQ(model.CurveCount, 3);
    // FamilyValues counts from 1, so index 3 is the last curve, at 50 Hz.
    EXPECT_EQ(model.FamilyValues[3], 50.0f);
    // The chooser appears only after the computation, through the event loop, so the test waits
    // for it instead of looking at once.
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
}

// WCAG contrast ratio of two colours, 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: each channel is linearised, then weighted 0.2126, 0.7152 and 0.0722. For
    // black on white this gives (1 + 0.05)/(0 + 0.05) = 21.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FrmDaneTest, TabCaptionsReadAsTheRestOfTheDialogAndTheMarkStandsOut)
{
    FrmDane *dialog = openDialog();
    auto *bar = child<QTabBar>(dialog, QStringLiteral("TabStrip1"));
    ASSERT_NE(bar, nullptr);
    // Font sizes are compared exactly, since equal fonts give equal numbers.
    EXPECT_EQ(bar->font().pointSizeF(), child<QLineEdit>(dialog, QStringLiteral("TxtU"))->font().pointSizeF());
    EXPECT_EQ(bar->font().pointSizeF(), child<QAbstractButton>(dialog, QStringLiteral("Command1"))->font().pointSizeF());
    clickTab(dialog, 2);
    // Each option in turn marks its tab. The loop ends with UVaried, whose mark is checked below.
    for (int16_t kind : {FVaried, UfVaried, R2Varied, UVaried}) {
        click(dialog, QStringLiteral("Opt%1").arg(kind));
        const QFontMetrics metrics(bar->font());
        // Every caption whole, the marked one with its sign, within the strip.
        for (int i = 0; i < bar->count(); ++i)
            EXPECT_GE(bar->tabRect(i).width(), metrics.horizontalAdvance(bar->tabText(i))) << i;
        EXPECT_LE(bar->tabRect(bar->count() - 1).right(), bar->width()) << kind;
    }
    // The mark of the scenario chosen last (UVaried, tab 3) reads clearly on
    // the tab, selected or not.
    const QColor mark = bar->tabTextColor(2);
    ASSERT_TRUE(mark.isValid());
    // 4.5 is the WCAG minimum contrast for normal text. The mark is checked against both grounds,
    // since a tab may be drawn on either.
    for (QPalette::ColorRole ground : {QPalette::Window, QPalette::Button})
        EXPECT_GE(contrast(mark, bar->palette().color(ground)), 4.5) << mark.name().toStdString();
    // An invalid colour means tab 4 keeps the default text colour, unmarked.
    EXPECT_FALSE(bar->tabTextColor(3).isValid());
}

// An option marks its own tab and enables "OK" at once. The model learns nothing until an accepted
// "OK", and a cancel forgets the choice.
TEST_F(FrmDaneTest, ChoosingAScenarioMarksOnlyItsTabAndIsForgottenOnCancel)
{
    FrmDane *dialog = openDialog();
    clickTab(dialog, 2);
    const struct {
        int16_t kind;
        int tab;
    } cases[] = {{FVaried, 5}, {R2Varied, 6}, {UVaried, 3}, {UfVaried, 4}};
    for (const auto &c : cases) {
        click(dialog, QStringLiteral("Opt%1").arg(c.kind));
        EXPECT_EQ(model.Scenario, NoScenario);  // only an accepted "OK" tells the model
        EXPECT_TRUE(child<QAbstractButton>(dialog, QStringLiteral("Command1"))->isEnabled());
        // Clicking an option leaves the parameter tab shown.
        EXPECT_EQ(dialog->lastTabKey(), QStringLiteral("P"));
        for (int tab = 1; tab <= 6; ++tab)
            EXPECT_EQ(dialog->isTabMarked(tab), tab == c.tab) << c.kind << " tab " << tab;
    }
    click(dialog, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
    EXPECT_EQ(model.Scenario, NoScenario);
    EXPECT_FALSE(model.DataEntered);
}

// Each case opens a fresh dialog with the example motor and range, then breaks one box. The
// check's message, the tab shown and the box focused are compared, and the dialog is cancelled
// before the next case.
TEST_F(FrmDaneTest, AFailedCheckShowsItsMessageSelectsItsTabAndFocusesItsBox)
{
    const struct {
        const char *box;
        const char *value;
        int16_t kind;
        const char *message;
        const char *title;
        int tab;
        const char *focus;
    } cases[] = {
        {"TxtR2", "0", UVaried, " Zmienna R2 musi zawierać się w przedziale (0 ; 100)", "Błąd danych", 1, "TxtR2"},
        {"Txtp", "x", UVaried, " Zmienna p musi być typu numerycznego.", "Błąd danych", 1, "Txtp"},
        {"TxtRfe", "0", UVaried, " Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)", "Błąd danych", 1,
         "TxtRfe"},
        {"Text2", "20", FVaried, " Częstotliwość f1 musi być większa od zera.", "Błąd danych.", 5, "Text1"},
        {"Text5", "100", UfVaried, " Błędnie wprowadzono granice przedziałów (U1 < U2).", "Błąd danych.", 4, "Text4"},
        {"Text10", "0", R2Varied, " Krok R musi być większy od zera.", "Błąd danych.", 6, "Text10"},
        {"Text13", "10", UVaried, " Wprowadzono zbyt mały krok U.\n Maksymalnie może być przedstawionych 10 przebiegów.",
         "Błąd danych", 3, "Text13"},
        {"Txtp", "0.5", UVaried, " Zmienna p musi zawierać się w przedziale (0.5 ; 8)", "Błąd danych", 1, "Txtp"},
        {"Text11", "-400", UVaried, " Napięcie U1 musi być większe od zera.", "Błąd danych.", 3, "Text11"},
    };
    for (const auto &c : cases) {
        // The calls are cleared so that messages()[0] is this case's message.
        prompts.calls.clear();
        FrmDane *dialog = openDialog();
        click(dialog, QStringLiteral("Command3"));
        clickTab(dialog, 2);
        click(dialog, QStringLiteral("Opt%1").arg(c.kind));
        dialog->fillExampleRange(c.kind);
        // For the Text2 case Text1 is set to 0 first. The check then objects to f1 and focuses
        // Text1, although Text2 is the box typed into.
        if (QString::fromLatin1(c.box) == QLatin1String("Text2"))
            type(dialog, QStringLiteral("Text1"), QStringLiteral("0"));
        type(dialog, QString::fromLatin1(c.box), QString::fromLatin1(c.value));
        click(dialog, QStringLiteral("Command1"));

        ASSERT_EQ(messages().size(), 1u) << c.box;
        EXPECT_EQ(messages()[0].icon, Icon::Error);
        EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.message)) << c.box;
        EXPECT_EQ(messages()[0].title, QString::fromUtf8(c.title)) << c.box;
        EXPECT_TRUE(dialog->isVisible()) << c.box;
        // Tab 2 never occurs in the cases, so the last choice of frame covers only tab 6.
        EXPECT_TRUE(child(dialog, QString::fromLatin1(c.tab == 1   ? "FrDane"
                                                      : c.tab == 3 ? "FrU"
                                                      : c.tab == 4 ? "FrUf"
                                                      : c.tab == 5 ? "Frf"
                                                                   : "FrR"))
                        ->isVisible())
            << c.box;
        EXPECT_EQ(focusName(), QString::fromLatin1(c.focus)) << c.box;
        EXPECT_FALSE(model.DataEntered) << c.box;
        click(dialog, QStringLiteral("Command2"));
        settle();
    }
}

// With a Polish locale, decimals are shown with a comma, in the example motor and in the example
// ranges alike.
TEST_F(FrmDaneTest, ExampleDataAndClearingFollowTheLocale)
{
    session.locale = QLocale(QLocale::Polish, QLocale::Poland);
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU")), QStringLiteral("380"));
    EXPECT_EQ(text(dialog, QStringLiteral("txtX1")), QStringLiteral("27,42"));
    EXPECT_EQ(text(dialog, QStringLiteral("TxtR1")), QStringLiteral("2,3"));
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"))->toPlainText().startsWith(
        QStringLiteral("Typ SZUe54b")));
    // Tab 4 is the U/f range, and Command8 fills its example, including the ratio.
    dialog->selectTab(4);
    click(dialog, QStringLiteral("Command8"));
    EXPECT_EQ(text(dialog, QStringLiteral("Text7")), QStringLiteral("7,6"));

    // Ctrl+C in a text box clears the motor fields instead of copying.
    dialog->selectTab(1);
    child(dialog, QStringLiteral("TxtR2"))->setFocus();
    // Ctrl+C is the shortcut of the clearing menu item, so in a text box it clears the motor
    // fields. The range boxes keep their texts.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    for (const char *box : {"TxtU", "txtX1", "TxtdPmo"})
        EXPECT_TRUE(text(dialog, QString::fromLatin1(box)).isEmpty()) << box;
    EXPECT_TRUE(child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"))->toPlainText().isEmpty());
    EXPECT_EQ(text(dialog, QStringLiteral("Text4")), QStringLiteral("220"));
    EXPECT_EQ(focusName(), QStringLiteral("TxtU"));

    // The menu item "Przykład" fills the motor again.
    for (QAction *action : dialog->findChildren<QAction *>(QStringLiteral("mnuPrzyklad")))
        action->trigger();
    EXPECT_EQ(text(dialog, QStringLiteral("TxtRfe")), QStringLiteral("1000"));
}

// Clearing can be undone by a single Ctrl+Z, restoring every motor box and the notes at once. Once
// anything is typed after the clearing, that chance is gone.
TEST_F(FrmDaneTest, OneCtrlZBringsBackEverythingClearingEmptied)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    auto *notes = child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"));
    notes->setPlainText(QStringLiteral("silnik z laboratorium\nstanowisko 3"));
    type(dialog, QStringLiteral("TxtR2"), QStringLiteral("2,5"));
    const MotorFieldTexts before = dialog->fieldTexts().motor;
    const auto motorTexts = [](const MotorFieldTexts &m) {
        return QStringList{m.U, m.f, m.p, m.R1, m.L1, m.R2, m.L2, m.Rfe, m.Lmi, m.dPmo, m.Uwagi};
    };
    // A precondition: with no motor text empty beforehand, "all empty" after clearing shows the
    // clearing itself.
    ASSERT_FALSE(motorTexts(before).contains(QString()));

    // Ctrl+C, typed where a user expects "copy", then Ctrl+Z once; from a
    // text box, and from the notes.
    for (const char *from : {"TxtR1", "TxtUwagi"}) {
        child(dialog, QString::fromLatin1(from))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        for (const QString &cleared : motorTexts(dialog->fieldTexts().motor))
            ASSERT_TRUE(cleared.isEmpty()) << from;
        // Clearing moves the focus to TxtU, so the box is focused again before Ctrl+Z is sent from
        // it.
        child(dialog, QString::fromLatin1(from))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(motorTexts(dialog->fieldTexts().motor), motorTexts(before)) << from;
    }

    // Once a field is typed into after clearing, Ctrl+Z undoes that typing
    // in its box and nothing else.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(focusName(), QStringLiteral("TxtU"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("400"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(text(dialog, QStringLiteral("TxtU")).isEmpty());
    EXPECT_TRUE(text(dialog, QStringLiteral("TxtR1")).isEmpty());
    EXPECT_TRUE(notes->toPlainText().isEmpty());
    // Nothing from the clearing is left to restore.
    EXPECT_FALSE(dialog->undoClearing());
}

// After an accepted run, the dialog reopens with the boxes as they were accepted and the chosen
// scenario. A range never accepted stays empty, and opening changes nothing in the model.
TEST_F(FrmDaneTest, ReopeningAfterARunShowsTheEnteredDataAndScenario)
{
    FrmDane *dialog = openDialog();
    fillExample(dialog, UVaried, "Command9");
    // TxtU is typed as 400, yet the model's U ends at 380, as the voltage comes from the range and
    // not from this box.
    type(dialog, QStringLiteral("TxtU"), QStringLiteral("400"));
    click(dialog, QStringLiteral("Command1"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);  // the last curve's voltage
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command2"));
    settle();

    FrmDane *again = openDialog();
    EXPECT_EQ(text(again, QStringLiteral("TxtU")), QStringLiteral("400"));
    // The fixture's locale writes the decimal point.
    EXPECT_EQ(text(again, QStringLiteral("txtX1")), QStringLiteral("27.42"));
    EXPECT_EQ(text(again, QStringLiteral("Text11")), QStringLiteral("220"));
    EXPECT_EQ(text(again, QStringLiteral("Text13")), QStringLiteral("40"));
    EXPECT_TRUE(text(again, QStringLiteral("Text1")).isEmpty());  // never accepted
    // UVaried is Opt4 among the options, and its range is on tab 3.
    EXPECT_TRUE(child<QRadioButton>(again, QStringLiteral("Opt4"))->isChecked());
    EXPECT_TRUE(child<QAbstractButton>(again, QStringLiteral("Command1"))->isEnabled());
    EXPECT_TRUE(again->isTabMarked(3));
    EXPECT_EQ(again->lastTabKey(), QStringLiteral("D"));
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);  // opening the dialog changes nothing
}

// 30..70 Hz in steps of 10 gives 30, 40, 50, 60 and 70: 5 curves. The part above 50 Hz brings an
// information message, not an error.
TEST_F(FrmDaneTest, AFrequencyAboveNominalIsNotedAndTheRunStillStarts)
{
    FrmDane *dialog = openDialog();
    fillExample(dialog, FVaried, nullptr);
    type(dialog, QStringLiteral("Text1"), QStringLiteral("30"));
    type(dialog, QStringLiteral("Text2"), QStringLiteral("70"));
    type(dialog, QStringLiteral("Text3"), QStringLiteral("10"));
    click(dialog, QStringLiteral("Command1"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Information);
    EXPECT_EQ(messages()[0].title, QStringLiteral("Informacja"));
    EXPECT_EQ(messages()[0].text,
              QStringLiteral(" Regulacja f = var realizowana jest z reguły tylko \"w dół\".\n\n Dla częstotliwości "
                             "większej od 50 Hz znaczący wpływ na kształt charakterystyki\n będą miały straty "
                             "wentylatorowe (proporcjonalne do trzeciej potęgi prędkości)."));
    EXPECT_EQ(model.CurveCount, 5);
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
}

// FrmDane::open with no parent gives a dialog no main window follows. "OK" then only emits
// dataAccepted and closes; no progress window or chooser follows.
TEST_F(FrmDaneTest, OkOnlySaysTheDataWereAcceptedAndOpensNothingItself)
{
    // A dialog no main window follows: nothing comes after it.
    FrmDane *dialog = FrmDane::open(session, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    fillExample(dialog, UVaried, "Command9");
    QSignalSpy accepted(dialog, &FrmDane::dataAccepted);
    click(dialog, QStringLiteral("Command1"));
    settle();
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_TRUE(model.DataEntered);
    EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmObl")), nullptr);
    EXPECT_EQ(window(QStringLiteral("FrmTypCh")), nullptr);
}

TEST_F(FrmDaneTest, BeforeAScenarioIsChosenTheRangeTabsSayWhereToChooseIt)
{
    // The hint text is compared exactly, including its Polish quotation marks.
    const QString hint = QStringLiteral("Najpierw wybierz na karcie „Parametr”, która wielkość ma się zmieniać.");
    FrmDane *dialog = openDialog();
    auto *ok = child<QAbstractButton>(dialog, QStringLiteral("Command1"));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ok->toolTip(), hint);
    // Several labels share this objectName. Only the visible ones count, and one visible label is
    // expected on each range tab.
    const auto hintsShown = [dialog] {
        QList<QLabel *> shown;
        for (QLabel *label : dialog->findChildren<QLabel *>(QStringLiteral("LabelWybierzParametr")))
            if (label->isVisible())
                shown << label;
        return shown;
    };
    for (int tab = 3; tab <= 6; ++tab) {
        clickTab(dialog, tab);
        const QList<QLabel *> shown = hintsShown();
        ASSERT_EQ(shown.size(), 1) << tab;
        EXPECT_EQ(shown[0]->text(), hint);
        // Grey, as a line that only explains, yet readable: the theme's
        // placeholder colour, clearly apart from the background, and whole.
        EXPECT_EQ(shown[0]->foregroundRole(), QPalette::PlaceholderText);
        const QPalette palette = shown[0]->palette();
        const QColor ink = palette.color(QPalette::Active, QPalette::PlaceholderText);
        const QColor ground = palette.color(QPalette::Active, shown[0]->backgroundRole());
        const auto luminance = [](const QColor &c) {
            const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        // The placeholder colour may be translucent. What the eye sees is that colour blended over
        // the ground, channel by channel: α·ink + (1 − α)·ground. For example, α = 0.5 black over
        // white gives mid grey.
        const double alpha = ink.alphaF();
        const QColor seen = QColor::fromRgbF(float(alpha * ink.redF() + (1 - alpha) * ground.redF()),
                                             float(alpha * ink.greenF() + (1 - alpha) * ground.greenF()),
                                             float(alpha * ink.blueF() + (1 - alpha) * ground.blueF()));
        const double a = luminance(seen), b = luminance(ground);
        // 3.0 is asked of this explanatory line, less than the 4.5 asked of the tab mark.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0);
        // The hint must differ from the normal text colour, or it would not read as grey.
        EXPECT_NE(seen.rgb(), palette.color(QPalette::Active, QPalette::WindowText).rgb());
        expectShownWhole(shown[0]);
    }
    clickTab(dialog, 2);
    click(dialog, QStringLiteral("Opt1"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(ok->toolTip().isEmpty());
    for (int tab = 3; tab <= 6; ++tab) {
        clickTab(dialog, tab);
        EXPECT_TRUE(hintsShown().isEmpty()) << tab;
    }
}

// Return presses the button that holds the focus. Ctrl+Tab and Ctrl+PageDown go forward through
// the tabs, and Ctrl+Shift+Backtab and Ctrl+PageUp go back, wrapping at both ends.
TEST_F(FrmDaneTest, ReturnPressesTheFocusedButtonAndCtrlKeysSwitchTabs)
{
    FrmDane *dialog = openDialog();
    const auto pressOn = [dialog](const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *w = dialog->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        w->setFocus();
        QTest::keyClick(w, key, modifiers);
    };
    pressOn("Command3", Qt::Key_Return);
    EXPECT_EQ(text(dialog, QStringLiteral("TxtU")), QStringLiteral("380"));

    // From each place in the strip, forward and back, round the ends.
    const struct {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {1, Qt::Key_Tab, Qt::ControlModifier, 2},
        {2, Qt::Key_PageDown, Qt::ControlModifier, 3},
        {6, Qt::Key_Tab, Qt::ControlModifier, 1},
        {3, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 2},
        {5, Qt::Key_PageUp, Qt::ControlModifier, 4},
        {1, Qt::Key_PageUp, Qt::ControlModifier, 6},
    };
    const char *frames[] = {"FrDane", "FrParam", "FrU", "FrUf", "Frf", "FrR"};
    for (const auto &c : cases) {
        // selectTab moves the focus into the shown tab, which the ASSERT below relies on.
        dialog->selectTab(c.from);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, c.key, c.modifiers);
        // The frame names are listed from tab 1, so tab `to` is frames[to − 1] and the bar's index
        // to − 1.
        EXPECT_TRUE(child(dialog, QString::fromLatin1(frames[c.to - 1]))->isVisible()) << c.from << " -> " << c.to;
        EXPECT_EQ(child<QTabBar>(dialog, QStringLiteral("TabStrip1"))->currentIndex(), c.to - 1);
    }

    // Return on an option chooses it, on a range's example button fills it,
    // on "OK" accepts.
    dialog->selectTab(2);
    // Return on an option checks it, which marks its tab (5) at once.
    pressOn("Opt1", Qt::Key_Return);
    EXPECT_TRUE(child<QRadioButton>(dialog, QStringLiteral("Opt1"))->isChecked());
    EXPECT_TRUE(dialog->isTabMarked(5));
    dialog->selectTab(5);
    pressOn("Command7", Qt::Key_Return);
    EXPECT_EQ(text(dialog, QStringLiteral("Text2")), QStringLiteral("50"));
    pressOn("Command1", Qt::Key_Return);
    EXPECT_TRUE(model.DataEntered);
    EXPECT_EQ(model.CurveCount, 3);
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command2"));
    settle();

    // Return on "Anuluj" closes the dialog and keeps the model.
    FrmDane *again = openDialog();
    type(again, QStringLiteral("TxtR1"), QStringLiteral("5"));
    QWidget *cancel = child(again, QStringLiteral("Command2"));
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmDane")), nullptr);
    EXPECT_FLOAT_EQ(model.motor.R1, 2.3f);
}

// `path` places every file in the fixture's scratch folder. In `trigger` an ASSERT returns only
// from the helper, so a missing action fails the test while the rest of the test still runs.
class FrmDaneFileTest : public FrmDaneTest {
protected:
    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
    void trigger(QWidget *dialog, const char *name)
    {
        auto *action = dialog->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
};

// The file holds what the boxes say, even a value "OK" refuses. Replacing a file asks first.
// Loading fills the boxes back, and the refusal comes only with "OK".
TEST_F(FrmDaneFileTest, SavesLoadsAndAsksBeforeReplacing)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    type(dialog, QStringLiteral("TxtRfe"), QStringLiteral("0"));  // saving accepts Rfe = 0
    // Each queued name answers the next file dialog, in order.
    prompts.fileNames.push_back(path("silnik.ch1"));
    trigger(dialog, "mnuZapisz");
    const auto saves = prompts.callsOf(PromptCall::Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].title, QStringLiteral("Zapisz jako..."));
    EXPECT_EQ(saves[0].text, QStringLiteral("Plik danych (*.ch1)"));
    EXPECT_EQ(saves[0].folder, model.WorkFolder);
    QFile saved(path("silnik.ch1"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    saved.close();
    // The saved file always has this fixed size; the next test checks the same for each file name.
    ASSERT_EQ(bytes.size(), 340);
    EXPECT_EQ(bytes.left(2), QByteArray("\x2c\x00", 2));

    // Replacing: "no" keeps the file, "yes" writes the new data.
    type(dialog, QStringLiteral("TxtU"), QStringLiteral("500"));
    prompts.fileNames.push_back(path("silnik.ch1"));
    // The queued "no" answers the question about replacing the existing file.
    prompts.answers.push_back(Answer::No);
    trigger(dialog, "mnuZapisz");
    ASSERT_NE(prompts.lastMessage(), nullptr);
    EXPECT_EQ(prompts.lastMessage()->icon, Icon::Question);
    EXPECT_EQ(prompts.lastMessage()->title, QStringLiteral(" Pytanie."));
    // The question names the absolute path and separates its two sentences with "\r".
    EXPECT_EQ(prompts.lastMessage()->text,
              QStringLiteral(" Plik ") + QFileInfo(path("silnik.ch1")).absoluteFilePath()
                  + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), bytes);
    saved.close();

    // Loading fills the fields back; "OK" then refuses the Rfe the file holds.
    click(dialog, QStringLiteral("Command2"));
    settle();
    FrmDane *other = openDialog();
    prompts.fileNames.push_back(path("silnik.ch1"));
    trigger(other, "mnuOtworz");
    EXPECT_EQ(prompts.callsOf(PromptCall::Kind::OpenFile).back().title, QStringLiteral("Otwórz"));
    EXPECT_EQ(text(other, QStringLiteral("TxtU")), QStringLiteral("380"));
    EXPECT_EQ(text(other, QStringLiteral("TxtRfe")), QStringLiteral("0"));
    EXPECT_EQ(child<QPlainTextEdit>(other, QStringLiteral("TxtUwagi"))->toPlainText(),
              exampleMotorFields(session.locale).Uwagi);
    clickTab(other, 2);
    click(other, QStringLiteral("Opt4"));
    other->fillExampleRange(UVaried);
    click(other, QStringLiteral("Command1"));
    // The Rfe of 0 that was saved and loaded is refused now, with the motor check's own message.
    EXPECT_EQ(prompts.lastMessage()->text, QStringLiteral(" Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)"));
    EXPECT_FALSE(model.DataEntered);
}

// A name without an extension, or one ending in a bare dot, gets ".ch1". A name with its own
// extension is kept. A dot in a folder name is not taken for an extension.
TEST_F(FrmDaneFileTest, ANameWithoutExtensionIsSavedWithTheDialogsOne)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    const struct {
        const char *typed;
        const char *written;
    } cases[] = {
        {"silnik1", "silnik1.ch1"},
        {"silnik2.", "silnik2.ch1"},
        {"silnik3.dat", "silnik3.dat"},  // an extension of its own is kept
        {"wersja.2/silnik4", "wersja.2/silnik4.ch1"},  // a dot in the folder is not an extension
    };
    // The folder with a dot in its name must exist before the loop saves into it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("wersja.2")));
    for (const auto &c : cases) {
        prompts.fileNames.push_back(path(c.typed));
        trigger(dialog, "mnuZapisz");
        EXPECT_EQ(QFileInfo(path(c.written)).size(), 340) << c.typed;
        // When the written name differs from the typed one, no file exists under the typed name.
        if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written)) {
            EXPECT_FALSE(QFileInfo::exists(path(c.typed))) << c.typed;
        }
    }
    // Each save went to a new name, so no replace question was asked and no error shown.
    EXPECT_TRUE(messages().empty());

    // The question names the file that would be replaced, and "no" keeps it.
    QFile older(path("silnik1.ch1"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    const QByteArray before = older.readAll();
    older.close();
    type(dialog, QStringLiteral("TxtU"), QStringLiteral("500"));
    // Typed without the extension, the name still leads to the question about silnik1.ch1, and
    // "no" keeps that file.
    prompts.fileNames.push_back(path("silnik1"));
    prompts.answers.push_back(Answer::No);
    trigger(dialog, "mnuZapisz");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QStringLiteral(" Plik ") + QFileInfo(path("silnik1.ch1")).absoluteFilePath()
                                      + QStringLiteral(" już istnieje.\r Czy zamienić istniejący plik?"));
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), before);
    EXPECT_FALSE(QFileInfo::exists(path("silnik1")));
}

// The notes are held in 300 bytes of the file, and each line break costs two of them. A note the
// box accepted must come back whole after saving and opening.
TEST_F(FrmDaneFileTest, ANoteTheBoxAcceptsComesBackWholeAfterSaveAndOpen)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    auto *notes = child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"));
    ASSERT_NE(notes, nullptr);
    const struct {
        const char *file;
        int lines;       // typed lines, each ended by Enter but the last
        int lineLength;  // characters typed on each line
        bool full;       // more typed than fits: the box stops at a full record
    } cases[] = {
        {"pelna.ch1", 4, 80, true},
        {"krotka.ch1", 3, 20, false},
    };
    for (const auto &c : cases) {
        notes->clear();
        notes->setFocus();
        for (int line = 0; line < c.lines; ++line) {
            if (line > 0)
                QTest::keyClick(notes, Qt::Key_Return);
            // Each line is typed in its own letter ('a', 'b', ...), so a line cut or moved would
            // show.
            QTest::keyClicks(notes, QString(c.lineLength, QChar(u'a' + line)));
        }
        const QString accepted = notes->toPlainText();
        // accepted.size() already counts each '\n' once, so adding `breaks` counts every break as
        // two bytes.
        const int breaks = int(accepted.count(u'\n'));
        // Each line break takes two bytes of the file's 300.
        EXPECT_EQ(accepted.size() + breaks, c.full ? 300 : c.lines * c.lineLength + 2 * breaks) << c.file;
        EXPECT_EQ(breaks, c.lines - 1) << c.file;

        prompts.fileNames.push_back(path(c.file));
        trigger(dialog, "mnuZapisz");
        // The notes are cleared between saving and opening, so whatever text comes back was loaded
        // from the file.
        trigger(dialog, "mnuWyczysc");
        ASSERT_TRUE(notes->toPlainText().isEmpty());
        prompts.fileNames.push_back(path(c.file));
        trigger(dialog, "mnuOtworz");
        EXPECT_TRUE(messages().empty()) << c.file;
        const QString loaded = notes->toPlainText();
        EXPECT_EQ(loaded.left(accepted.size()), accepted) << c.file;
        // Anything after the accepted text must be whitespace only, such as padding of the fixed
        // record.
        EXPECT_EQ(loaded.mid(accepted.size()).trimmed(), QString()) << c.file;
    }
}

// A file of the wrong size and a file that does not exist both get the same format message and
// leave the boxes untouched. A failed save is reported, and a cancelled file dialog does nothing.
TEST_F(FrmDaneFileTest, ForeignFilesAndFailedWritesAreReported)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    QFile foreign(path("obcy.ch1"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // 400 bytes of 'x': not the size of a data file.
    foreign.write(QByteArray(400, 'x'));
    foreign.close();
    type(dialog, QStringLiteral("TxtU"), QStringLiteral("123"));
    for (const char *name : {"obcy.ch1", "brak.ch1"}) {
        prompts.fileNames.push_back(path(name));
        trigger(dialog, "mnuOtworz");
        ASSERT_NE(prompts.lastMessage(), nullptr);
        EXPECT_EQ(prompts.lastMessage()->text, QStringLiteral(" Niewłaściwy format pliku!")) << name;
        EXPECT_EQ(prompts.lastMessage()->title, QStringLiteral(" Błąd pliku.")) << name;
        EXPECT_EQ(text(dialog, QStringLiteral("TxtU")), QStringLiteral("123")) << name;
    }
    // Trying to open a missing file does not create it.
    EXPECT_FALSE(QFileInfo::exists(path("brak.ch1")));

    // A folder that cannot be written into: the failure is said, in Polish.
    prompts.calls.clear();
    // The subfolder does not exist, so the save fails and the error is shown in Polish.
    prompts.fileNames.push_back(path("nie_ma_folderu/silnik.ch1"));
    trigger(dialog, "mnuZapisz");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_EQ(messages()[0].title, QStringLiteral(" Błąd zapisu pliku."));
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Nie można zapisać pliku: ")));

    // Cancelling the file dialog does nothing at all.
    prompts.calls.clear();
    // An empty name is how a cancelled file dialog answers.
    prompts.fileNames.push_back(QString());
    trigger(dialog, "mnuZapisz");
    prompts.fileNames.push_back(QString());
    trigger(dialog, "mnuOtworz");
    EXPECT_TRUE(messages().empty());
}

// Notes loaded from a file can be extended by typing. A character the file cannot hold is named
// before any file dialog opens, and the existing file stays as it was.
TEST_F(FrmDaneFileTest, OpenedNotesCanBeAddedToAndForeignCharactersAreNamedBeforeSaving)
{
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    auto *notes = child<QPlainTextEdit>(dialog, QStringLiteral("TxtUwagi"));
    notes->setPlainText(QStringLiteral("Pomiar 1"));
    prompts.fileNames.push_back(path("pomiar.ch1"));
    trigger(dialog, "mnuZapisz");
    trigger(dialog, "mnuWyczysc");
    prompts.fileNames.push_back(path("pomiar.ch1"));
    trigger(dialog, "mnuOtworz");
    ASSERT_EQ(notes->toPlainText(), QStringLiteral("Pomiar 1"));

    // What a student types after the notes is there.
    notes->setFocus();
    // The cursor is moved to the end, so the typing is appended after the loaded notes and not put
    // before them.
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, QStringLiteral(", stanowisko 3"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Pomiar 1, stanowisko 3"));

    // φ has no byte in the file: said, named, nothing written or asked.
    notes->insertPlainText(QStringLiteral(", kąt φ = 30°"));
    ASSERT_EQ(notes->toPlainText(), QStringLiteral("Pomiar 1, stanowisko 3, kąt φ = 30°"));
    // The file's bytes before the refused save, or empty if the file could not be read.
    const QByteArray before = [this] {
        QFile file(path("pomiar.ch1"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    prompts.calls.clear();
    // Another tab is shown first, so that the return to the motor tab and its notes can be seen.
    dialog->selectTab(2);
    prompts.fileNames.push_back(path("pomiar.ch1"));
    trigger(dialog, "mnuZapisz");
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].icon, Icon::Error);
    EXPECT_TRUE(messages()[0].text.startsWith(QStringLiteral(" Znaku φ w uwagach nie można zapisać w pliku danych.")))
        << messages()[0].text.toStdString();
    // The check comes before any file name is asked for: no save dialog was opened.
    EXPECT_TRUE(prompts.callsOf(PromptCall::Kind::SaveFile).empty());
    EXPECT_EQ(focusName(), QStringLiteral("TxtUwagi"));
    EXPECT_EQ(dialog->lastTabKey(), QStringLiteral("D"));
    QFile file(path("pomiar.ch1"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// The file menu's items, texts and shortcuts. Ctrl+O works from a text box and opens the file
// dialog.
TEST_F(FrmDaneFileTest, ShortcutsOfTheFileMenu)
{
    FrmDane *dialog = openDialog();
    const struct {
        const char *action;
        const char *text;
        QKeySequence key;
    } cases[] = {
        {"mnuOtworz", "Otwórz plik z danymi", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"mnuZapisz", "Zapisz plik z danymi", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"mnuWyczysc", "Wyczyść pola", QKeySequence(Qt::CTRL | Qt::Key_C)},
    };
    for (const auto &c : cases) {
        auto *action = dialog->findChild<QAction *>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(action->shortcut(), c.key);
    }
    child(dialog, QStringLiteral("TxtU"))->setFocus();
    // The queued empty name cancels the open dialog that Ctrl+O brings up.
    prompts.fileNames.push_back(QString());  // the dialog Ctrl+O opens is cancelled
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(prompts.callsOf(PromptCall::Kind::OpenFile).size(), 1u);
}

} // namespace
} // namespace velmora::testing

namespace velmora::testing {
namespace {

// For each source, an estimate typed into its dialog and computed shows the engine's figures.
// Accepting it fills the motor boxes and appends the estimate's origin to the notes, without
// touching the model. A single Ctrl+Z then restores everything.
TEST_F(FrmDaneTest, AnEstimateFillsTheMotorAndItsOriginAndOneCtrlZTakesItBack)
{
    for (const EstimateInput &in : {testsInput(), catalogueInput()}) {
        SCOPED_TRACE(in.button);
        // The expectation comes from the engine on the same text, not from numbers written into
        // the test.
        const estimate::Estimate expected = engineEstimate(in);
        FrmDane *dialog = openDialog();
        // The example motor comes first, so the notes have text for the origin to be appended to.
        click(dialog, QStringLiteral("Command3"));
        const MotorFieldTexts before = dialog->fieldTexts().motor;

        click(dialog, QString::fromLatin1(in.button));
        auto *estimateDialog = window<FrmSzacowanie>(QStringLiteral("FrmSzacowanie"));
        ASSERT_NE(estimateDialog, nullptr);
        typeInto(estimateDialog, in);
        // "OK" stays disabled until an estimate has been computed.
        EXPECT_FALSE(child<QPushButton>(estimateDialog, QStringLiteral("Command1"))->isEnabled());
        click(estimateDialog, QStringLiteral("CmdOblicz"));
        EXPECT_TRUE(messages().empty()) << (messages().empty() ? "" : messages().back().text.toStdString());

        // The table: every figure with its given and model value and error.
        QTableWidget *figures = estimateDialog->figuresTable();
        ASSERT_EQ(figures->rowCount(), int(expected.figures.size()));
        for (int r = 0; r < figures->rowCount(); ++r) {
            const estimate::Figure &f = expected.figures[size_t(r)];
            EXPECT_EQ(figures->item(r, 0)->text(), f.name);
            // Column 4 holds the error as the engine formats it for the session's locale.
            EXPECT_EQ(figures->item(r, 4)->text(), estimate::errorPercentText(f, session.locale));
        }
        click(estimateDialog, QStringLiteral("Command1"));
        settle();
        EXPECT_EQ(window(QStringLiteral("FrmSzacowanie")), nullptr);

        // The fields hold the circuit; the notes end with where it came from;
        // the model has seen nothing.
        const MotorFieldTexts filled = dialog->fieldTexts().motor;
        EXPECT_EQ(motorBoxes(withoutNotes(filled)),
                  motorBoxes(withoutNotes(motorFieldsFromModel(expected.motor, session.locale))));
        // The origin follows the old notes after a line break, cut to what the notes field can
        // hold.
        EXPECT_EQ(filled.Uwagi, notesThatFit(before.Uwagi + u'\n' + expected.origin));
        EXPECT_FALSE(model.DataEntered);

        // One Ctrl+Z brings every field and the notes back.
        child(dialog, QStringLiteral("TxtR2"))->setFocus();
        // Ctrl+Z is sent from a motor box, not the notes. The single undo restores the notes as
        // well.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(motorBoxes(dialog->fieldTexts().motor), motorBoxes(before));
        click(dialog, QStringLiteral("Command2"));
        settle();
    }
}

// The catalogue's rated speed goes with its circuit: to the session on an
// accepted "OK" (the characteristic points start with it), not before.
TEST_F(FrmDaneTest, ACatalogueEstimateAcceptedGivesTheSessionItsRatedSpeed)
{
    // The rated speed reaches the session only when the data dialog's "OK" is accepted.
    const EstimateInput in = catalogueInput();
    const estimate::Estimate expected = engineEstimate(in);
    ASSERT_TRUE(expected.ratedSpeed.has_value());
    FrmDane *dialog = openDialog();
    fillExample(dialog, UVaried, "Command9");
    click(dialog, QString::fromLatin1(in.button));
    auto *estimateDialog = window<FrmSzacowanie>(QStringLiteral("FrmSzacowanie"));
    ASSERT_NE(estimateDialog, nullptr);
    typeInto(estimateDialog, in);
    // compute() is called directly here and returns whether the estimate succeeded.
    ASSERT_TRUE(estimateDialog->compute());
    click(estimateDialog, QStringLiteral("Command1"));
    settle();
    // Accepting the estimate dialog alone leaves the session without a rated speed.
    EXPECT_FALSE(session.ratedSpeed.has_value());

    click(dialog, QStringLiteral("Command1"));
    ASSERT_TRUE(waitFor([] { return window(QStringLiteral("FrmTypCh")) != nullptr; }));
    // After "OK", the session has the catalogue's rated speed, and the model has the estimated
    // circuit.
    EXPECT_EQ(session.ratedSpeed, expected.ratedSpeed);
    EXPECT_FLOAT_EQ(model.motor.R2, expected.motor.R2);
    click(window(QStringLiteral("FrmTypCh")), QStringLiteral("Command2"));
    settle();
}

// Cancelling the estimate dialog, even after a successful computation, leaves the boxes unchanged
// and leaves nothing for Ctrl+Z to restore.
TEST_F(FrmDaneTest, CancellingAnEstimateChangesNothing)
{
    const EstimateInput in = catalogueInput();
    FrmDane *dialog = openDialog();
    click(dialog, QStringLiteral("Command3"));
    const MotorFieldTexts before = dialog->fieldTexts().motor;
    click(dialog, QString::fromLatin1(in.button));
    auto *estimateDialog = window<FrmSzacowanie>(QStringLiteral("FrmSzacowanie"));
    ASSERT_NE(estimateDialog, nullptr);
    typeInto(estimateDialog, in);
    click(estimateDialog, QStringLiteral("CmdOblicz"));
    ASSERT_TRUE(estimateDialog->result().has_value());
    click(estimateDialog, QStringLiteral("Command2"));
    settle();
    EXPECT_EQ(window(QStringLiteral("FrmSzacowanie")), nullptr);
    EXPECT_EQ(motorBoxes(dialog->fieldTexts().motor), motorBoxes(before));
    // No clearing or filling took place, so there is nothing to undo.
    EXPECT_FALSE(dialog->undoClearing());
}

// A good input file fills the estimate dialog's boxes, and a leading comment line is allowed. A
// damaged one is refused with the number of its faulty line, and the boxes stay as they were.
TEST_F(FrmDaneTest, AnEstimateInputFileFillsTheBoxesOrIsRefusedByItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const EstimateInput &in : {testsInput(), catalogueInput()}) {
        SCOPED_TRACE(in.button);
        const QString good = dir.filePath(QStringLiteral("dobry.txt"));
        const QString damaged = dir.filePath(QStringLiteral("uszkodzony.txt"));
        // The good file opens with a comment line, which the reader must skip.
        ASSERT_TRUE(common::records::writeFileAtomically(good, QByteArray("# z laboratorium\n") + fileText(in)).ok);
        // The damaged file has no comment line. Its appended line is therefore line values.size()
        // + 1, which the message must name.
        ASSERT_TRUE(common::records::writeFileAtomically(damaged, fileText(in) + "klasa = E\n").ok);

        FrmDane *dialog = openDialog();
        click(dialog, QString::fromLatin1(in.button));
        auto *estimateDialog = window<FrmSzacowanie>(QStringLiteral("FrmSzacowanie"));
        ASSERT_NE(estimateDialog, nullptr);
        prompts.fileNames.push_back(good);
        click(estimateDialog, QStringLiteral("CmdWczytaj"));
        EXPECT_TRUE(messages().empty());
        ASSERT_TRUE(estimateDialog->compute());
        // The loaded boxes lead to the same R2 as the engine computes from the same text.
        EXPECT_EQ(estimateDialog->result()->motor.R2, engineEstimate(in).motor.R2);

        // A damaged file says which line and leaves the boxes as they were.
        const QByteArray before = estimateDialog->inputText();
        prompts.fileNames.push_back(damaged);
        click(estimateDialog, QStringLiteral("CmdWczytaj"));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_TRUE(messages().back().text.startsWith(QStringLiteral("wiersz %1: ").arg(in.values.size() + 1)))
            << messages().back().text.toStdString();
        EXPECT_EQ(estimateDialog->inputText(), before);
        // The calls are cleared before the next source, so its messages() starts from zero.
        prompts.calls.clear();
        click(estimateDialog, QStringLiteral("Command2"));
        click(dialog, QStringLiteral("Command2"));
        settle();
    }
}

// A refused value typed into the boxes gives one error message that names the value without any
// "wiersz" line prefix. The focus goes to the value's box, and no result is kept, so "OK" stays
// disabled.
TEST_F(FrmDaneTest, ARefusedEstimateInputShowsItsMessageAndFocusesItsBox)
{
    const struct {
        EstimateInput in;
        const char *name;   // the value changed
        const char *text;   // what is typed instead
        // An empty `focus` means no box is checked, as for a value left out altogether.
        const char *focus;  // the box that takes the focus, empty for none
    } cases[] = {
        {catalogueInput(), "Pn", "abc", "TxtPn"},
        {catalogueInput(), "cosfi", "1.2", "Txtcosfi"},
        {testsInput(), "Rdc", "", ""},  // missing: no line, no box
        {testsInput(), "Iz", "-3", "TxtIz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EstimateInput in = c.in;
        // Only the named value is replaced. The names changed here each occur once in their input.
        for (auto &[name, value] : in.values)
            if (name == QLatin1String(c.name))
                value = QString::fromLatin1(c.text);
        FrmDane *dialog = openDialog();
        click(dialog, QString::fromLatin1(in.button));
        auto *estimateDialog = window<FrmSzacowanie>(QStringLiteral("FrmSzacowanie"));
        ASSERT_NE(estimateDialog, nullptr);
        typeInto(estimateDialog, in);
        prompts.calls.clear();
        click(estimateDialog, QStringLiteral("CmdOblicz"));
        ASSERT_EQ(messages().size(), 1u);
        const QString message = messages().back().text;
        EXPECT_TRUE(message.contains(QLatin1String(c.name))) << message.toStdString();
        // Typed input has no file lines, so the message must not begin with a line number.
        EXPECT_FALSE(message.startsWith(QStringLiteral("wiersz"))) << message.toStdString();
        EXPECT_EQ(messages().back().icon, Icon::Error);
        // An empty string means no focus check.
        if (*c.focus) {
            ASSERT_NE(estimateDialog->focusWidget(), nullptr);
            EXPECT_EQ(estimateDialog->focusWidget()->objectName().toStdString(), c.focus);
        }
        EXPECT_FALSE(estimateDialog->result().has_value());
        EXPECT_FALSE(child<QPushButton>(estimateDialog, QStringLiteral("Command1"))->isEnabled());
        click(estimateDialog, QStringLiteral("Command2"));
        click(dialog, QStringLiteral("Command2"));
        settle();
    }
}

} // namespace
} // namespace velmora::testing
