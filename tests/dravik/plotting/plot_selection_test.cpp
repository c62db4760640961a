// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_fixtures.h"

#include "dravik/plotting/plot_selection.h"

using namespace plotfix;
using namespace dravik;
using common::messages::MessageKind;

namespace {

// Each test gets a fresh temporary folder holding three files: two results files written from the
// same ten records that differ only in their headers, and one file of other bytes.
struct SelectionFiles : ::testing::Test {
    ResultsFolder folder;
    // Ten records 0.1 s apart, with Ia at 10 and Omega at k.
    std::vector<ResultsRecord> data = series(10, 0.1f, [](int k, float) { return Sample{0, 10, float(k)}; });
    // Both headers have non-zero first two values; the tests below treat this file as having
    // starting steps and the next one, where those values are zero, as having none.
    QString withSteps = folder.write("steps.ch", header1(2, 1), header2(0.8f, 1.6f), data);
    QString noSteps = folder.write("plain.ch", header1(2, 1), header2(0, 0), data);
    // Eight given bytes followed by 56 zeros, 64 bytes that the format check refuses.
    QString foreign = folder.writeBytes("foreign.ch", QByteArray::fromHex("0000a04200000000") + QByteArray(56, '\0'));
};

} // namespace

TEST(PlotSelectionStart, InitialValues)
{
    // The fields are first set away from their defaults, so the checks after the reset show that
    // it clears them.
    PlotSelection s;
    s.PlotKind = 4;
    s.ShowEa = true;
    s.ResultsPath = "x";
    s.resetToStartupDefaults();
    EXPECT_TRUE(s.ResultsPath.isEmpty());
    EXPECT_FALSE(s.ResultsChecked);
    EXPECT_EQ(s.PlotKind, 0);
    EXPECT_EQ(s.OfferedKind, 2);
    EXPECT_EQ(s.ChooserPosition, 0);
    // The curve flags follow from the reset selection: Omega, Ia and Tload are on and the rest are
    // off.
    const CurveFlags f = curveFlags(s);
    EXPECT_TRUE(f.omega && f.ia && f.tload);
    EXPECT_FALSE(f.te || f.uzasil || f.iff || f.ea);
}

