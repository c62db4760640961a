// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/plot_selection.h"

#include "common/records/files.h"
#include "common/text/patterns.h"
#include "dravik/simulation/results_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace dravik {

using common::messages::Message;
using common::messages::MessageKind;

namespace {

// The chart dialogs have no page or field to take the user to.
Message plotFault(const QString &text, const QString &title, MessageKind kind)
{
    // Only the text, title and kind are set; every other field of the message keeps its
    // default-constructed value.
    Message fault;
    fault.text = text;
    fault.title = title;
    fault.kind = kind;
    return fault;
}

// Strips the blanks around the text common::text::plain makes of the value, so it joins the labels
// around it with none added.
QString plainWithoutBlank(double value) { return common::text::plain(value).trimmed(); }

} // namespace

bool resultsFormatOk(const QString &path)
{
    ResultsReader reader(path);
    // A read that fails yields nullopt and the && stops there, so field 0 is never looked at; a
    // file whose first record starts with 77.0 passes.
    const auto first = reader.read(1);
    return first && (*first)[0] == kResultsMark;
}

bool hasStartingSteps(const QString &path)
{
    ResultsReader reader(path);
    // A record that cannot be read becomes a default ResultsRecord. Only the fields at indexes 1,
    // 2, 4 and 5 are tested, and any one non-zero is enough.
    const ResultsRecord second = reader.read(2).value_or(ResultsRecord{});
    return second[1] != 0 || second[2] != 0 || second[4] != 0 || second[5] != 0;
}

qint16 setUpChartWindow(PlotSelection &selection)
{
    // This runs before the file checks below, so the change to time functions stays in the
    // selection even when None is returned. An empty or missing path reads as having no starting
    // steps and is changed too.
    if (selection.PlotKind == ChartKinds::ResistorPowers && !hasStartingSteps(selection.ResultsPath)) {
        selection.PlotKind = ChartKinds::TimeFunctions;
        selection.OfferedKind = ChartKinds::TimeFunctions;
    }
    if (selection.ResultsPath.isEmpty() || !common::records::fileExists(selection.ResultsPath)
        || !resultsFormatOk(selection.ResultsPath) || !selection.ResultsChecked)
        return ChartKinds::None;
    // Kinds outside 1..5, None among them, leave the window waiting.
    if (selection.PlotKind < ChartKinds::DynamicCharacteristic || selection.PlotKind > ChartKinds::PowerEfficiency)
        return ChartKinds::None;
    return selection.PlotKind;
}

ChartOrFile chooseChartOrFile(const PlotSelection &selection)
{
    // Blanks around the path are ignored for this choice only; the stored path is not changed.
    const QString path = selection.ResultsPath.trimmed();
    if (path.isEmpty() || !common::records::fileExists(path))
        return ChartOrFile::ResultsChooser;
    return ChartOrFile::ChartDialog;
}

CurveFlags curveFlags(const PlotSelection &s)
{
    // The braces fill CurveFlags in its member order, which must match the order of the
    // selection's flags here.
    return CurveFlags{s.ShowOmega, s.ShowIa, s.ShowTe, s.ShowTload, s.ShowUzasil, s.ShowIf, s.ShowEa};
}

ChartDialogState openChartDialog(PlotSelection &selection)
{
    ChartDialogState state;
    // Worked out again from the file at each opening, never cached.
    state.resistorPowersEnabled = hasStartingSteps(selection.ResultsPath);
    if (!state.resistorPowersEnabled && selection.OfferedKind == ChartKinds::ResistorPowers)
        selection.OfferedKind = ChartKinds::TimeFunctions;
    state.selectedKind = selection.OfferedKind;
    state.curves = curveFlags(selection);
    return state;
}

std::optional<Message> confirmChartDialog(PlotSelection &selection, qint16 kind, const CurveFlags &curves)
{
    // Every check comes before the first write, so a fault returns with the selection untouched.
    if (!resultsFormatOk(selection.ResultsPath))
        return plotFault(kResultsFormatFaultText, kResultsFormatFaultTitle, MessageKind::Error);
    if (kind == ChartKinds::TimeFunctions && !curves.any())
        return plotFault(kNoCurveChosenText, kNoCurveChosenTitle, MessageKind::Warning);
    if (kind == ChartKinds::ResistorPowers && !hasStartingSteps(selection.ResultsPath))
        return plotFault(kNoStartingStepsText, kNoCurveChosenTitle, MessageKind::Warning);
    selection.PlotKind = kind;
    selection.ShowOmega = curves.omega;
    selection.ShowIa = curves.ia;
    selection.ShowTe = curves.te;
    selection.ShowTload = curves.tload;
    selection.ShowUzasil = curves.uzasil;
    selection.ShowIf = curves.iff;
    selection.ShowEa = curves.ea;
    // OfferedKind follows the choice, so the dialog opens on it next time.
    selection.OfferedKind = kind;
    selection.ResultsChecked = true;
    return std::nullopt;
}

