// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_procedure.h"

#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "velmora/charts/chart_scale.h"
#include "velmora/charts/measured_overlay.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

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

// The fractions of the layout refer to W and H' from the origin (x0, y0).
// Normally that is the window's outer size from its corner; a window too
// small for its scale labels gets a smaller frame, moved in from the edges
// (see fitFrame).
struct Frame {
    double W = 0;   // width the horizontal fractions refer to, twips
    double H = 0;   // height the raised curve labels refer to
    double Hp = 0;  // H', the height the vertical fractions refer to
    double x0 = 0;
    double y0 = 0;
    float Wf = 0;           // W as the curves step along it, single precision
    QSizeF outer;           // the window's outer size, whole twips
    QSizeF visible;         // what the window shows of the drawing
    bool thinValueLabels = false;  // Lbl(6), Lbl(8), Lbl(10) left out

    double X(double fraction) const { return x0 + fraction * W; }
    double Y(double fraction) const { return y0 + fraction * Hp; }
};

void drawAxes(Drawing &drawing, const Frame &f)
{
    line(drawing, f.X(0.05), f.Y(0.85), f.X(0.95), f.Y(0.85), kAxisColour);
    line(drawing, f.X(0.05), f.Y(0.05), f.X(0.05), f.Y(0.85), kAxisColour);
}

// Room kept between a moved label and the edge of the picture, twips.
constexpr double kEdgeGap = 30;

// The frame in which every scale label, the unit line and a maximum-torque
// label over the highest peak stay inside the visible area. Where the
// window's own fractions leave room, its frame is kept as it is; only an
// edge that would cut a label moves in, by what the label needs.
Frame fitFrame(const Frame &window, ChartWindowState &state, const ChartStyle &style, const TextMeasure &measure)
{
    const auto size = [&](int i) { return measure(state.Lbl(i).text, state.Lbl(i).role); };
    double left = window.X(0.05);
    double right = window.X(0.95);
    double top = window.Y(0.05);
    double bottom = window.Y(0.85);

    double needLeft = 0;
    for (int i = 0; i <= 6; ++i) {
        const QSizeF s = size(5 + i);
        needLeft = std::max(needLeft, s.width() + (i == 0 ? 0.06 : 0.2) * s.height());
    }
    double needTop = size(5).height() / 2.0;
    if (style.MaxMarkers)
        needTop = std::max(needTop, 1.2 * measure(QStringLiteral("Mm=0"), common::drawing::FontRole::Normal).height());
    const double needRight = 0.55 * size(4).width();
    const double needBelow = std::max({1.4 * size(1).height(), 1.4 * size(2).height(), 1.4 * size(3).height(),
                                       1.17 * size(4).height(), size(11).height() / 2.0});

    bool moved = false;
    const auto moveIn = [&moved](double &edge, double limit, bool fromLow) {
        if (fromLow ? edge < limit : edge > limit) {
            edge = limit;
            moved = true;
        }
    };
    moveIn(left, needLeft + kEdgeGap, true);
    moveIn(top, needTop + kEdgeGap, true);
    moveIn(right, window.visible.width() - needRight - kEdgeGap, false);
    moveIn(bottom, window.visible.height() - needBelow - kEdgeGap, false);
    // Where the levels come closer than a line of text, every other value
    // label between full scale and zero is left out. Otherwise the top label,
    // two lines high with its unit, rises where it would run into the next
    // label, to end above it (placeValueLabels), and the plot's top edge
    // makes room for that.
    double lineHeight = 0;
    for (int i = 6; i <= 11; ++i)
        lineHeight = std::max(lineHeight, size(i).height());
    const double h5 = size(5).height();
    const double h6 = size(6).height();
    Frame f = window;
    const auto levelsApart = [&bottom](double topEdge) { return 0.1625 * (bottom - topEdge); };
    f.thinValueLabels = lineHeight > levelsApart(top);
    if (!f.thinValueLabels && (h5 + h6) / 2.0 > levelsApart(top)) {
        const double risen = (kEdgeGap + h5 + h6 / 2.0 - 0.1625 * bottom) / 0.8375;
        if (lineHeight > levelsApart(risen))
            f.thinValueLabels = true;
        else
            moveIn(top, risen, true);
    }
    if (!moved || right - left < 1 || bottom - top < 1)
        return f;

    f.W = (right - left) / 0.9;
    f.x0 = left - 0.05 * f.W;
    f.Hp = (bottom - top) / 0.8;
    f.y0 = top - 0.05 * f.Hp;
    f.H = f.Hp / 1.02;
    f.Wf = static_cast<float>(f.W);
    return f;
}