TEST_F(SelectionFiles, FormatCheckAcceptsOnlyTheMarkInRecordOne)
{
    // The same four leading bytes pass with 28 zeros after them (32 bytes) but fail with 27 (31
    // bytes); a change in the first byte fails, and so does an empty, missing or unnamed file.
    const struct {
        QString path;
        bool ok;
    } cases[] = {
        {withSteps, true},
        {foreign, false},
        {folder.writeBytes("empty.ch", {}), false},
        {folder.writeBytes("short.ch", QByteArray::fromHex("00009a42") + QByteArray(27, '\0')), false},
        {folder.writeBytes("exact.ch", QByteArray::fromHex("00009a42") + QByteArray(28, '\0')), true},
        {folder.writeBytes("near.ch", QByteArray::fromHex("01009a42") + QByteArray(28, '\0')), false},
        {folder.path("missing.ch"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resultsFormatOk(c.path), c.ok) << qPrintable(c.path);
}

TEST_F(SelectionFiles, WindowSetUpDrawsOnlyAnAcceptedFile)
{
    PlotSelection s;
    // Without a path nothing is drawn, and the chooser of results files comes first.
    EXPECT_EQ(setUpChartWindow(s), ChartKinds::None);
    EXPECT_EQ(chooseChartOrFile(s), ChartOrFile::ResultsChooser);

    s.ResultsPath = withSteps;
    s.PlotKind = ChartKinds::ResistorPowers;
    // A path and a kind are not enough: the file must also have been accepted, which
    // ResultsChecked records.
    EXPECT_EQ(setUpChartWindow(s), ChartKinds::None) << "not yet accepted by a dialog";
    EXPECT_EQ(chooseChartOrFile(s), ChartOrFile::ChartDialog);
    s.ResultsChecked = true;
    EXPECT_EQ(setUpChartWindow(s), ChartKinds::ResistorPowers);

    // A file without starting steps turns the resistor chart into time functions.
    s.ResultsPath = noSteps;
    // Without starting steps the resistor chart falls back to time functions, and both PlotKind
    // and OfferedKind are rewritten to hold that choice.
    s.OfferedKind = ChartKinds::ResistorPowers;
    EXPECT_EQ(setUpChartWindow(s), ChartKinds::TimeFunctions);
    EXPECT_EQ(s.PlotKind, ChartKinds::TimeFunctions);
    EXPECT_EQ(s.OfferedKind, ChartKinds::TimeFunctions);

    // ResultsChecked is still true here, yet a file that fails the format check draws nothing.
    s.ResultsPath = foreign;
    s.PlotKind = ChartKinds::DynamicCharacteristic;
    EXPECT_EQ(setUpChartWindow(s), ChartKinds::None);

    // A missing file's path padded with spaces still leads to the chooser, not to the dialog.
    s.ResultsPath = "  " + folder.path("gone.ch") + " ";
    EXPECT_EQ(chooseChartOrFile(s), ChartOrFile::ResultsChooser);
}

TEST_F(SelectionFiles, ChartDialogOpensAndConfirms)
{
    PlotSelection s;
    s.ResultsPath = noSteps;
    s.OfferedKind = ChartKinds::ResistorPowers;
    // Opening the dialog on a file without steps disables the resistor powers and moves the
    // offered kind to time functions in the selection itself.
    ChartDialogState state = openChartDialog(s);
    EXPECT_FALSE(state.resistorPowersEnabled);
    EXPECT_EQ(state.selectedKind, ChartKinds::TimeFunctions);
    EXPECT_EQ(s.OfferedKind, ChartKinds::TimeFunctions) << "kept even when the dialog is cancelled";

    s.ResultsPath = withSteps;
    s.OfferedKind = ChartKinds::ResistorPowers;
    state = openChartDialog(s);
    EXPECT_TRUE(state.resistorPowersEnabled);
    EXPECT_EQ(state.selectedKind, ChartKinds::ResistorPowers);

    // No curve for the time functions: warning, nothing changes.
    const PlotSelection before = s;
    // Time functions with no curve checked give back a warning, and the selection is left as it
    // was.
    auto fault = confirmChartDialog(s, ChartKinds::TimeFunctions, CurveFlags{});
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, " Należy zaznaczyć wykreślenie co najmniej jednej charakterystyki.");
    EXPECT_EQ(fault->title, " Uwaga");
    EXPECT_EQ(fault->kind, MessageKind::Warning);
    EXPECT_EQ(s.PlotKind, before.PlotKind);
    EXPECT_FALSE(s.ResultsChecked);

    // Other kinds do not care about the boxes.
    EXPECT_FALSE(confirmChartDialog(s, ChartKinds::StartingDiagram, CurveFlags{}));
    // Any other kind is accepted whatever the flags are; the empty flags are still copied in, so
    // every Show field goes false.
    EXPECT_EQ(s.PlotKind, ChartKinds::StartingDiagram);
    EXPECT_EQ(s.OfferedKind, ChartKinds::StartingDiagram);
    EXPECT_TRUE(s.ResultsChecked);
    EXPECT_FALSE(s.ShowOmega || s.ShowIa || s.ShowTload);

    CurveFlags ea;
    ea.ea = true;
    // With only Ea checked, the time functions pass and the flag lands in ShowEa.
    EXPECT_FALSE(confirmChartDialog(s, ChartKinds::TimeFunctions, ea));
    EXPECT_TRUE(s.ShowEa);

    // The resistor powers of a run without starting steps are refused, not
    // turned into another chart.
    const PlotSelection withEa = s;
    s.ResultsPath = noSteps;
    // The flags would pass here, so the missing starting steps alone refuse the resistor chart,
    // leaving PlotKind and OfferedKind unchanged.
    fault = confirmChartDialog(s, ChartKinds::ResistorPowers, ea);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, kNoStartingStepsText);
    EXPECT_EQ(fault->kind, MessageKind::Warning);
    EXPECT_EQ(s.PlotKind, withEa.PlotKind);
    EXPECT_EQ(s.OfferedKind, withEa.OfferedKind);
    s.ResultsPath = withSteps;
    EXPECT_FALSE(confirmChartDialog(s, ChartKinds::ResistorPowers, ea));
    EXPECT_EQ(s.PlotKind, ChartKinds::ResistorPowers);
    // Both are set to time functions so that the refusal below can be seen to leave them
    // untouched.
    s.PlotKind = s.OfferedKind = ChartKinds::TimeFunctions;

    s.ResultsPath = foreign;
    s.ResultsChecked = false;
    // A file that fails the format check gives an error rather than a warning, and ResultsChecked
    // stays false.
    fault = confirmChartDialog(s, ChartKinds::DynamicCharacteristic, ea);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, " Niewłaściwy format pliku!");
    EXPECT_EQ(fault->title, " Błąd pliku.");
    EXPECT_EQ(fault->kind, MessageKind::Error);
    EXPECT_EQ(s.PlotKind, ChartKinds::TimeFunctions);
    EXPECT_FALSE(s.ResultsChecked);
}

