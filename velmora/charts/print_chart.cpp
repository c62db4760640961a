// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/print_chart.h"

#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "velmora/charts/chart_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

using common::drawing::Drawing;
using common::drawing::FontRole;
using common::drawing::Label;
using common::text::Pattern;
using common::text::roundToInt16;
using common::text::roundToInt32;

constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr QRgb kGrid = qRgb(0, 0, 0);

// Returns nullopt when the count cannot be rounded to a 32-bit integer or comes out negative, so
// the row or gap built from it is dropped instead of padded.
std::optional<QString> spaces(double count)
{
    const auto n = roundToInt32(count);
    if (!n || *n < 0)
        return std::nullopt;
    return QString(*n, QLatin1Char(' '));
}

// The printer as the layout sees it: a print position that rows and lines move,
// and a foreground colour for rows and for lines without a colour of their own.
class Printer {
public:
    // Keeps a print position (x_, y_) shared by rows, lines and fills, so each row is placed where
    // the previous statement left off. It also numbers every row label Row(1), Row(2)… in the
    // order printed.
    Printer(Drawing &drawing, double rowHeight, QRgb foreground)
        : drawing_(drawing), rowHeight_(rowHeight), foreground_(foreground)
    {
    }

    // The row is placed at the current position; the position then returns to x = 0 and moves down
    // one row height, as the next row expects.
    void row(const QString &text, std::vector<double> wordCentres = {})
    {
        Label label;
        label.wordCentres = std::move(wordCentres);
        label.id = QStringLiteral("Row(%1)").arg(++rows_);
        label.text = text;
        label.colour = foreground_;
        label.pos = QPointF(x_, y_);
        label.role = FontRole::Print;
        label.visible = true;
        drawing_.labels.push_back(std::move(label));
        x_ = 0;
        y_ += rowHeight_;
    }
    // A row whose text could not be built fails as a whole: nothing is printed
    // and the print position stays.
    void row(const std::optional<QString> &text)
    {
        if (text)
            row(*text);
    }

    void line(double x1, double y1, double x2, double y2, QRgb colour)
    {
        // A coordinate outside the 32-bit range, or NaN (whose comparisons fail), drops the line
        // and leaves the print position where it was.
        if (!(usable(x1) && usable(y1) && usable(x2) && usable(y2)))
            return;
        drawing_.line(QPointF(x1, y1), QPointF(x2, y2), colour);
        // The print position moves to the line's end point; the speed row below the axes depends
        // on this.
        x_ = x2;
        y_ = y2;
    }
    void line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreground_); }

    void fill(double x1, double y1, double x2, double y2, QRgb colour)
    {
        if (!(usable(x1) && usable(y1) && usable(x2) && usable(y2)))
            return;
        // Like line, a drawn fill leaves the print position at its second corner.
        drawing_.fill(QRectF(QPointF(x1, y1), QPointF(x2, y2)), colour);
        x_ = x2;
        y_ = y2;
    }

    void setForeground(QRgb colour) { foreground_ = colour; }

private:
    Drawing &drawing_;
    double rowHeight_;
    QRgb foreground_;
    double x_ = 0;
    double y_ = 0;
    int rows_ = 0;
};

std::optional<QString> formatted(float value, Pattern pattern, const QLocale &locale)
{
    // Infinities and NaN give no text, so valueTexts leaves that label empty.
    if (!std::isfinite(value))
        return std::nullopt;
    return common::text::format(value, pattern, locale);
}

// t5..t11: the value texts from full scale down to zero. A text that cannot be
// written stays empty.
std::array<QString, 7> valueTexts(float ymax, const QLocale &locale)
{
    std::array<QString, 7> texts;
    const bool kilo = ymax >= 1000.0f;
    // For example, ymax = 1500 writes 1.5 scaled with "k" at the top, and ymax = 0.6 writes 600
    // with "m". Exactly 1000 already takes "k".
    const bool milli = ymax < 1.0f;  // a full scale of exactly 1 is written plainly
    for (int i = 0; i < 6; ++i) {
        // i = 0..5 gives 6/6 down to 1/6 of the full scale; the zero at index 6 is a fixed
        // literal, not formatted in the locale.
        const float value = ymax * static_cast<float>(6 - i) / 6.0f;
        std::optional<QString> text;
        if (kilo) {
            text = formatted(value / 1000.0f, Pattern::Fixed, locale);
            if (text)
                text = *text + QLatin1Char('k');
        } else if (milli) {
            text = formatted(value * 1000.0f, Pattern::OptionalInteger, locale);
            if (text)
                text = *text + QLatin1Char('m');
        } else {
            text = formatted(value, Pattern::Grouped, locale);
        }
        if (text)
            texts[static_cast<size_t>(i)] = trimBlanks(*text);
    }
    texts[6] = kilo ? QStringLiteral("0.00") : QStringLiteral("0.0");
    return texts;
}