// The curve and maximum-torque labels a redraw has placed; the others stay
// where an earlier redraw left them.
struct PlacedLabels {
    std::array<bool, kMaxCurves + 1> name{};
    std::array<bool, kMaxCurves + 1> peak{};
};

QRectF inside(QRectF rect, QSizeF area)
{
    rect.moveLeft(std::clamp(rect.left(), 0.0, std::max(0.0, area.width() - rect.width())));
    rect.moveTop(std::clamp(rect.top(), 0.0, std::max(0.0, area.height() - rect.height())));
    return rect;
}

// Whether the segment from a to b runs through rect.
bool crosses(const QRectF &rect, QPointF a, QPointF b)
{
    if (rect.contains(a) || rect.contains(b))
        return true;
    const QLineF segment(a, b);
    const QLineF edges[] = {{rect.topLeft(), rect.topRight()},
                            {rect.topRight(), rect.bottomRight()},
                            {rect.bottomRight(), rect.bottomLeft()},
                            {rect.bottomLeft(), rect.topLeft()}};
    return std::any_of(std::begin(edges), std::end(edges), [&segment](const QLineF &edge) {
        return segment.intersects(edge, nullptr) == QLineF::BoundedIntersection;
    });
}

// The drawn segments of curve k, as the last pass laid them.
std::vector<QLineF> curveSegments(const ChartWindowState &state, const Table &table, int k)
{
    std::vector<QLineF> segments;
    for (int j = kPoints - 1; j > state.drawnFrom[size_t(k)]; --j) {
        const QPointF a(state.pointX[size_t(k)][size_t(j)], state.valueY(table[k][j]));
        const QPointF b(state.pointX[size_t(k)][size_t(j - 1)], state.valueY(table[k][j - 1]));
        if (usable(a.x()) && usable(a.y()) && usable(b.x()) && usable(b.y()))
            segments.emplace_back(a, b);
    }
    return segments;
}

