// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli chart: draws what the chart window shows for a results file and
// writes it as a PNG, SVG or PDF picture.
#include "dravik/cli/commands.h"
#include "dravik/cli/data_options.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/measured_overlay.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/results_file.h"

#include "common/drawing/font_check.h"
#include "common/drawing/renderer.h"
#include "common/records/files.h"
#include "common/records/measured_points.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdio>

namespace dravik::cli {

namespace {

// At 96 dpi, 1440 twips per inch divided by 96 pixels per inch gives 15. So the default 1024x768
// window becomes 15360 by 11520 twips.
constexpr int kTwipsPerPixel = 15;  // the reference layout at 96 dpi

// Without --curves, the flags come from the initial selection. With it, only the named curves are
// switched on, each in a default-constructed CurveFlags. Names are trimmed and lower-cased, so "
// IA,Te" turns on ia and te. Empty items such as in "omega,,ia" are skipped, and a name given
// twice changes nothing.
std::optional<CurveFlags> curvesOption(const common::cli::Options &options, const PlotSelection &initial)
{
    const auto text = options.value(QStringLiteral("--curves"));
    if (!text)
        return curveFlags(initial);
    CurveFlags flags;
    const QStringList names = text->split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &raw : names) {
        const QString name = raw.trimmed().toLower();
        // "if" sets the member iff.
        if (name == QLatin1String("omega"))
            flags.omega = true;
        else if (name == QLatin1String("ia"))
            flags.ia = true;
        else if (name == QLatin1String("te"))
            flags.te = true;
        else if (name == QLatin1String("tload"))
            flags.tload = true;
        else if (name == QLatin1String("uzasil"))
            flags.uzasil = true;
        else if (name == QLatin1String("if"))
            flags.iff = true;
        else if (name == QLatin1String("ea"))
            flags.ea = true;
        else {
            // The first unknown name ends the parse. The message quotes the name as typed, before
            // trimming and lower-casing.
            printMessage(QStringLiteral(" Nieznany przebieg \"%1\" w --curves (dozwolone: "
                                             "omega, ia, te, tload, uzasil, if, ea).")
                                  .arg(raw));
            return std::nullopt;
        }
    }
    return flags;
}

// Without --size the default is 1024x768. A value not matching the pattern leaves w and h at 0, so
// the range check below gives one message for both a bad form and a bad size. For example,
// "800X600" passes, "99999x10" matches but 99999 exceeds 10000, and "12x800" fails because 12 is
// below 16. The limit of five digits keeps toInt within int.
std::optional<QSize> sizeOption(const common::cli::Options &options)
{
    const auto text = options.value(QStringLiteral("--size"));
    if (!text)
        return QSize(1024, 768);
    // The static pattern is compiled once and reused on later calls.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto match = pattern.match(text->trimmed());
    const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (w < 16 || h < 16 || w > 10000 || h > 10000) {
        printMessage(QStringLiteral(" Opcja --size przyjmuje rozmiar w pikselach, np. 1024x768 "
                                         "(od 16 do 10000 w każdym kierunku)."));
        return std::nullopt;
    }
    return QSize(w, h);
}

// Says why a results file given as `option` cannot be read, or would be
// overwritten by the picture; false when it can be used.
bool refusedInput(const QString &path, const QString &option, const QString &output)
{
    // A results file that cannot be read is refused first. Only then is it compared with the
    // output, since writing the picture over a file being read would destroy the data it is drawn
    // from.
    if (const QString problem = common::records::inputFileProblem(path); !problem.isEmpty()) {
        printMessage(problem);
        return true;
    }
    if (common::records::sameFile(path, output)) {
        printMessage(QStringLiteral(" Plik wynikowy %1 jest plikiem danych %2; nie zapisano go.").arg(output, option));
        return true;
    }
    return false;
}

} // namespace

