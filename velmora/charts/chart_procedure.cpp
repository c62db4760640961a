// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_procedure.h"

#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "velmora/charts/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

using common::drawing::Drawing;
using common::drawing::Label;
using common::drawing::TextMeasure;
using common::text::Pattern;

// Each setter is one statement of the procedure: a position that is not a
// usable number is skipped and the label keeps its old one.
void setLeft(Label &label, double left)
{
    if (usable(left))
        label.pos.setX(left);
}

void setTop(Label &label, double top)
{
    if (usable(top))
        label.pos.setY(top);
}

void line(Drawing &drawing, double x1, double y1, double x2, double y2, QRgb colour)
{
    if (usable(x1) && usable(y1) && usable(x2) && usable(y2))
        drawing.line(QPointF(x1, y1), QPointF(x2, y2), colour);
}

void fill(Drawing &drawing, double x1, double y1, double x2, double y2, QRgb colour)
{
    if (usable(x1) && usable(y1) && usable(x2) && usable(y2))
        drawing.fill(QRectF(QPointF(x1, y1), QPointF(x2, y2)), colour);
}

// Curve labels come from the computation with a carriage return between the
// voltage and the frequency; a label breaks its lines at '\n'.
QString asLabelText(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

std::optional<QString> formatted(float value, Pattern pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return common::text::format(value, pattern, locale);
}

struct Frame {
    double W = 0;   // outer width, whole twips
    double H = 0;   // outer height, whole twips
    double Hp = 0;  // H', the height the vertical fractions refer to
};

void drawAxes(Drawing &drawing, const Frame &f)
{
    line(drawing, 0.05 * f.W, 0.85 * f.Hp, 0.95 * f.W, 0.85 * f.Hp, kAxisColour);
    line(drawing, 0.05 * f.W, 0.05 * f.Hp, 0.05 * f.W, 0.85 * f.Hp, kAxisColour);
}

void placeSpeedLabels(ChartWindowState &state, const VelmoraModel &model, const Frame &f,
                      const TextMeasure &measure)
{
    state.Lbl(0).text = QStringLiteral("0");
    static constexpr double quarters[] = {0.25, 0.5, 0.75};
    for (int i = 1; i <= 3; ++i) {
        if (auto text = speedText(model.LastSyncSpeed, quarters[i - 1]))
            state.Lbl(i).text = *text;
    }
    if (auto text = speedText(model.LastSyncSpeed, 1.0))
        state.Lbl(4).text = *text + QStringLiteral("\n{Obr/min}");

    static constexpr double centres[] = {0.05, 0.275, 0.5, 0.725};
    for (int i = 0; i <= 4; ++i) {
        Label &label = state.Lbl(i);
        const QSizeF size = measure(label.text, label.role);
        if (i == 0) {
            setLeft(label, 0.05 * f.W + 0.5 * size.width());
        } else if (i < 4) {
            setLeft(label, centres[i] * f.W - 0.5 * size.width());
        } else {
            setLeft(label, 0.95 * f.W - 0.45 * size.width());
        }
        setTop(label, 0.85 * f.Hp + (i < 4 ? 0.4 : 0.17) * size.height());
    }
    for (int i = 0; i <= 4; ++i)
        state.Lbl(i).visible = true;
}

void placeValueLabels(ChartWindowState &state, const ChartStyle &style, float ymax, const Frame &f,
                      const TextMeasure &measure, const QLocale &locale)
{
    static constexpr double levels[] = {0.05, 0.18, 0.31, 0.45, 0.58, 0.71, 0.85};
    for (int i = 0; i <= 6; ++i) {
        Label &label = state.Lbl(5 + i);
        if (auto text = valueLabelText(style, ymax, i, locale)) {
            label.text = (i == 0 && !style.UnitText.isEmpty()) ? style.UnitText + QLatin1Char('\n') + *text
                                                               : *text;
        }
        const QSizeF size = measure(label.text, label.role);
        setLeft(label, 0.05 * f.W - size.width() - (i == 0 ? 0.06 : 0.2) * size.height());
        setTop(label, levels[i] * f.Hp - size.height() / 2.0);
        label.visible = true;
    }
}

void drawGrid(Drawing &drawing, const Frame &f)
{
    using common::text::roundToInt32;
    // Wider counters than the classic 16 bits, so windows beyond about 34,000
    // twips still get their grid.
    countingLoop(roundToInt32(0.05 * f.Hp), roundToInt32(0.853 * f.Hp), roundToInt32(0.08 * f.Hp),
                 [&](double y) { line(drawing, 0.051 * f.W, y, 0.95 * f.W, y, kGridColour); });
    countingLoop(roundToInt32(0.1 * f.W), roundToInt32(0.952 * f.W), roundToInt32(0.05 * f.W),
                 [&](double x) { line(drawing, x, 0.05 * f.Hp, x, 0.85 * f.Hp, kGridColour); });
}

void drawCurves(ChartWindowState &state, const VelmoraModel &model, const ChartStyle &style, float ymax,
                const Frame &f, float Wf, const TextMeasure &measure, const QLocale &locale)
{
    const Table &table = model.family.*style.ValueTable;
    const int N = std::min<int>(model.CurveCount, kMaxCurves);
    for (int k = 1; k <= N; ++k) {
        const float dx = static_cast<float>(static_cast<double>(Wf) * 0.9 / 199.0);
        float x = static_cast<float>(static_cast<double>(Wf) * 0.05 - dx);
        const float r = speedRatio(model, k);
        const QRgb colour = model.CurveColours[k];
        Label &curveLabel = state.LabelL(k);
        curveLabel.text = asLabelText(model.CurveLabels[static_cast<size_t>(k - 1)]);
        curveLabel.colour = colour;
        const int labelPoint = curveLabelPoint(model.Scenario, k);

        float px = 0.0f;
        float py = 0.0f;
        for (int j = kPoints - 1; j >= 0; --j) {
            x = x + r * dx;
            const float v = table[k][j];
            if (style.StopAtNonPositive && v <= 0.0f)
                break;
            const float y = static_cast<float>(0.85 * f.Hp - 0.8 * f.Hp * static_cast<double>(v) / ymax);
            if (px == 0.0f) {
                px = x;
                py = y;
            }
            line(state.drawing, px, py, x, y, colour);
            state.drawnFrom[k] = static_cast<int16_t>(j);

            if (style.MaxMarkers && state.PeakIndex[k] == j && j + 5 < kPoints - 1) {
                Label &peak = state.LabMm(k);
                if (auto text = formatted(v, Pattern::Grouped, locale))
                    peak.text = QStringLiteral("Mm=") + *text;
                const QSizeF size = measure(peak.text, peak.role);
                setLeft(peak, x - size.width() / 2.0);
                setTop(peak, y - 1.2 * size.height());
                peak.colour = colour;
                peak.visible = true;
            }

            if (j == labelPoint) {
                const QSizeF size = measure(curveLabel.text, curveLabel.role);
                if (y >= py) {
                    setLeft(curveLabel, px - size.width());
                    setTop(curveLabel, py);
                } else {
                    setLeft(curveLabel, px + dx);
                    setTop(curveLabel, py);
                }
                if (py > 0.8 * f.Hp) {
                    setLeft(curveLabel, px + dx);
                    setTop(curveLabel, (0.085 * k + 0.1) * f.H);
                }
                curveLabel.visible = true;
            }
            px = x;
            py = y;
        }
    }
}

void findPeaks(ChartWindowState &state, const Table &table, int curveCount)
{
    for (int k = 1; k <= curveCount; ++k)
        state.PeakIndex[k] = -10;
    for (int k = 1; k <= curveCount; ++k) {
        float best = -1.0f;
        for (int j = 0; j < kPoints; ++j) {
            const float magnitude = std::fabs(table[k][j]);
            if (magnitude > best) {
                best = magnitude;
                state.PeakIndex[k] = static_cast<int16_t>(j);
            }
        }
    }
}

} // namespace