void selectResultsEntry(PlotSelection &selection, const QString &workFolder, int position, const QString &fileName)
{
    // Clamped into the qint16 range: 40000 is stored as 32767, and -3 as 0.
    selection.ChooserPosition = qint16(qBound(0, position, 32767));
    // No separator is added, so workFolder must already end with one.
    const QString path = workFolder + fileName;
    // The comparison is dropped only when both the text and sameFile say the files differ; the
    // same file spelled another way keeps it.
    if (path != selection.ResultsPath && !common::records::sameFile(path, selection.ResultsPath))
        selection.ComparePath.clear();
    selection.ResultsPath = path;
}

ResultsFileInfo resultsFileInfo(const QString &path)
{
    const QFileInfo file(path);
    // 32064 bytes become 32.064 before plain formats them.
    const qint64 fileSize = file.size();
    ResultsFileInfo info;
    info.name = QStringLiteral("Plik: ") + file.fileName();
    info.size = QStringLiteral("Rozmiar: ") + plainWithoutBlank(double(fileSize) / 1000.0) + QStringLiteral(" kB");
    if (!resultsFormatOk(path)) {
        info.points = kNotResultsFileLine;
        return info;
    }
    // The two header records are no points; a file cut short in its second
    // header has none either.
    const qint64 points = std::max<qint64>(0, fileSize / kResultsRecordBytes - 2);
    info.points = QStringLiteral("Ilość punktów charakterystyki: ") + plainWithoutBlank(double(points));
    return info;
}

QString chartFileName(const QString &resultsPath, qint16 kind)
{
    const char *topic = "wykres";
    switch (kind) {
    case ChartKinds::DynamicCharacteristic: topic = "charakterystyka_dynamiczna"; break;
    case ChartKinds::TimeFunctions: topic = "przebiegi"; break;
    case ChartKinds::ResistorPowers: topic = "moce_rezystorow"; break;
    case ChartKinds::StartingDiagram: topic = "rozruch"; break;
    case ChartKinds::PowerEfficiency: topic = "moc_sprawnosc"; break;
    default: break;
    }
    // completeBaseName drops only the last suffix: "Symulacja.dat" with TimeFunctions gives
    // "Symulacja_przebiegi.png". An empty base name falls back to "wykres", and an unknown kind
    // gets the topic "wykres".
    const QString results = QFileInfo(resultsPath).completeBaseName();
    return (results.isEmpty() ? QStringLiteral("wykres") : results) + u'_' + QString::fromLatin1(topic)
           + QStringLiteral(".png");
}

QString resultsFileSizeText(qint64 fileSize)
{
    return QStringLiteral("Plik: ") + plainWithoutBlank(double(fileSize) / 1000.0) + QStringLiteral(" kB");
}

std::optional<Message> checkResultsFormat(PlotSelection &selection)
{
    // Cleared first, so a failed check turns off an acceptance given to an earlier file.
    selection.ResultsChecked = false;
    if (!resultsFormatOk(selection.ResultsPath))
        return plotFault(kResultsFormatFaultText, kResultsFormatFaultTitle, MessageKind::Error);
    selection.ResultsChecked = true;
    return std::nullopt;
}

QString comparedPath(const PlotSelection &selection)
{
    const QString &path = selection.ComparePath;
    // The format is checked again on every call, so a file that no longer passes counts as no
    // comparison while ComparePath stays as it is.
    if (path.isEmpty() || common::records::sameFile(path, selection.ResultsPath) || !resultsFormatOk(path))
        return {};
    return path;
}

std::optional<Message> confirmComparison(PlotSelection &selection, const QString &path)
{
    // An empty path skips both checks, so removing a comparison always succeeds. The curve check
    // uses the flags already stored in the selection.
    if (!path.isEmpty()) {
        if (!resultsFormatOk(path))
            return plotFault(kResultsFormatFaultText, kResultsFormatFaultTitle, MessageKind::Error);
        if (!curveFlags(selection).any())
            return plotFault(kNoCurveChosenText, kNoCurveChosenTitle, MessageKind::Warning);
    }
    selection.ComparePath = path;
    return std::nullopt;
}

} // namespace dravik