// Curve and maximum-torque labels are set where the procedure puts them; one
// that would leave the picture is moved back into it, and one that would
// cover a scale label or a curve or maximum-torque label set before it goes
// to the nearest free place beside one of them (curve labels first, in curve
// order, then the maximum-torque labels). Where no place is free it stays.
void keepLabelsReadable(ChartWindowState &state, const Frame &f, int curves, const PlacedLabels &placed,
                        const TextMeasure &measure, const Table &table)
{
    std::vector<QRectF> taken;
    for (int i = 0; i <= 11; ++i) {
        if (state.Lbl(i).visible)
            taken.push_back(labelRect(state.Lbl(i), measure));
    }
    const auto free = [&taken](const QRectF &rect) {
        return std::none_of(taken.begin(), taken.end(), [&rect](const QRectF &t) { return t.intersects(rect); });
    };
    const auto settle = [&](Label &label, bool placedNow) {
        if (!label.visible)
            return;
        const QRectF wanted = labelRect(label, measure);
        if (!placedNow) {
            taken.push_back(wanted);
            return;
        }
        QRectF best = inside(wanted, f.visible);
        if (!free(best)) {
            std::vector<QRectF> places;
            for (const QRectF &t : taken) {
                for (const QPointF corner : {QPointF(wanted.left(), t.top() - wanted.height()),
                                             QPointF(wanted.left(), t.bottom()),
                                             QPointF(t.left() - wanted.width(), wanted.top()),
                                             QPointF(t.right(), wanted.top())})
                    places.push_back(inside(QRectF(corner, wanted.size()), f.visible));
            }
            const auto distance = [&wanted](const QRectF &r) {
                const QPointF d = r.center() - wanted.center();
                return d.x() * d.x() + d.y() * d.y();
            };
            std::stable_sort(places.begin(), places.end(),
                             [&](const QRectF &a, const QRectF &b) { return distance(a) < distance(b); });
            const auto found = std::find_if(places.begin(), places.end(), free);
            if (found != places.end())
                best = *found;
        }
        label.pos = best.topLeft();
        taken.push_back(best);
    };
    for (int k = 1; k <= curves; ++k)
        settle(state.LabelL(k), placed.name[size_t(k)]);

    // A maximum-torque label keeps its place above the peak where that is
    // inside the picture, apart from every label set before it and clear of
    // the other curves; the others are stacked below one another from the top
    // of the plot, highest peak first, each just left of where the curves
    // run at its height. One that finds no such place goes, as a curve label
    // does, to the nearest free place.
    std::vector<std::vector<QLineF>> segments;
    for (int k = 1; k <= curves; ++k)
        segments.push_back(curveSegments(state, table, k));
    const auto clearOfCurves = [&](const QRectF &rect, int own) {
        for (int k = 1; k <= curves; ++k) {
            if (k != own && std::any_of(segments[size_t(k - 1)].begin(), segments[size_t(k - 1)].end(),
                                        [&rect](const QLineF &s) { return crosses(rect, s.p1(), s.p2()); }))
                return false;
        }
        return true;
    };
    const QRectF area(QPointF(0, 0), f.visible);
    // Labels whose places above the peaks run into each other form a crowd,
    // which is stacked as a whole so that its column reads in one order.
    const auto crowded = [&](int k) {
        const QRectF wanted = labelRect(state.LabMm(k), measure);
        for (int other = 1; other <= curves; ++other) {
            if (other != k && state.LabMm(other).visible && placed.peak[size_t(other)]
                && labelRect(state.LabMm(other), measure).intersects(wanted))
                return true;
        }
        return false;
    };
    std::vector<int> stacked;
    for (int k = 1; k <= curves; ++k) {
        Label &label = state.LabMm(k);
        if (!label.visible)
            continue;
        const QRectF wanted = labelRect(label, measure);
        if (!placed.peak[size_t(k)]
            || (!crowded(k) && area.contains(wanted) && free(wanted) && clearOfCurves(wanted, k)))
            taken.push_back(wanted);
        else
            stacked.push_back(k);
    }
    std::stable_sort(stacked.begin(), stacked.end(),
                     [&](int a, int b) { return state.LabMm(a).pos.y() < state.LabMm(b).pos.y(); });
    double below = state.plot.top() + kEdgeGap;
    for (int k : stacked) {
        Label &label = state.LabMm(k);
        const QRectF wanted = labelRect(label, measure);
        const double step = std::max(1.0, wanted.height() / 4.0);
        bool set = false;
        for (double top = std::max(below, wanted.top()); !set && top + wanted.height() <= state.plot.bottom();
             top += step) {
            double right = wanted.right();
            for (const auto &curve : segments) {
                for (const QLineF &s : curve) {
                    if (std::max(s.y1(), s.y2()) >= top && std::min(s.y1(), s.y2()) <= top + wanted.height())
                        right = std::min({right, s.x1(), s.x2()});
                }
            }
            const QRectF rect(QPointF(right - 2 * kEdgeGap - wanted.width(), top), wanted.size());
            if (rect.left() >= state.plot.left() && area.contains(rect) && free(rect) && clearOfCurves(rect, 0)) {
                label.pos = rect.topLeft();
                taken.push_back(rect);
                below = rect.bottom();
                set = true;
            }
        }
        if (!set)
            settle(label, true);
    }
}