// A scale text roughly centred on text column 14.
std::optional<QString> centred(const QString &text, const QString &shown)
{
    // Pads with 14 − length/2 blanks; for example, "1500" gets 12. The unit row passes the
    // full-scale text's length so it lines up under that number.
    auto lead = spaces(14.0 - static_cast<double>(text.size()) / 2.0);
    return lead ? std::optional(*lead + shown) : std::nullopt;
}

} // namespace

PrintSetup printSetup(const QPageLayout &layout, int dpi)
{
    PrintSetup setup;
    setup.dpi = dpi;
    setup.areaPx = layout.paintRectPixels(dpi).size();
    // Converts the printable area from printer dots to twips, so the whole layout is built in
    // twips of the page.
    const double twipsPerDot = common::drawing::kTwipsPerInch / dpi;
    setup.page.size = QSizeF(setup.areaPx.width() * twipsPerDot, setup.areaPx.height() * twipsPerDot);
    setup.page.rowHeight = rowHeightMatchingLevels(setup.page.size);
    setup.fonts = common::drawing::FontSet::standard();
    // The print font is fitted to the row height derived from the page, so text rows line up with
    // the layout's levels.
    setup.fonts.print = common::drawing::fittedToRow(setup.fonts.print, setup.page.rowHeight, dpi);
    return setup;
}