TEST_F(SelectionFiles, ChooserTakesThePathAtOnceAndChecksOnOk)
{
    PlotSelection s;
    // The folder path with a trailing separator; selectResultsEntry joins it to the entry's name,
    // as the path checked next shows.
    const QString work = folder.dir().path() + QDir::separator();
    selectResultsEntry(s, work, 2, "foreign.ch");
    EXPECT_EQ(s.ChooserPosition, 2);
    EXPECT_EQ(s.ResultsPath, work + "foreign.ch");
    // Set to true so that the failing check below can be seen to clear it.
    s.ResultsChecked = true;
    const auto fault = checkResultsFormat(s);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, " Niewłaściwy format pliku!");
    EXPECT_FALSE(s.ResultsChecked);

    // A results file passes the check and sets ResultsChecked again.
    selectResultsEntry(s, work, 1, "plain.ch");
    EXPECT_FALSE(checkResultsFormat(s));
    EXPECT_TRUE(s.ResultsChecked);

    // Two headers and 1000 records: the name drops the folder, and only the data records are
    // counted.
    const ResultsFileInfo info = resultsFileInfo(
        folder.write("Symulacja.ch", header1(), header2(), std::vector<ResultsRecord>(1000, Sample{}.record())));
    EXPECT_EQ(info.name, "Plik: Symulacja.ch");
    EXPECT_EQ(info.size, "Rozmiar: 32.064 kB");
    EXPECT_EQ(info.points, "Ilość punktów charakterystyki: 1000");
}

TEST_F(SelectionFiles, ChooserCountsNoPointsInFilesThatAreNoResults)
{
    const QString notResults = QStringLiteral("Niewłaściwy format pliku: to nie są wyniki symulacji.");
    const struct {
        QString path;
        const char *name;
        QString points;
    } cases[] = {
        {folder.write("pusty.ch", header1(), header2(), {}), "Plik: pusty.ch",
         QStringLiteral("Ilość punktów charakterystyki: 0")},
        // A results file cut short within its second header holds no points.
        {folder.writeBytes("urwany.ch", QByteArray::fromHex("00009a42") + QByteArray(36, '\0')), "Plik: urwany.ch",
         QStringLiteral("Ilość punktów charakterystyki: 0")},
        // Files that fail the format check count none either, not "-2".
        {foreign, "Plik: foreign.ch", notResults},
        {folder.writeBytes("notatka.ch", "abc"), "Plik: notatka.ch", notResults},
    };
    // Each of these files is small enough that its size starts at 0 kB.
    for (const auto &c : cases) {
        const ResultsFileInfo info = resultsFileInfo(c.path);
        EXPECT_EQ(info.name, QString::fromUtf8(c.name));
        EXPECT_TRUE(info.size.startsWith(QStringLiteral("Rozmiar: 0"))) << c.name;
        EXPECT_EQ(info.points, c.points) << c.name;
    }
}

TEST(PlotSelectionNames, SavedChartIsNamedAfterTheResultsFileAndTheChart)
{
    const struct {
        const char *path;
        qint16 kind;
        const char *name;
    } cases[] = {
        {"/dane/Symulacja.ch", ChartKinds::TimeFunctions, "Symulacja_przebiegi.png"},
        {"/dane/Rozruch 2.ch", ChartKinds::DynamicCharacteristic, "Rozruch 2_charakterystyka_dynamiczna.png"},
        {"/dane/x.ch", ChartKinds::PowerEfficiency, "x_moc_sprawnosc.png"},
        {"", ChartKinds::StartingDiagram, "wykres_rozruch.png"},
    };
    // The name is the file's base name without folder or extension, followed by a part for the
    // chart kind; an empty path gives the name with no prefix.
    for (const auto &c : cases)
        EXPECT_EQ(chartFileName(QString::fromUtf8(c.path), c.kind), QString::fromUtf8(c.name)) << c.name;
}