ChartWindowState::ChartWindowState()
{
    PeakIndex.fill(-10);
    drawnFrom.fill(kPoints);
    auto add = [this](const QString &id, QRgb colour) {
        Label label;
        label.id = id;
        label.colour = colour;
        drawing.labels.push_back(label);
    };
    for (int i = 0; i <= 11; ++i)
        add(QStringLiteral("Lbl(%1)").arg(i), kAxisColour);
    for (int k = 1; k <= kMaxCurves; ++k)
        add(QStringLiteral("LabelL(%1)").arg(k), qRgb(255, 255, 255));
    for (int k = 1; k <= kMaxCurves; ++k)
        add(QStringLiteral("LabMm(%1)").arg(k), qRgb(255, 255, 255));
    drawing.background = kChartBackground;
}

std::optional<QString> valueLabelText(const ChartStyle &style, float ymax, int i, const QLocale &locale)
{
    const int sixths = 6 - i;
    const bool zero = (i == 6);
    // A full scale of exactly 1 is written like the middle range.
    const bool kilo = ymax >= 1000.0f;
    const bool milli = ymax < 1.0f;
    const float plainValue = ymax * static_cast<float>(sixths) / 6.0f;
    const float kiloValue = ymax * static_cast<float>(sixths) / 6000.0f;
    const float milliValue = ymax * static_cast<float>(sixths * 1000) / 6.0f;

    switch (style.TickStyle) {
    case TickStyle::ScaledFixed:
        if (kilo) {
            auto text = formatted(kiloValue, Pattern::Fixed, locale);
            return text ? std::optional(*text + QLatin1Char('k')) : std::nullopt;
        }
        if (milli) {
            auto text = formatted(milliValue, Pattern::OptionalInteger, locale);
            return text ? std::optional(*text + QLatin1Char('m')) : std::nullopt;
        }
        return formatted(plainValue, Pattern::Grouped, locale);
    case TickStyle::ScaledGrouped:
        if (kilo) {
            auto text = formatted(kiloValue, Pattern::Grouped, locale);
            if (!text)
                return std::nullopt;
            return zero ? *text : *text + QLatin1Char('k');
        }
        if (milli) {
            auto text = formatted(milliValue, Pattern::Grouped, locale);
            return text ? std::optional(*text + QLatin1Char('m')) : std::nullopt;
        }
        return formatted(plainValue, Pattern::Grouped, locale);
    case TickStyle::Grouped:
        return formatted(plainValue, style.TickPattern, locale);
    }
    return std::nullopt;
}