// Requests are checked before any file is opened. Malformed options give exit 1; unreadable or
// refused files give exit 2. The help text's exit codes depend on this split.
common::cli::Result runChart(const QStringList &args)
{
    // No option is a bare flag or repeatable; each of the eight takes the argument after it as its
    // value.
    const auto options = commandOptions(args, {},
                                        {QStringLiteral("--results"), QStringLiteral("--kind"), QStringLiteral("--curves"),
                                         QStringLiteral("--size"), QStringLiteral("--output"), QStringLiteral("--locale"),
                                         QStringLiteral("--compare"), QStringLiteral("--measured")});
    if (!options)
        return 1;
    // localeOption writes status only when it fails, and then writes 1.
    int status = 0;
    const auto locale = localeOption(*options, &status);
    if (!locale)
        return status;

    const auto results = options->value(QStringLiteral("--results"));
    const auto output = options->value(QStringLiteral("--output"));
    const auto kindText = options->value(QStringLiteral("--kind"));
    // --kind only has to be present here; its text is checked just below.
    if (!results || results->isEmpty() || !output || output->isEmpty() || !kindText) {
        printMessage(QStringLiteral(" Należy podać --results PLIK.ch, --kind 1..5 i --output PLIK."));
        return 1;
    }
    bool kindOk = false;
    const int kind = kindText->toInt(&kindOk);
    // The kinds DynamicCharacteristic through PowerEfficiency are numbered 1 to 5, as the message
    // says. A value like "2x" fails toInt and is refused.
    if (!kindOk || kind < ChartKinds::DynamicCharacteristic || kind > ChartKinds::PowerEfficiency) {
        printMessage(QStringLiteral(" Opcja --kind przyjmuje liczbę całkowitą od 1 do 5."));
        return 1;
    }
    // The suffix is lower-cased, so "Wykres.PNG" is accepted.
    const QString suffix = QFileInfo(*output).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf")) {
        printMessage(QStringLiteral(" Plik wynikowy musi mieć rozszerzenie .png, .svg albo .pdf."));
        return 1;
    }
    const auto size = sizeOption(*options);
    if (!size)
        return 1;
    const auto compare = options->value(QStringLiteral("--compare"));
    // An empty --compare value is refused along with a --compare given for any kind other than
    // TimeFunctions.
    if (compare && (compare->isEmpty() || kind != ChartKinds::TimeFunctions)) {
        printMessage(QStringLiteral(" Opcja --compare PLIK.ch dotyczy tylko wykresu 2 "
                                         "(charakterystyki w funkcji czasu)."));
        return 1;
    }

    // A fresh PlotSelection supplies the default curves when --curves is absent.
    PlotSelection selection;
    const auto curves = curvesOption(*options, selection);
    if (!curves)
        return 1;
    const auto measured = options->value(QStringLiteral("--measured"));
    // An empty need means the chart kind takes no measured points. The need is worked out even
    // without --measured, but is only used when that option is given.
    const auto need = measuredNeed(qint16(kind), *curves);
    if (measured && (measured->isEmpty() || !need)) {
        printMessage(QStringLiteral(" Opcja --measured PLIK.csv dotyczy wykresów 1, 2, 4 i 5."));
        return 1;
    }

    // Files are checked in order: results, then compare, then measured, each of the last two only
    // if given. The first refusal gives exit 2.
    if (refusedInput(*results, QStringLiteral("--results"), *output)
        || (compare && refusedInput(*compare, QStringLiteral("--compare"), *output))
        || (measured && refusedInput(*measured, QStringLiteral("--measured"), *output)))
        return 2;
    const QFileInfo resultsInfo(*results);
    // The absolute native path is what the checks, the reader and the drawing below all use.
    selection.ResultsPath = QDir::toNativeSeparators(resultsInfo.absoluteFilePath());
    // A chart with nothing to draw is a wrong request, not a file fault.
    if (kind == ChartKinds::ResistorPowers && resultsFormatOk(selection.ResultsPath)
        && !hasStartingSteps(selection.ResultsPath)) {
        printMessage(kNoStartingStepsText);
        return 1;
    }
    // The chart dialog's "OK": the file must pass the format check, and the
    // time functions need at least one curve.
    if (const auto fault = confirmChartDialog(selection, qint16(kind), *curves)) {
        printMessage(fault->text);
        return 2;
    }
    // The comparison chooser's "OK": the same checks on the second file.
    if (compare) {
        // The comparison file gets the same absolute native form as the results path.
        const QString comparePath = QDir::toNativeSeparators(QFileInfo(*compare).absoluteFilePath());
        if (const auto fault = confirmComparison(selection, comparePath)) {
            printMessage(fault->text);
            return 2;
        }
    }
    std::optional<common::records::MeasuredPoints> points;
    if (measured) {
        // Points are read with the columns the chart kind and curves need. A failed read prints
        // the reader's problem and the output name, then exits with 2.
        auto read = common::records::readMeasuredPoints(*measured, *need);
        if (!read.points) {
            printMessage(read.problem + QStringLiteral("\n Nie zapisano wykresu %1.").arg(*output));
            return 2;
        }
        points = std::move(read.points);
    }
    // If setUpChartWindow draws nothing, a reader is opened here only to fetch its problem text.
    // That text is added on a new line when it is non-empty.
    const qint16 drawn = setUpChartWindow(selection);
    if (drawn == ChartKinds::None) {
        // The window would stay black; a picture of nothing is no success.
        const ResultsReader reader(selection.ResultsPath);
        printMessage(QStringLiteral(" Nie narysowano wykresu z pliku %1.").arg(*results)
                              + (reader.problem().isEmpty() ? QString() : QStringLiteral("\n") + reader.problem()));
        return 2;
    }

    // Font metrics need the QGuiApplication that main made.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        printMessage(QStringLiteral(" Rysowanie wykresu wymaga aplikacji graficznej Qt."));
        return 1;
    }

    const auto fonts = common::drawing::FontSet::standard();
    // Captions of empty boxes are no chart; say so rather than write one.
    const QString noFont = common::drawing::captionFontProblem({fonts.normal, fonts.bold});
    if (!noFont.isEmpty()) {
        printMessage(noFont + QStringLiteral(" Plik %1 nie został zapisany.").arg(*output));
        return 1;
    }
    ChartInput input;
    // The chart is laid out in twips. The 96 dpi passed to fontMeasure matches kTwipsPerPixel, so
    // text and curves share one scale.
    input.width = size->width() * kTwipsPerPixel;
    input.height = size->height() * kTwipsPerPixel;
    input.measure = common::drawing::fontMeasure(fonts, 96.0);
    input.locale = *locale;
    ChartScene scene = drawChartOfFile(drawn, selection, selection.ResultsPath, input);
    // Measured points go onto the same drawing through the scene's own value-to-position mapping,
    // so they line up with the curves.
    if (points)
        layMeasuredPoints(scene.drawing, scene.mapping, drawn, &*points, kTwipsPerPixel, input.measure);
    const common::drawing::Drawing &drawing = scene.drawing;
    // A read problem is checked after drawing and before saving, so no picture is written from a
    // partly read run.
    if (!scene.readProblem.isEmpty()) {
        // Curves with a hole are no picture of the run.
        printMessage(scene.readProblem + QStringLiteral("\n Nie zapisano wykresu %1.").arg(*output));
        return 1;
    }

    // The drawing is saved at the requested pixel size and 96 dpi. Any non-empty error text means
    // nothing usable was written, and the exit is 1.
    const QString error = common::drawing::saveDrawing(drawing, *size, fonts, *output, 96.0);
    if (!error.isEmpty()) {
        printMessage(error);
        return 1;
    }
    return 0;
}

} // namespace dravik::cli
