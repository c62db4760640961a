// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli chart and print: the chart window's picture at a chosen size,
// and the printed page as a PDF or a picture of the sheet.
#include "common/cli/output.h"
#include "common/drawing/font_check.h"
#include "common/drawing/renderer.h"
#include "common/records/files.h"
#include "common/records/measured_points.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/chart_style.h"
#include "velmora/charts/measured_overlay.h"
#include "velmora/charts/print_chart.h"
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QRegularExpression>
#include <cmath>

namespace velmora::cli {

namespace {

// Used both to turn the --size pixels into the twips the chart is laid out in and as the
// resolution handed to fontMeasure and saveDrawing, so text is measured and drawn at the same
// density.
constexpr double kScreenDpi = 96.0;   // the reference layout: 15 twips per pixel
// The regular expression for --size lets up to six digits through, so this bound is what keeps
// each side of the picture from reaching 999999 pixels.
constexpr int kLargestSide = 20000;   // pixels

// Filled by readOptions: size is read only for chart, and paper, orientation and dpi only for
// print. A command that does not take an option keeps its default here.
struct ChartOptions {
    int kind = 0;
    QSize size{1024, 768};
    QString output;
    // print: the sheet, its orientation and the printer's resolution
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int dpi = 300;
    QString measured;  // the measurement file laid over the chart; empty for none
};

// Reports only. Each caller picks its own exit status after calling it.
void fail(const QString &message) { common::cli::printLine(stderr, message); }

// The command's own options, checked before any data are read or computed.
std::optional<ChartOptions> readOptions(const QStringList &args, bool withSize, bool withPage,
                                        const QStringList &suffixes)
{
    // The arguments are parsed here and again by outputOverwritesInput and loadComputedModel, so a
    // malformed command line is reported before any of the command's own checks run.
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        fail(options.error);
        return std::nullopt;
    }
    // Only the command's own options are listed; findUnknownOption adds the data options. This
    // means --size given to print, or --page given to chart, is refused as unknown.
    QStringList own = {QStringLiteral("--kind"), QStringLiteral("--output"), QStringLiteral("--measured")};
    if (withSize)
        own << QStringLiteral("--size");
    if (withPage)
        own << QStringLiteral("--page") << QStringLiteral("--orientation") << QStringLiteral("--dpi");
    if (const auto unknown = findUnknownOption(options, own)) {
        fail(*unknown);
        return std::nullopt;
    }

    ChartOptions result;
    const QString kind = options.values.value(QStringLiteral("--kind"));
    bool isNumber = false;
    result.kind = kind.trimmed().toInt(&isNumber);
    // Checked after toInt but before the number test, so an absent or empty --kind gets the
    // "missing option" message rather than the "not a number" one.
    if (kind.isEmpty()) {
        fail(QStringLiteral("Brak opcji --kind 1..6 (rodzaj charakterystyki)."));
        return std::nullopt;
    }
    // trimmed() lets " 3 " through. Text such as "abc" or a value such as 7 is refused, with the
    // given text echoed back.
    if (!isNumber || result.kind < 1 || result.kind > kChartKinds) {
        fail(QStringLiteral("Rodzaj charakterystyki (--kind) musi być liczbą całkowitą od 1 do 6, a jest: %1")
                 .arg(kind));
        return std::nullopt;
    }