void writeScaleTexts(ChartWindowState &state, const ComputedFamily &model, const ChartStyle &style, float ymax,
                     const QLocale &locale)
{
    state.Lbl(0).text = QStringLiteral("0");
    static constexpr double quarters[] = {0.25, 0.5, 0.75};
    for (int i = 1; i <= 3; ++i) {
        if (auto text = speedText(model.LastSyncSpeed, quarters[i - 1]))
            state.Lbl(i).text = *text;
    }
    if (auto text = speedText(model.LastSyncSpeed, 1.0))
        state.Lbl(4).text = *text + QStringLiteral("\n{Obr/min}");
    for (int i = 0; i <= 6; ++i) {
        if (auto text = valueLabelText(style, ymax, i, locale)) {
            state.Lbl(5 + i).text = (i == 0 && !style.UnitText.isEmpty())
                                        ? style.UnitText + QLatin1Char('\n') + *text
                                        : *text;
        }
    }
}

void placeSpeedLabels(ChartWindowState &state, const Frame &f, const TextMeasure &measure)
{
    static constexpr double centres[] = {0.05, 0.275, 0.5, 0.725};
    for (int i = 0; i <= 4; ++i) {
        Label &label = state.Lbl(i);
        const QSizeF size = measure(label.text, label.role);
        if (i == 0) {
            setLeft(label, f.X(0.05) + 0.5 * size.width());
        } else if (i < 4) {
            setLeft(label, f.X(centres[i]) - 0.5 * size.width());
        } else {
            setLeft(label, f.X(0.95) - 0.45 * size.width());
        }
        setTop(label, f.Y(0.85) + (i < 4 ? 0.4 : 0.17) * size.height());
    }
    for (int i = 0; i <= 4; ++i)
        state.Lbl(i).visible = true;
}

void placeValueLabels(ChartWindowState &state, const Frame &f, const TextMeasure &measure)
{
    static constexpr double levels[] = {0.05, 0.18, 0.31, 0.45, 0.58, 0.71, 0.85};
    for (int i = 0; i <= 6; ++i) {
        Label &label = state.Lbl(5 + i);
        const QSizeF size = measure(label.text, label.role);
        setLeft(label, f.X(0.05) - size.width() - (i == 0 ? 0.06 : 0.2) * size.height());
        double top = f.Y(levels[i]) - size.height() / 2.0;
        if (i == 0 && !f.thinValueLabels) {
            // Never down into the next label (see fitFrame).
            const double below = measure(state.Lbl(6).text, state.Lbl(6).role).height();
            top = std::min(top, f.Y(levels[1]) - below / 2.0 - size.height());
        }
        setTop(label, top);
        label.visible = !(f.thinValueLabels && (i == 1 || i == 3 || i == 5));
    }
}

void drawGrid(Drawing &drawing, const Frame &f)
{
    using common::text::roundToInt32;
    // Wider counters than the classic 16 bits, so windows beyond about 34,000
    // twips still get their grid.
    countingLoop(roundToInt32(f.Y(0.05)), roundToInt32(f.Y(0.853)), roundToInt32(0.08 * f.Hp),
                 [&](double y) { line(drawing, f.X(0.051), y, f.X(0.95), y, kGridColour); });
    countingLoop(roundToInt32(f.X(0.1)), roundToInt32(f.X(0.952)), roundToInt32(0.05 * f.W),
                 [&](double x) { line(drawing, x, f.Y(0.05), x, f.Y(0.85), kGridColour); });
}

// The x of every point of a curve, from standstill (point 199) towards
// synchronous speed: one step of `step` twips from `start` to each point.
void placePoints(std::array<float, kPoints> &x, float start, float step)
{
    float at = start;
    for (int j = kPoints - 1; j >= 0; --j) {
        at = at + step;
        x[size_t(j)] = at;
    }
}