// The comparison: drawn only while it is a results file other than the
// chart's own; dropped when another file becomes the chart's own; set by the comparison
// chooser's "OK" only after the checks of the other "OK"s, and removed by
// its "(bez porównania)".
TEST_F(SelectionFiles, ComparisonIsDrawnOnlyForAnotherResultsFileAndSetOnlyWhenItPasses)
{
    PlotSelection s;
    EXPECT_TRUE(s.ComparePath.isEmpty());
    s.ResultsPath = withSteps;
    // The subfolder lets "sub/../steps.ch" name the chart's own file another way, and that
    // spelling still counts as the own file.
    ASSERT_TRUE(folder.dir().mkdir(QStringLiteral("sub")));
    const struct {
        QString compare;
        bool drawn;
    } cases[] = {
        {QString(), false},
        {noSteps, true},
        {withSteps, false},  // the chart's own file is drawn once
        {folder.path("sub/../steps.ch"), false},
        {foreign, false},
        {folder.path("missing.ch"), false},
    };
    // comparedPath gives the comparison's path only when it is drawn and is empty otherwise;
    // offersNoComparison follows the same rule.
    for (const auto &c : cases) {
        s.ComparePath = c.compare;
        EXPECT_EQ(comparedPath(s), c.drawn ? c.compare : QString()) << qPrintable(c.compare);
        EXPECT_EQ(offersNoComparison(s), c.drawn) << qPrintable(c.compare);
    }
    // The compared file itself as the chart's own is drawn once.
    s.ComparePath = noSteps;
    // A file compared with itself is drawn once; because ComparePath is kept, making withSteps the
    // chart's own file again brings the comparison back.
    s.ResultsPath = noSteps;
    EXPECT_TRUE(comparedPath(s).isEmpty());
    s.ResultsPath = withSteps;
    EXPECT_EQ(comparedPath(s), noSteps);
    // Clicking the chart's own file again, under any spelling of its path,
    // keeps the comparison; another file of the chart's own drops it, and
    // going back to the first file does not bring it back.
    const QString folderPath = folder.dir().path() + u'/';
    selectResultsEntry(s, folderPath, 0, QStringLiteral("steps.ch"));
    EXPECT_EQ(comparedPath(s), noSteps);
    selectResultsEntry(s, folderPath, 1, QStringLiteral("sub/../steps.ch"));
    EXPECT_EQ(comparedPath(s), noSteps);
    // Another file as the chart's own clears ComparePath itself, not just what comparedPath
    // returns, so going back to the first file finds no comparison.
    selectResultsEntry(s, folderPath, 2, QStringLiteral("foreign.ch"));
    EXPECT_TRUE(s.ComparePath.isEmpty());
    selectResultsEntry(s, folderPath, 0, QStringLiteral("steps.ch"));
    EXPECT_TRUE(comparedPath(s).isEmpty());
    // The comparison is restored so that the faults below can be seen to keep it.
    s.ComparePath = noSteps;

    // Faults change nothing: the format first, then a chart with no curve.
    const auto fault = confirmComparison(s, foreign);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, QStringLiteral(" Niewłaściwy format pliku!"));
    EXPECT_EQ(fault->title, QStringLiteral(" Błąd pliku."));
    EXPECT_EQ(fault->kind, MessageKind::Error);
    // This copy shows no curve, so withSteps passes the format check but then draws the warning;
    // neither copy loses its comparison.
    PlotSelection none = s;
    none.ShowOmega = none.ShowIa = none.ShowTload = false;
    const auto warning = confirmComparison(none, withSteps);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->text, QStringLiteral(" Należy zaznaczyć wykreślenie co najmniej jednej charakterystyki."));
    EXPECT_EQ(warning->title, QStringLiteral(" Uwaga"));
    EXPECT_EQ(warning->kind, MessageKind::Warning);
    EXPECT_EQ(none.ComparePath, noSteps);
    EXPECT_EQ(s.ComparePath, noSteps);

    // A file that passes becomes the comparison, stored as the path was given.
    EXPECT_FALSE(confirmComparison(s, folder.path("plain.ch")));
    EXPECT_EQ(s.ComparePath, folder.path("plain.ch"));
    // An empty path removes the comparison, and with none set there is nothing to offer removing.
    EXPECT_FALSE(confirmComparison(s, QString()));  // "(bez porównania)"
    EXPECT_TRUE(s.ComparePath.isEmpty());
    EXPECT_FALSE(offersNoComparison(s));
}