    // Without --size the window keeps its default of 1024x768.
    if (withSize && options.values.contains(QStringLiteral("--size"))) {
        const QString size = options.values.value(QStringLiteral("--size"));
        // Spaces are allowed around each part and the separator may be x or X. A string that does
        // not match yields 0 for both sides and falls into the same range message; for example
        // "800 X 600" gives 800x600, while "0x600" and "25000x100" are refused.
        static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,6})\\s*[xX]\\s*(\\d{1,6})\\s*$"));
        const auto match = pattern.match(size);
        const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
        const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) {
            fail(QStringLiteral("Rozmiar okna (--size) należy podać jako SZERxWYS w pikselach, "
                                "od 1 do %1 każdy, np. 1024x768; podano: %2")
                     .arg(kLargestSide)
                     .arg(size));
            return std::nullopt;
        }
        result.size = QSize(width, height);
    }

    if (withPage) {
        // The paper name is compared without regard to case ("a4", "letter" pass), but
        // --orientation below must be written exactly in lower case.
        const QString paper = options.values.value(QStringLiteral("--page"), QStringLiteral("A4"));
        if (paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0) {
            result.paper = QPageSize::A4;
        } else if (paper.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0) {
            result.paper = QPageSize::Letter;
        } else {
            fail(QStringLiteral("Nieznany format papieru (--page): %1 (dozwolone: A4, Letter).").arg(paper));
            return std::nullopt;
        }
        const QString orientation =
            options.values.value(QStringLiteral("--orientation"), QStringLiteral("portrait"));
        if (orientation == QLatin1String("portrait")) {
            result.orientation = QPageLayout::Portrait;
        } else if (orientation == QLatin1String("landscape")) {
            result.orientation = QPageLayout::Landscape;
        } else {
            fail(QStringLiteral("Nieznane położenie strony (--orientation): %1 (dozwolone: portrait, landscape).")
                     .arg(orientation));
            return std::nullopt;
        }
        const QString dpi = options.values.value(QStringLiteral("--dpi"), QStringLiteral("300"));
        bool dpiIsNumber = false;
        result.dpi = dpi.trimmed().toInt(&dpiIsNumber);
        // The default is 300. Values outside 72..1200 or non-numeric text are refused before any
        // computation.
        if (!dpiIsNumber || result.dpi < 72 || result.dpi > 1200) {
            fail(QStringLiteral("Rozdzielczość drukarki (--dpi) musi być liczbą całkowitą od 72 do 1200, a jest: %1")
                     .arg(dpi));
            return std::nullopt;
        }
    }

    result.output = options.values.value(QStringLiteral("--output"));
    if (result.output.isEmpty()) {
        // Lists the allowed endings. For chart this gives "PLIK.png|PLIK.svg|PLIK.pdf".
        fail(QStringLiteral("Brak opcji --output PLIK.%1.").arg(suffixes.join(QStringLiteral("|PLIK."))));
        return std::nullopt;
    }
    // The suffix is lowered before the comparison, so "wykres.PDF" is accepted.
    if (!suffixes.contains(QFileInfo(result.output).suffix().toLower())) {
        fail(QStringLiteral("Plik wynikowy musi mieć rozszerzenie .%1: %2")
                 .arg(suffixes.join(QStringLiteral(", .")), result.output));
        return std::nullopt;
    }
    // Refuses an --output that is the --motor data file. This happens here, before any file is
    // read or the family is computed.
    if (const auto refused = outputOverwritesInput(args, result.output)) {
        fail(*refused);
        return std::nullopt;
    }
    // A --measured given with an empty value is refused rather than taken as "none". A measurement
    // file that is also the output file is refused as well, so the overlay is never written over
    // its own source.
    if (options.values.contains(QStringLiteral("--measured"))) {
        result.measured = options.values.value(QStringLiteral("--measured"));
        if (result.measured.isEmpty()) {
            fail(QStringLiteral("Opcja --measured wymaga nazwy pliku pomiarów (CSV)."));
            return std::nullopt;
        }
        if (common::records::sameFile(result.measured, result.output)) {
            fail(QStringLiteral("Plik wynikowy %1 jest plikiem pomiarów --measured; nie zapisano go.")
                     .arg(result.output));
            return std::nullopt;
        }
    }
    return result;
}

// The points of --measured for a chart of the options' kind: none when the
// option is not given; the reader's message and a refusal when the file
// cannot be used.
std::optional<std::shared_ptr<const common::records::MeasuredPoints>> readMeasured(const ChartOptions &options)
{
    // Returns an engaged optional holding a null pointer to mean "no overlay". This keeps it apart
    // from nullopt, which the callers turn into exit status 2.
    if (options.measured.isEmpty())
        return std::shared_ptr<const common::records::MeasuredPoints>();
    // The chart kind decides what the reader is asked to find in the file.
    auto read = common::records::readMeasuredPoints(options.measured, measuredNeed(options.kind));
    if (!read.points) {
        fail(common::cli::messageForTerminal(read.problem) + QStringLiteral(" Nie zapisano pliku %1.").arg(options.output));
        return std::nullopt;
    }
    // The points go into a shared const holder, which is the form the window state and the print
    // overlay take.
    return std::make_shared<const common::records::MeasuredPoints>(std::move(*read.points));
}