PlacedLabels drawCurves(ChartWindowState &state, const ComputedFamily &model, const ChartStyle &style, const Frame &f,
                        const TextMeasure &measure, const QLocale &locale)
{
    PlacedLabels placed;
    const float Wf = f.Wf;
    const Table &table = model.family.*style.ValueTable;
    const int N = std::min<int>(model.CurveCount, kMaxCurves);
    for (int k = 1; k <= N; ++k) {
        const float dx = static_cast<float>(static_cast<double>(Wf) * 0.9 / 199.0);
        placePoints(state.pointX[size_t(k)], static_cast<float>(f.x0 + static_cast<double>(Wf) * 0.05 - dx),
                    speedRatio(model, k) * dx);
        const QRgb colour = model.CurveColours[k];
        Label &curveLabel = state.LabelL(k);
        curveLabel.text = asLabelText(model.CurveLabels[static_cast<size_t>(k - 1)]);
        curveLabel.colour = colour;
        const int labelPoint = curveLabelPoint(model.Scenario, k);

        float px = 0.0f;
        float py = 0.0f;
        for (int j = kPoints - 1; j >= 0; --j) {
            const float x = state.pointX[size_t(k)][size_t(j)];
            const float v = table[k][j];
            if (style.StopAtNonPositive && v <= 0.0f)
                break;
            const float y = state.valueY(v);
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
                placed.peak[size_t(k)] = true;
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
                if (py > f.Y(0.8)) {
                    setLeft(curveLabel, px + dx);
                    setTop(curveLabel, f.y0 + (0.085 * k + 0.1) * f.H);
                }
                curveLabel.visible = true;
                placed.name[size_t(k)] = true;
            }
            px = x;
            py = y;
        }
    }
    return placed;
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

ChartMapping::ChartMapping() { drawnFrom.fill(kPoints); }

ChartWindowState::ChartWindowState()
{
    PeakIndex.fill(-10);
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

const Drawing &redrawChart(ChartWindowState &state, const ComputedFamily &model, const ChartStyle &style,
                           QSizeF outerSize, const TextMeasure &measure, const QLocale &locale, QSizeF visibleSize)
{
    Frame window;
    if (auto w = common::text::roundToInt32(outerSize.width()))
        window.W = *w;
    if (auto h = common::text::roundToInt32(outerSize.height()))
        window.H = *h;
    window.Hp = window.H + 0.02 * window.H;
    window.Wf = static_cast<float>(outerSize.width());
    window.outer = QSizeF(window.W, window.H);
    window.visible = visibleSize.isEmpty() ? window.outer : visibleSize;
    state.drawing.background = kChartBackground;

    const Table &table = model.family.*style.ValueTable;
    const int N = std::clamp<int>(model.CurveCount, 0, kMaxCurves);
    const float ymax = fullScale(table, N, style.ScaleRule);
    if (style.MaxMarkers)
        findPeaks(state, table, N);

    writeScaleTexts(state, model, style, ymax, locale);
    const Frame f = fitFrame(window, state, style, measure);
    placeSpeedLabels(state, f, measure);
    placeValueLabels(state, f, measure);

    state.drawing.clear();
    state.plot = QRectF(QPointF(f.X(0.05), f.Y(0.05)), QPointF(f.X(0.95), f.Y(0.85)));
    state.axisSpeed = speedRpm(model.LastSyncSpeed, 1.0);
    state.drawnFrom.fill(kPoints);
    state.zeroY = f.Y(0.85);
    state.valueSpan = 0.8 * f.Hp;
    state.fullScale = ymax;
    const auto measured = [&] {
        layMeasuredPoints(state.drawing, state, ymax == 0.0f ? nullptr : state.measured.get(),
                          measuredColumn(style.ValueTable), state.twipsPerDevicePixel, measure);
    };
    if (ymax == 0.0f) {
        measured();
        return state.drawing;
    }

    drawGrid(state.drawing, f);
    if (style.FramePainting == FramePainting::MaskBands)
        drawAxes(state.drawing, f);

    const PlacedLabels placed = drawCurves(state, model, style, f, measure, locale);
    keepLabelsReadable(state, f, N, placed, measure, table);

    if (style.FramePainting == FramePainting::MaskBelowAxis) {
        fill(state.drawing, f.X(0.05), f.Y(0.85), f.X(0.95), f.Y(0.95), kChartBackground);
        drawAxes(state.drawing, f);
    } else {
        fill(state.drawing, 0, 0, f.outer.width(), f.Y(0.04), kChartBackground);
        fill(state.drawing, 0, f.Y(0.86), f.outer.width(), std::max(f.outer.height(), f.visible.height()),
             kChartBackground);
    }
    measured();
    return state.drawing;
}

} // namespace velmora
