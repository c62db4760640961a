// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_layout.h"

#include "common/text/patterns.h"

#include <algorithm>
#include <cmath>

namespace dravik {

using common::drawing::Drawing;
using common::drawing::FontRole;
using common::drawing::Label;

namespace {
// Lays out the parts all charts share on a Drawing. prepareChartLabels sets up the named Lbl and
// LabEt labels, and ChartLayout then takes its working values from the input's size, draws the
// grey grid, the axes, the captions of both axes, the file lines and the legends. drawRows and
// drawVerticals record the positions they actually drew, which middleZero and quarterLine read
// later, so the grid must be drawn before labels that align on it. Label sizes come from the
// input's measure function, and number text follows its locale.
QString lblId(int i) { return QStringLiteral("Lbl(%1)").arg(i); }
QString labEtId(int i) { return QStringLiteral("LabEt(%1)").arg(i); }
} // namespace

void prepareChartLabels(Drawing &surface)
{
    for (int i = 0; i < chart::kLblCount; ++i) {
        Label &label = surface.label(lblId(i));
        label.role = FontRole::Normal;
        // Only the five horizontal-axis captions are opaque on the black background; the other
        // labels are drawn without one.
        label.opaque = i <= 4;
        label.background = chart::Colour::Black;
        label.alignRight = i == 12 || i == chart::kSecondFileLine;
    }
    for (int i = 0; i < 8; ++i) {
        Label &label = surface.label(labEtId(i));
        label.role = FontRole::Bold;
        label.opaque = false;
    }
}

namespace chart {

using common::text::roundToInt32;

ChartLayout::ChartLayout(Drawing &surface, const ChartInput &input, FrameKind frame)
    : m_surface(surface), m_input(input), m_frame(frame)
{
    prepareChartLabels(surface);
    // All labels exist now, so the references stay valid for the whole chart.
    for (int i = 0; i < kLblCount; ++i)
        m_lbl[i] = &surface.label(lblId(i));
    // A chart shows the second file line only when it draws a second run.
    m_lbl[kSecondFileLine]->visible = false;
    for (int i = 0; i < 8; ++i) {
        m_labEt[i] = &surface.label(labEtId(i));
        m_labEt[i]->visible = false;
    }

    // For example, H = 7000 gives L = 280 and G = 950. The top row is then at G - L = 670 and the
    // bottom at 0.95 H - L = 6370. The two-scale frame doubles XL to make room for a second value
    // column.
    W = input.width;
    H = input.height;
    L = float(0.04 * H);
    G = float(0.95 * H / 7);
    XL = float((frame == FrameKind::TwoScale ? 0.12 : 0.06) * W);
    XR = float(0.95 * W);
    surface.background = Colour::Black;
}

QRectF ChartLayout::plot() const { return QRectF(QPointF(XL, G - L), QPointF(XR, 0.95 * H - L)); }

void ChartLayout::clearSurface() { m_surface.clear(); }

void ChartLayout::drawRows()
{
    // Cleared first, so a failed redraw leaves no rows and middleZero reports none.
    m_rows.clear();
    // 32-bit counters: a 16-bit one would lose the grid of screens beyond
    // about 2180 pixels. The positions are the same wherever both fit.
    const auto first = roundToInt32(G - L);
    const auto last = roundToInt32(0.95 * H - L);
    // (0.95 H - G) / 6 equals G before rounding, so row k falls where scale row k is placed. With
    // H = 7000 the step is 950, giving seven rows from 670 to 6370.
    const auto step = roundToInt32((0.95 * H - G) / 6);
    if (!first || !last || !step || *step <= 0)
        return;
    for (qint64 y = *first; y <= *last; y += *step) {
        m_surface.line(QPointF(XL, y), QPointF(XR, y), Colour::Grey);
        m_rows.push_back(int(y));
    }
}

bool ChartLayout::middleZero(float &Z) const
{
    // A grid that could not be drawn (a failed rounding or a step of zero) has no fourth row.
    if (m_rows.size() < 4)
        return false;
    // With H = 7000 this is 670 + 3·950 + 280 = 3800.
    Z = float(m_rows[3]) + L;
    return true;
}

void ChartLayout::drawVerticals(float XE)
{
    const auto first = roundToInt32(0.95 * W);
    m_verticals.clear();
    const auto step = roundToInt32((XR - XL) / 12);
    const auto end = roundToInt32(XE);
    if (!first || !step || !end || *step <= 0)
        return;
    const float top = G - L;
    const float bottom = float(0.95 * H - L);
    for (qint64 x = *first; x >= *end; x -= *step) {
        m_surface.line(QPointF(x, top), QPointF(x, bottom), Colour::Grey);
        m_verticals.push_back(double(x));
    }
}

void ChartLayout::horizontalAxis(float y0, QRgb colour) { m_surface.line(QPointF(XL, y0), QPointF(XR, y0), colour); }

void ChartLayout::verticalAxis(float xv)
{
    m_surface.line(QPointF(xv, G - L), QPointF(xv, 0.95 * H - L), Colour::White);
}

QSizeF ChartLayout::sizeOf(const Label &label) const
{
    // Without a measure function every size is zero, so placement falls back on the bare offsets
    // and separateLegends skips every legend.
    return m_input.measure ? m_input.measure(label.text, label.role) : QSizeF();
}

void ChartLayout::setHorizontalLabels(const std::array<std::optional<QString>, 5> &captions, float y0,
                                     const std::array<std::optional<double>, 3> &centres)
{
    for (int i = 0; i < 5; ++i) {
        Label &label = lbl(i);
        if (captions[i])
            label.text = *captions[i];
        const QSizeF size = sizeOf(label);
        const double w = size.width(), h = size.height();
        // For Lbl(4) with W = 10000 and w = 600, min(9500 - 270, 10000 - 60 - 600) puts the end
        // caption at 9230.
        if (i == 0)
            label.pos = QPointF(XL + 0.2 * h, y0 + 0.4 * h);
        else if (i == 4)
            label.pos = QPointF(std::min(0.95 * W - 0.45 * w, W - edgeMargin() - w), y0 + 0.17 * h);
        else
            label.pos = QPointF(centres[i - 1].value_or(quarterLine(i)) - 0.5 * w, y0 + 0.4 * h);
        label.colour = Colour::White;
        label.visible = true;
    }
}

// For tEnd = 0.4 the quarters read 100, 200 and 300 in milliseconds. The end reads 400 with the
// unit beside it or below it.
std::array<std::optional<QString>, 5> ChartLayout::timeCaptions(float tEnd, TimeEnd end) const
{
    std::array<std::optional<QString>, 5> captions;
    captions[0] = QStringLiteral("0");
    if (tEnd >= 1) {
        captions[1] = fixed(tEnd / 4);
        captions[2] = fixed(tEnd / 2);
        captions[3] = fixed(3 * tEnd / 4);
    } else {
        captions[1] = fixed(250 * tEnd);
        captions[2] = fixed(500 * tEnd);
        captions[3] = fixed(750 * tEnd);
    }
    const bool seconds = tEnd >= 1;
    if (end == TimeEnd::UnitBeside) {
        captions[4] = seconds ? fixed(tEnd) + QStringLiteral(" {s}") : fixed(1000 * tEnd) + QStringLiteral(" {ms}");
    } else {
        const double value = seconds ? double(tEnd) : double(1000 * tEnd);
        // Rounds to hundredths; nearbyint follows the current rounding mode, which by default
        // sends ties to even.
        const double rounded = std::nearbyint(value * 100) / 100;
        captions[4] = common::text::plain(rounded) + (seconds ? QStringLiteral("\n{s}") : QStringLiteral("\n{ms}"));
    }
    return captions;
}

double ChartLayout::quarterLine(int k) const
{
    // The grid line drawn nearest the quarter point, a few twips off it by
    // the rounding of the grid's step.
    const double quarter = XL + (XR - XL) * k / 4.0;
    // The window starts at half a grid step and narrows to each nearer line found. For XL = 600
    // and XR = 9500 the first quarter point 2825 moves to the line at 2822. With no line in the
    // window the exact quarter point is kept.
    double best = quarter, distance = (XR - XL) / 24;
    for (const double x : m_verticals) {
        if (std::fabs(x - quarter) <= distance) {
            best = x;
            distance = std::fabs(x - quarter);
        }
    }
    return best;
}

void ChartLayout::drawTimeAxes(float tEnd, float y0, TimeEnd end, const TimeScale &scale)
{
    // The grid stops at 0.08 W so that the left axis drawn next stands alone at XL.
    drawVerticals(float(0.08 * W));
    horizontalAxis(y0);
    verticalAxis(XL);
    // Each quarter's caption under the point where its time is drawn; the
    // labels keep their order even for a time scale gone wild.
    std::array<std::optional<double>, 3> centres;
    for (int k = 1; k <= 3; ++k) {
        if (const auto x = scale.x(double(tEnd) * k / 4); x && *x >= XL && *x <= XR)
            centres[size_t(k - 1)] = *x;
    }
    // All three centres are used or none is, so the captions never mix placed and quarter-line
    // positions or cross each other.
    if (!(centres[0] && centres[1] && centres[2] && *centres[0] <= *centres[1] && *centres[1] <= *centres[2]))
        centres = {};
    setHorizontalLabels(timeCaptions(tEnd, end), y0, centres);
}

void ChartLayout::setScaleLabel(int column, int row, const QString &caption)
{
    // Both columns are measured on column 0's label of the row, so column 1 follows column 0's
    // current text. Set column 0's row first.
    Label &first = lbl(5 + row);
    Label &label = column == 0 ? first : lbl(13 + row);
    label.text = caption;
    label.colour = Colour::White;
    // The second column is aligned on the first column's label of its row.
    const QSizeF size = sizeOf(first);
    const double w = size.width(), h = size.height();
    const double c = row == 0 ? 0.06 : 0.2;
    // A wide caption (the unit over the top value) keeps clear of the
    // screen's edge; the second column moves with it.
    const double left = std::max(0.05 * W - w - c * h, edgeMargin());
    // The label reaches from about 0.625 h above row k's grid line to 0.375 h below it.
    const double top = (row + 1) * G - h / 1.6 - L;
    label.pos = column == 0 ? QPointF(left, top) : QPointF(left + 0.06 * W, top);
}

QString ChartLayout::fileLineText(const FileLine &line, double room) const
{
    const QString &path = line.name;
    const QString &head = line.head;
    // The count is lastRecord - 2, and the size is the byte count divided by 1000.
    const QString tail = QStringLiteral("    (") + common::text::plain(double(line.bytes) / 1000.0).trimmed()
                         + QStringLiteral(" kB; Ilość danych: ") + common::text::plain(double(line.lastRecord - 2)).trimmed()
                         + QStringLiteral(")");
    const auto width = [this](const QString &text) {
        return m_input.measure ? m_input.measure(text, FontRole::Normal).width() : 0.0;
    };
    if (width(head + path + tail) <= room)
        return head + path + tail;
    // A path too long for the picture loses its middle: where it starts and
    // the file's own name at its end stay readable. The most characters that
    // still fit are found by halving.
    const auto shortened = [&](qsizetype kept) {
        const qsizetype front = kept / 2;
        return head + path.left(front) + QChar(0x2026) + path.right(kept - front) + tail;
    };
    // Invariant of the halving: keeping `fits` characters fits the room, or fits is 0, and keeping
    // `tooMany` does not. If even no characters fit, the result is the head, an ellipsis and the
    // tail, whatever its width.
    qsizetype fits = 0, tooMany = path.size();
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        (width(shortened(middle)) <= room ? fits : tooMany) = middle;
    }
    return shortened(fits);
}

void ChartLayout::setFileLine(float left, const FileLine &line, const std::optional<FileLine> &secondLine)
{
    // With H = 7000 and h = 200, the first line alone stands at 6650 + 300 - 280 = 6670.
    const double room = W - edgeMargin() - left;
    Label &first = lbl(12);
    first.text = fileLineText(line, room);
    first.colour = Colour::Grey;
    const double h = sizeOf(first).height();
    double top = 0.95 * H + 1.5 * h - L;
    Label &second = lbl(kSecondFileLine);
    second.visible = secondLine.has_value();
    if (second.visible) {
        second.text = fileLineText(*secondLine, room);
        second.colour = Colour::Grey;
        // The second line right under the first; a picture too low for both
        // moves them up together rather than cut the second off.
        const double h2 = sizeOf(second).height();
        // In that example a second line of height 200 pulls top up to 6600, so the second line
        // ends exactly at H. The max keeps top at 0 or below it in a picture too low for both
        // lines.
        top = std::max(0.0, std::min(top, H - h - h2));
        second.pos = QPointF(left, top + h);
    }
    first.pos = QPointF(left, top);
}

void ChartLayout::showScaleLabels()
{
    const bool two = m_frame == FrameKind::TwoScale;
    // Lbl(12) is the file line, so it stays visible in both frames.
    for (int i = 5; i <= 19; ++i)
        lbl(i).visible = i <= 12 || two;
}

void ChartLayout::placeLegendA(int et, const QString &caption, QRgb colour, float x, float y, float previousY)
{
    Label &label = labEt(et);
    label.text = caption;
    const QSizeF size = sizeOf(label);
    // A larger previousY means the curve arrives from lower on the screen. The label then starts
    // one text height right of x; otherwise it ends one text height left of x.
    const double left = previousY > y ? x + size.height() : x - size.height() - size.width();
    label.pos = QPointF(left, y);
    label.colour = colour;
    label.visible = true;
}

void ChartLayout::separateLegends()
{
    std::vector<QRectF> placed;
    // Legends are taken in LabEt order, so the first shown one never moves and each later one
    // yields to those before it.
    for (Label *label : m_labEt) {
        if (!label->visible || label->text.isEmpty())
            continue;
        const QRectF own(label->pos, sizeOf(*label));
        if (own.isEmpty())
            continue;
        const double gap = 0.15 * own.height();
        // The first placed label `r` meets, with a little room around it.
        const auto clash = [&](const QRectF &r) -> const QRectF * {
            for (const QRectF &p : placed)
                if (r.intersects(p.adjusted(-gap, -gap, gap, gap)))
                    return &p;
            return nullptr;
        };
        // Moves away from the labels met, downwards or upwards, until free.
        const auto search = [&](bool down) {
            QRectF r = own;
            // Each step jumps past the label met, so at most one more try than there are placed
            // labels is needed. A search that is still blocked after that gives none.
            for (size_t tries = 0; tries <= placed.size(); ++tries) {
                const QRectF *other = clash(r);
                if (!other)
                    return std::optional<QRectF>(r);
                if (down)
                    r.moveTop(other->bottom() + gap);
                else
                    r.moveBottom(other->top() - gap);
            }
            return std::optional<QRectF>();
        };
        const auto inside = [&](const std::optional<QRectF> &r) { return r && r->top() >= 0 && r->bottom() <= H; };
        // A downward place outside the picture is still kept when the upward search finds nothing
        // inside it. Only when neither search finds a place does the label keep its own.
        std::optional<QRectF> where = search(true);
        if (!inside(where)) {
            const auto above = search(false);
            if (inside(above))
                where = above;
        }
        const QRectF chosen = where.value_or(own);
        label->pos = chosen.topLeft();
        placed.push_back(chosen);
    }
}

// All three formatters use the input's locale, so decimal separators match the rest of the
// program's text.
QString ChartLayout::fixed(float v) const { return common::text::format(v, common::text::Pattern::Fixed, m_input.locale); }

QString ChartLayout::oneDecimal(float v) const
{
    return common::text::format(v, common::text::Pattern::OneDecimal, m_input.locale);
}

QString ChartLayout::general(float v) const { return common::text::general(v, m_input.locale); }

} // namespace chart
} // namespace dravik