const Drawing &redrawChart(ChartWindowState &state, const VelmoraModel &model, const ChartStyle &style,
                           QSizeF outerSize, const TextMeasure &measure, const QLocale &locale)
{
    Frame f;
    if (auto w = common::text::roundToInt32(outerSize.width()))
        f.W = *w;
    if (auto h = common::text::roundToInt32(outerSize.height()))
        f.H = *h;
    f.Hp = f.H + 0.02 * f.H;
    state.drawing.background = kChartBackground;

    const Table &table = model.family.*style.ValueTable;
    const int N = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
    const float ymax = fullScale(table, N, style.ScaleRule);
    if (style.MaxMarkers)
        findPeaks(state, table, N);

    placeSpeedLabels(state, model, f, measure);
    placeValueLabels(state, style, ymax, f, measure, locale);

    state.drawing.clear();
    state.plot = QRectF(QPointF(0.05 * f.W, 0.05 * f.Hp), QPointF(0.95 * f.W, 0.85 * f.Hp));
    state.axisSpeed = speedRpm(model.LastSyncSpeed, 1.0);
    state.drawnFrom.fill(kPoints);
    if (ymax == 0.0f)
        return state.drawing;

    drawGrid(state.drawing, f);
    if (style.FramePainting == FramePainting::MaskBands)
        drawAxes(state.drawing, f);

    drawCurves(state, model, style, ymax, f, static_cast<float>(outerSize.width()), measure, locale);

    if (style.FramePainting == FramePainting::MaskBelowAxis) {
        fill(state.drawing, 0.05 * f.W, 0.85 * f.Hp, 0.95 * f.W, 0.95 * f.Hp, kChartBackground);
        drawAxes(state.drawing, f);
    } else {
        fill(state.drawing, 0, 0, f.W, 0.04 * f.Hp, kChartBackground);
        fill(state.drawing, 0, 0.86 * f.Hp, f.W, f.H, kChartBackground);
    }
    return state.drawing;
}

} // namespace velmora
