// velmora-cli chart and print: the chart window's picture at a chosen size,
// and the printed page as a PDF.
#include "common/drawing/renderer.h"
#include "velmora/charts/chart_procedure.h"
#include "velmora/charts/chart_style.h"
#include "velmora/charts/print_chart.h"
#include "velmora/cli/cli_output.h"
#include "velmora/cli/commands.h"
#include "velmora/cli/data_options.h"

#include <QFileInfo>
#include <QFont>
#include <QRegularExpression>
#include <cmath>

namespace velmora::cli {

namespace {

constexpr double kScreenDpi = 96.0;   // the reference layout: 15 twips per pixel
constexpr double kPrinterDpi = 300.0;
const QSize kA4At300Dpi(2480, 3508);  // 210 x 297 mm
constexpr int kLargestSide = 20000;   // pixels

struct ChartOptions {
    int kind = 0;
    QSize size{1024, 768};
    QString output;
};

void fail(const QString &message) { printError(message + QLatin1Char('\n')); }

// The command's own options, checked before any data are read or computed.
std::optional<ChartOptions> readOptions(const QStringList &args, bool withSize, const QStringList &suffixes)
{
    const CliOptions options = parseCliOptions(args);
    if (!options.error.isEmpty()) {
        fail(options.error);
        return std::nullopt;
    }
    QStringList own = {QStringLiteral("--kind"), QStringLiteral("--output")};
    if (withSize)
        own << QStringLiteral("--size");
    if (const auto unknown = findUnknownOption(options, own)) {
        fail(*unknown);
        return std::nullopt;
    }

    ChartOptions result;
    const QString kind = options.values.value(QStringLiteral("--kind"));
    bool isNumber = false;
    result.kind = kind.trimmed().toInt(&isNumber);
    if (kind.isEmpty()) {
        fail(QStringLiteral("Brak opcji --kind 1..6 (rodzaj charakterystyki)."));
        return std::nullopt;
    }
    if (!isNumber || result.kind < 1 || result.kind > kChartKinds) {
        fail(QStringLiteral("Rodzaj charakterystyki (--kind) musi być liczbą całkowitą od 1 do 6, a jest: %1")
                 .arg(kind));
        return std::nullopt;
    }

    if (withSize && options.values.contains(QStringLiteral("--size"))) {
        const QString size = options.values.value(QStringLiteral("--size"));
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

    result.output = options.values.value(QStringLiteral("--output"));
    if (result.output.isEmpty()) {
        fail(QStringLiteral("Brak opcji --output PLIK.%1.").arg(suffixes.join(QStringLiteral("|PLIK."))));
        return std::nullopt;
    }
    if (!suffixes.contains(QFileInfo(result.output).suffix().toLower())) {
        fail(QStringLiteral("Plik wynikowy musi mieć rozszerzenie .%1: %2")
                 .arg(suffixes.join(QStringLiteral(", .")), result.output));
        return std::nullopt;
    }
    return result;
}

// A 10-point proportional face like the printers' own: with its narrow blanks
// the speed row spreads across the frame as the layout expects.
QFont printerFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

int save(const common::drawing::Drawing &drawing, QSize sizePx, const common::drawing::FontSet &fonts,
         const QString &path, double dpi)
{
    const QString error = common::drawing::saveDrawing(drawing, sizePx, fonts, path, dpi);
    if (!error.isEmpty()) {
        fail(messageForTerminal(error));
        return 1;
    }
    return 0;
}

} // namespace

int runChart(const QStringList &args)
{
    const auto options = readOptions(args, true, {QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")});
    if (!options)
        return 1;

    QLocale locale;
    int status = 1;
    std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;
    chooseChartKind(*model, options->kind);

    // The picture is the window at that outer size, drawn as the window draws
    // its client area.
    const common::drawing::FontSet fonts = common::drawing::FontSet::standard();
    const double twipsPerPixel = common::drawing::kTwipsPerInch / kScreenDpi;
    ChartWindowState window;
    const auto &drawing =
        redrawChart(window, *model, chartStyle(options->kind),
                    QSizeF(options->size.width() * twipsPerPixel, options->size.height() * twipsPerPixel),
                    common::drawing::fontMeasure(fonts, kScreenDpi), locale);
    return save(drawing, options->size, fonts, options->output, kScreenDpi);
}

int runPrint(const QStringList &args)
{
    const auto options = readOptions(args, false, {QStringLiteral("pdf")});
    if (!options)
        return 1;

    QLocale locale;
    int status = 1;
    std::optional<VelmoraModel> model = loadComputedModel(args, &locale, &status);
    if (!model)
        return status;
    chooseChartKind(*model, options->kind);

    const double twipsPerPixel = common::drawing::kTwipsPerInch / kPrinterDpi;
    PrintPage page;
    page.size = QSizeF(kA4At300Dpi.width() * twipsPerPixel, kA4At300Dpi.height() * twipsPerPixel);
    common::drawing::FontSet fonts = common::drawing::FontSet::standard();
    fonts.print = printerFont();
    // Rows a little closer than the face's own spacing, so that the value
    // rows meet their levels of the frame.
    page.rowHeight = rowHeightMatchingLevels(page.size);
    const auto printed = printChart(*model, options->kind, page, locale);
    if (!printed) {
        // The print dialog closes silently here; a command line says why no file came.
        fail(QStringLiteral("Nic do wydruku: pełna skala charakterystyki jest mniejsza niż 0,01; "
                            "plik %1 nie został zapisany.")
                 .arg(options->output));
        return 1;
    }
    return save(printed->drawing, kA4At300Dpi, fonts, options->output, kPrinterDpi);
}

} // namespace velmora::cli