std::optional<PrintedChart> printChart(const VelmoraModel &model, int kind, const PrintPage &page,
                                       const QLocale &locale)
{
    const PrintKind &printed = printKind(kind);
    const Table &table = model.family.*printed.ValueTable;
    const int N = std::clamp<int>(model.CurveCount, 0, kMaxCurves);

    const float ymax = fullScale(table, N, printed.ScaleRule);
    // A scale below 0.01, such as 0 for a table with nothing positive under PositiveOnly, produces
    // no printout at all, which also avoids dividing by it below.
    if (ymax < 0.01f)
        return std::nullopt;

    double PW = 0;
    // The page width, and 54% of its height as the chart height Hc, are rounded to whole twips;
    // either stays 0 if rounding fails.
    if (auto w = roundToInt32(page.size.width()))
        PW = *w;
    double Hc = 0;
    if (auto h = roundToInt32(0.54 * page.size.height()))
        Hc = *h;
    // The whole chart is shifted down by a tenth of Hc; for example, Hc = 10000 gives off = 1000
    // and a plot from y = 1500 to 9500.
    const float off = static_cast<float>(0.1 * Hc);

    // Texts of the speed axis (t0..t4) and of the value axis (t5..t11).
    std::array<QString, 5> speed;
    speed[0] = QStringLiteral("0.0");
    static constexpr double quarters[] = {0.25, 0.5, 0.75};
    // Only the three inner quarter speeds are computed; one that does not fit a 32-bit integer
    // stays empty, while speed[0] is always the literal.
    for (int i = 1; i <= 3; ++i) {
        if (auto text = speedText(model.LastSyncSpeed, quarters[i - 1]))
            speed[static_cast<size_t>(i)] = trimBlanks(*text);
    }
    // Only the full synchronous speed carries the kind's suffix.
    if (auto text = speedText(model.LastSyncSpeed, 1.0))
        speed[4] = trimBlanks(*text + printed.SpeedSuffix);
    const std::array<QString, 7> values = valueTexts(ymax, locale);

    PrintedChart result;
    result.drawing.background = kPaper;
    // The mapping matches the curves drawn below: the axis at 0.85·Hc + off and full scale 0.8·Hc
    // above it. With Hc = 10000, half the full scale lies at 9500 − 4000 = 5500. Overlays placed
    // later read these fields.
    result.mapping.plot = QRectF(QPointF(0.1 * PW, 0.05 * Hc + off), QPointF(0.9 * PW, 0.85 * Hc + off));
    result.mapping.axisSpeed = speedRpm(model.LastSyncSpeed, 1.0);
    result.mapping.zeroY = 0.85 * Hc + off;
    result.mapping.valueSpan = 0.8 * Hc;
    result.mapping.fullScale = ymax;
    Printer printer(result.drawing, page.rowHeight, kPrintForeground);

    // Value-axis rows: the numbers land on rows 8, 14, ..., 44.
    for (int i = 0; i < 7; ++i)
        printer.row(QStringLiteral(" "));
    printer.row(centred(values[0], values[0]));
    // If a centred text cannot be padded, Printer skips that row, and every row after it moves up
    // one.
    printer.row(centred(values[0], printed.UnitRow));
    for (int i = 0; i < 4; ++i)
        printer.row(QString());
    printer.row(centred(values[1], values[1]));
    for (size_t t = 2; t < values.size(); ++t) {
        for (int i = 0; i < 5; ++i)
            printer.row(QString());
        printer.row(centred(values[t], values[t]));
    }

    // Dashed grid, each dash a line of its own.
    const double dash = 0.4 * PW / 199.0;
    const auto dashStep = roundToInt16(PW / 199.0);
    // The 0.853 bound makes sure the last row at 0.85·Hc survives rounding: 0.05 + 10·0.08 gives
    // 11 horizontal grid rows.
    countingLoop(roundToInt16(0.05 * Hc), roundToInt16(0.853 * Hc), roundToInt16(0.08 * Hc), [&](double y) {
        countingLoop(roundToInt16(0.101 * PW), roundToInt16(0.9 * PW), dashStep,
                     [&](double x) { printer.line(x + dash, y + off, x, y + off, kGrid); });
    });
    // Seventeen columns, 0.05·PW apart, from 0.1·PW to 0.9·PW; the 0.902 bound keeps the last one
    // despite rounding.
    countingLoop(roundToInt16(0.1 * PW), roundToInt16(0.902 * PW), roundToInt16(0.05 * PW), [&](double x) {
        countingLoop(roundToInt16(0.05 * Hc), roundToInt16(0.85 * Hc), dashStep,
                     [&](double y) { printer.line(x, y + dash + off, x, y + off, kGrid); });
    });

    // Curves, about three twips thick: five lines a twip apart.
    static constexpr double shifts[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int k = 1; k <= N; ++k) {
        const float dx = static_cast<float>(0.8 * PW / 199.0);
        // x starts one step left of the plot and moves r·dx before each point, so point 199
        // (standstill) lands at 0.1·PW. With r = 1, point 0 lands at 0.9·PW; with r = 0.5 it lands
        // at 0.5·PW.
        float x = static_cast<float>(0.1 * PW - dx);
        const float r = speedRatio(model, k);
        const QRgb colour = printPalette(k);
        float px = 0.0f;
        float py = 0.0f;
        for (int j = kPoints - 1; j >= 0; --j) {
            x = x + r * dx;
            const float v = table[k][j];
            const float y = static_cast<float>(0.85 * Hc - 0.8 * Hc * static_cast<double>(v) / ymax + off);
            // A zero px marks the first point, whose segment is drawn from the point to itself.
            if (px == 0.0f) {
                px = x;
                py = y;
            }
            for (const auto &s : shifts)
                printer.line(px + s[0], py + s[1], x + s[0], y + s[1], colour);
            px = x;
            py = y;
            // The point that reached zero or below is drawn before the curve stops. P1 may stop
            // anywhere; the other kinds stop only at points 0..99, the higher-speed half. NaN
            // never satisfies `<= 0`, so it does not stop a curve.
            if (v <= 0.0f && (printed.CurveCut == CurveCut::CutAnywhere || j <= 99))
                break;
        }
    }

    // Whatever ran below the speed axis disappears under white paper.
    printer.fill(0.1 * PW, 0.85 * Hc + off, 0.95 * PW, 1.4 * Hc + off, kPaper);

    // Each axis is drawn three times, shifted 0, −2 and +2 twips, to make it thicker.
    static constexpr double thickness[] = {0, -2, 2};
    for (double d : thickness)
        printer.line(0.1 * PW, 0.85 * Hc + off + d, 0.9 * PW, 0.85 * Hc + off + d);
    // The last of these lines ends at (0.1·PW + 2, 0.85·Hc + off), which is where the blank row
    // that follows is printed.
    for (double d : thickness)
        printer.line(0.1 * PW + d, 0.05 * Hc + off, 0.1 * PW + d, 0.85 * Hc + off);

    // The speed row follows the axis because the last axis line left the
    // print position there. Its blanks are as wide as it takes for each figure
    // to stand centred under the grid column of its quarter of the range.
    printer.row(QStringLiteral(" "));
    qsizetype total = 0;
    for (const QString &t : speed)
        total += t.size();
    // The gap is (80 − total characters) / 1.62 blanks; for example, 23 characters give about 35.
    // If the texts exceed 80 characters the count goes negative and the speed row is dropped.
    if (auto gap = spaces((80.0 - static_cast<double>(total)) / 1.62)) {
        std::vector<double> columns;
        const auto first = roundToInt16(0.1 * PW);
        const auto step = roundToInt16(0.05 * PW);
        for (int quarter = 0; quarter <= 4; ++quarter) {
            if (first && step && !speed[static_cast<size_t>(quarter)].isEmpty())
                columns.push_back(double(*first) + 4.0 * quarter * double(*step));
        }
        printer.row(QString(22, QLatin1Char(' ')) + speed[0] + *gap + speed[1] + *gap + speed[2] + *gap + speed[3]
                        + *gap + speed[4],
                    std::move(columns));
    }

    printer.row(QStringLiteral(" "));
    const QString indent(10, QLatin1Char(' '));
    printer.row(indent + trimBlanks(model.ChartCaption));
    for (int k = 1; k <= N; ++k) {
        // Each legend row takes its curve's palette colour, set just before it, and that colour
        // stays for any row after it.
        printer.setForeground(printPalette(k));
        printer.row(indent + trimBlanks(model.PrintCurveLabels[static_cast<size_t>(k - 1)]));
    }

    // The result holds the drawing and the mapping, and it is through this mapping that
    // layMeasuredPoints later places markers on the page.
    return result;
}

} // namespace velmora
