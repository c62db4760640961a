// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the chart window draws and from which results file: the program-wide
// PlotSelection, the results-file format check, and the decisions the chart
// window and its two dialogs take on it (the widgets only show them).
#include "common/messages/message.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace dravik {

namespace ChartKinds {
inline constexpr qint16 None = 0;
inline constexpr qint16 DynamicCharacteristic = 1;
inline constexpr qint16 TimeFunctions = 2;
inline constexpr qint16 ResistorPowers = 3;
inline constexpr qint16 StartingDiagram = 4;
inline constexpr qint16 PowerEfficiency = 5;
} // namespace ChartKinds

struct PlotSelection {
    QString ResultsPath;
    bool ResultsChecked = false;
    qint16 PlotKind = ChartKinds::None;
    qint16 OfferedKind = ChartKinds::TimeFunctions;
    bool ShowOmega = true;
    bool ShowIa = true;
    bool ShowTe = false;
    bool ShowTload = true;
    bool ShowUzasil = false;
    bool ShowIf = false;
    bool ShowEa = false;
    qint16 ChooserPosition = 0;
    // A second results file laid over the time functions; empty for none.
    // It belongs to the run it was chosen for: choosing another results file
    // drops it, so a new run is never drawn on a stale comparison's scales.
    QString ComparePath;

    // Back to the values the program starts with.
    void resetToStartupDefaults() { *this = PlotSelection{}; }
};

inline const QString kResultsFormatFaultText = QStringLiteral(" Niewłaściwy format pliku!");
inline const QString kResultsFormatFaultTitle = QStringLiteral(" Błąd pliku.");
inline const QString kNoCurveChosenText =
    QStringLiteral(" Należy zaznaczyć wykreślenie co najmniej jednej charakterystyki.");
inline const QString kNoCurveChosenTitle = QStringLiteral(" Uwaga");

// Field 1 of record 1 is exactly 77.0; a missing, unreadable or too short file fails.
bool resultsFormatOk(const QString &path);

// Record 2 holds a non-zero contactor time for at least one starting step.
// A file that cannot be read counts as all zeros.
bool hasStartingSteps(const QString &path);

// Why the starting-resistor chart has nothing to draw for a run without
// starting steps: the chart dialog's tip on its greyed option, the command
// line's refusal.
inline const QString kNoStartingStepsText =
    QStringLiteral(" Ten przebieg nie ma stopni rozruchu: nie ma mocy rezystorów rozruchowych do wykreślenia.");

// The chart window opening: a starting-resistor chart asked for a file without
// starting steps turns into the time-function chart (PlotKind and OfferedKind).
// Returns the kind to draw at once, or ChartKinds::None when the window must
// wait for the user (no path, no file, foreign file or file not yet accepted).
qint16 setUpChartWindow(PlotSelection &selection);

// A click on the window or the "ChD" button: the chooser while no existing
// file is chosen, the chart dialog otherwise.
enum class ChartOrFile { ResultsChooser, ChartDialog };
ChartOrFile chooseChartOrFile(const PlotSelection &selection);

// The seven curve flags in the order of the dialog's check boxes Check1..Check7.
struct CurveFlags {
    bool omega = false, ia = false, te = false, tload = false, uzasil = false, iff = false, ea = false;
    bool any() const { return omega || ia || te || tload || uzasil || iff || ea; }
};
CurveFlags curveFlags(const PlotSelection &selection);

// What the chart dialog shows when it opens. Opening it may move OfferedKind
// from the starting-resistor chart to the time functions when the file has no
// starting steps; that change stays even if the dialog is cancelled.
struct ChartDialogState {
    bool resistorPowersEnabled = false;  // Option3
    qint16 selectedKind = ChartKinds::TimeFunctions;
    CurveFlags curves;
};
ChartDialogState openChartDialog(PlotSelection &selection);

// "OK" of the chart dialog. On a fault nothing changes; otherwise the choice
// is stored, ResultsChecked goes on, and the caller starts the chart of
// selection.PlotKind. The starting-resistor chart of a run without starting
// steps is refused, never drawn as another chart.
std::optional<common::messages::Message> confirmChartDialog(PlotSelection &selection, qint16 kind, const CurveFlags &curves);

// A click on entry `position` (file `fileName`) of the results-file chooser.
// The path changes at once, even if the chooser is then cancelled; a path to
// another file drops the comparison chosen for the old one.
void selectResultsEntry(PlotSelection &selection, const QString &workFolder, int position, const QString &fileName);

// The chooser's three information lines for the file at `path`. A file that
// fails the format check holds no points; its third line says so.
struct ResultsFileInfo {
    QString name;    // "Plik: ..."
    QString size;    // "Rozmiar: 32.064 kB"
    QString points;  // "Ilość punktów charakterystyki: 1000"
};
inline const QString kNotResultsFileLine = QStringLiteral("Niewłaściwy format pliku: to nie są wyniki symulacji.");
ResultsFileInfo resultsFileInfo(const QString &path);

// The size line under the data dialog's list of results files:
// "Plik: 32.064 kB" (length / 1000, period, every digit).
QString resultsFileSizeText(qint64 fileSize);

// The name a saved picture of a chart is offered under: the results file's
// name and what the chart of `kind` shows, e.g. "Symulacja_przebiegi.png".
QString chartFileName(const QString &resultsPath, qint16 kind);

// "OK" of the chooser: checks the chosen file; on success ResultsChecked goes
// on, on failure it stays off and the fault is returned.
std::optional<common::messages::Message> checkResultsFormat(PlotSelection &selection);

// The run the time functions are compared with: ComparePath while it is a
// results file other than ResultsPath, else empty (nothing compared).
QString comparedPath(const PlotSelection &selection);

// The chooser opened for a comparison offers "(bez porównania)" first while
// a comparison is shown.
inline const QString kNoComparisonEntry = QStringLiteral("(bez porównania)");
inline bool offersNoComparison(const PlotSelection &selection) { return !comparedPath(selection).isEmpty(); }

// "OK" of that chooser on `path`, or on "(bez porównania)" when `path` is
// empty, which removes the comparison. A file must pass the format check and
// the chart must show a curve, as the chooser's and the chart dialog's "OK"
// require; on a fault nothing changes. Otherwise ComparePath becomes `path`
// and the caller draws the time functions again.
std::optional<common::messages::Message> confirmComparison(PlotSelection &selection, const QString &path);

} // namespace dravik