// Returns the command's exit status: 0 when the file was written, 1 when it was not.
int save(const common::drawing::Drawing &drawing, QSize sizePx, const common::drawing::FontSet &fonts,
         const QString &path, double dpi)
{
    // Captions of empty boxes are no chart; say so rather than write one.
    const QString noFont = common::drawing::captionFontProblem({fonts.normal, fonts.bold, fonts.print});
    if (!noFont.isEmpty()) {
        fail(noFont + QStringLiteral(" Plik %1 nie został zapisany.").arg(path));
        return 1;
    }
    // An empty error string means the file was written at the given pixel size and resolution.
    const QString error = common::drawing::saveDrawing(drawing, sizePx, fonts, path, dpi);
    if (!error.isEmpty()) {
        fail(common::cli::messageForTerminal(error));
        return 1;
    }
    return 0;
}

} // namespace

// Exit status is 1 for option errors, 2 for an unusable measurement file, loadComputedModel's
// status when the data are refused, and save's result otherwise. Options and the measurement file
// are checked before the family is computed.
common::cli::Result runChart(const QStringList &args)
{
    const auto options =
        readOptions(args, true, false, {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")});
    if (!options)
        return 1;
    const auto measured = readMeasured(*options);
    if (!measured)
        return 2;

    QLocale locale;
    int status = 1;
    std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;
    // Must precede redrawChart, which draws whichever characteristic the model has chosen.
    chooseChartKind(*model, options->kind);

    // The picture is the window at that outer size, drawn as the window draws
    // its client area.
    const common::drawing::FontSet fonts = common::drawing::FontSet::standard();
    // With 15 twips per pixel, the default 1024x768 window becomes a 15360 x 11520 twip client
    // area.
    const double twipsPerPixel = common::drawing::kTwipsPerInch / kScreenDpi;
    // A fresh window state: the measured pointer may be null, in which case no points are laid
    // over the chart.
    ChartWindowState window;
    window.measured = *measured;
    window.twipsPerDevicePixel = twipsPerPixel;
    const auto &drawing =
        redrawChart(window, *model, chartStyle(options->kind),
                    QSizeF(options->size.width() * twipsPerPixel, options->size.height() * twipsPerPixel),
                    common::drawing::fontMeasure(fonts, kScreenDpi), locale);
    return save(drawing, options->size, fonts, options->output, kScreenDpi);
}

// Follows runChart's order and exit statuses, but only PDF or PNG are accepted and the layout
// comes from the paper, orientation and dpi options.
common::cli::Result runPrint(const QStringList &args)
{
    const auto options = readOptions(args, false, true, {QStringLiteral("pdf"), QStringLiteral("png")});
    if (!options)
        return 1;
    const auto measured = readMeasured(*options);
    if (!measured)
        return 2;

    QLocale locale;
    int status = 1;
    std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;
    chooseChartKind(*model, options->kind);

    // The whole sheet is the printable area: the file is the page a printer
    // without margins would print, laid out as the print dialog lays it out.
    const QPageLayout layout(QPageSize(options->paper), options->orientation, QMarginsF(0, 0, 0, 0));
    // Gives the twip page with its row height, the fonts with the print face fitted to those rows,
    // and the pixel size of the sheet at the chosen dpi.
    const PrintSetup setup = printSetup(layout, options->dpi);
    auto printed = printChart(*model, options->kind, setup.page, locale);
    // printChart returns nothing when the full scale is below 0.01, so there is no page to save.
    if (!printed) {
        // The print dialog closes silently here; a command line says why no file came.
        fail(QStringLiteral("Nic do wydruku: pełna skala charakterystyki jest mniejsza niż 0,01; "
                            "plik %1 nie został zapisany.")
                 .arg(options->output));
        return 1;
    }
    // The outer optional is known to be engaged here. The overlay is laid only when the inner
    // pointer is non-null, that is, when --measured was given.
    if (*measured)
        layMeasuredPoints(*printed, options->kind, measured->get(), setup);
    // Saved with the set-up's pixel area, fonts and dpi, so the file's text metrics match the rows
    // printSetup fitted.
    return save(printed->drawing, setup.areaPx, setup.fonts, options->output, setup.dpi);
}

} // namespace velmora::cli
