// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/chart_frame.h"

#include "common/text/patterns.h"

#include "common/drawing/renderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace dravik {

using common::drawing::Drawing;
using common::drawing::FontRole;
using common::drawing::Label;

namespace {
QString lblId(int i) { return QStringLiteral("Lbl(%1)").arg(i); }
QString labEtId(int i) { return QStringLiteral("LabEt(%1)").arg(i); }
} // namespace

void prepareChartLabels(Drawing &surface)
{
    for (int i = 0; i < chart::kLblCount; ++i) {
        Label &label = surface.label(lblId(i));
        label.role = FontRole::Normal;
        label.opaque = i <= 4;
        label.background = chart::Colour::Black;
        label.alignRight = i == 12 || i == chart::kCompareFileLine;
    }
    for (int i = 0; i < 8; ++i) {
        Label &label = surface.label(labEtId(i));
        label.role = FontRole::Bold;
        label.opaque = false;
    }
}

void drawChart(Drawing &surface, qint16 kind, const PlotSelection &selection, const ChartInput &input)
{
    switch (kind) {
    case ChartKinds::DynamicCharacteristic: drawDynamicCharacteristic(surface, input); break;
    case ChartKinds::TimeFunctions: {
        ChartInput withComparison = input;
        withComparison.comparePath = comparedPath(selection);
        drawTimeFunctions(surface, withComparison, curveFlags(selection));
        break;
    }
    case ChartKinds::ResistorPowers: drawResistorPowers(surface, input); break;
    case ChartKinds::StartingDiagram: drawStartingDiagram(surface, input); break;
    case ChartKinds::PowerEfficiency: drawPowerEfficiency(surface, input); break;
    default: break;
    }
}

namespace chart {

using common::text::roundToInt32;

ChartFrame::ChartFrame(Drawing &surface, const ChartInput &input, FrameKind frame)
    : m_surface(surface), m_input(input), m_frame(frame)
{
    prepareChartLabels(surface);
    // All labels exist now, so the references stay valid for the whole chart.
    for (int i = 0; i < kLblCount; ++i)
        m_lbl[i] = &surface.label(lblId(i));
    // A chart shows the compared run's file line only when it draws that run.
    m_lbl[kCompareFileLine]->visible = false;
    for (int i = 0; i < 8; ++i) {
        m_labEt[i] = &surface.label(labEtId(i));
        m_labEt[i]->visible = false;
    }

    W = input.width;
    H = input.height;
    L = float(0.04 * H);
    G = float(0.95 * H / 7);
    XL = float((frame == FrameKind::TwoScale ? 0.12 : 0.06) * W);
    XR = float(0.95 * W);
    surface.background = Colour::Black;

    for (Run &run : m_runs)
        run.readProblem = input.readProblem;
    m_runs[0].open(input.resultsPath);
    if (ReadoutMap *map = input.readout) {
        *map = ReadoutMap{};
        map->plot = QRectF(QPointF(XL, G - L), QPointF(XR, 0.95 * H - L));
    }

    // The lines a curve may keep follow the picture: about as many bytes as
    // the curve's pixels take, and never fewer than a short run has pieces,
    // so ordinary charts stay lines all the way to an SVG or PDF.
    const double dpi = input.deviceDpi > 0 && std::isfinite(input.deviceDpi) ? input.deviceDpi : 96.0;
    m_deviceScale = dpi / common::drawing::kTwipsPerInch;
    const auto pixelsFor = [&](int twips) {
        return int(std::clamp(std::ceil(double(std::max(twips, 0)) * m_deviceScale - 1e-6), 1.0, 32767.0));
    };
    m_devicePixels = QSize(pixelsFor(W), pixelsFor(H));
    const double area = double(m_devicePixels.width()) * double(m_devicePixels.height());
    m_budget = std::max<size_t>(16384, size_t(area / 128));
}

void ChartFrame::Run::open(const QString &path)
{
    stamp = FileStamp::of(path);
    reader.emplace(path);
    N = reader->isOpen() ? reader->lastRecordNumber() : 0;
}

void ChartFrame::Run::close()
{
    reader.reset();
    buffer = ResultsRecord{};
    N = 0;
    stamp = FileStamp{};
}

const ResultsRecord &ChartFrame::Run::record(int r)
{
    if (reader) {
        if (const auto rec = reader->read(r))
            buffer = *rec;
        else if (readProblem && readProblem->isEmpty())
            *readProblem = reader->readProblem();
    }
    return buffer;
}

bool ChartFrame::openComparison()
{
    m_runs[1].close();
    if (m_input.comparePath.isEmpty())
        return false;
    m_runs[1].open(m_input.comparePath);
    const auto first = m_runs[1].reader->read(1);
    if (!first || (*first)[0] != kResultsMark) {
        if (m_input.readProblem && m_input.readProblem->isEmpty())
            *m_input.readProblem = m_runs[1].reader->readProblem();
        m_runs[1].close();
        return false;
    }
    return true;
}

void ChartFrame::clearSurface() { m_surface.clear(); }

void ChartFrame::drawRows()
{
    m_rows.clear();
    // 32-bit counters: a 16-bit one would lose the grid of screens beyond
    // about 2180 pixels. The positions are the same wherever both fit.
    const auto first = roundToInt32(G - L);
    const auto last = roundToInt32(0.95 * H - L);
    const auto step = roundToInt32((0.95 * H - G) / 6);
    if (!first || !last || !step || *step <= 0)
        return;
    for (qint64 y = *first; y <= *last; y += *step) {
        m_surface.line(QPointF(XL, y), QPointF(XR, y), Colour::Grey);
        m_rows.push_back(int(y));
    }
}

bool ChartFrame::middleZero(float &Z) const
{
    if (m_rows.size() < 4)
        return false;
    Z = float(m_rows[3]) + L;
    return true;
}

void ChartFrame::drawVerticals(float XE)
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

void ChartFrame::horizontalAxis(float y0, QRgb colour) { m_surface.line(QPointF(XL, y0), QPointF(XR, y0), colour); }

void ChartFrame::verticalAxis(float xv)
{
    m_surface.line(QPointF(xv, G - L), QPointF(xv, 0.95 * H - L), Colour::White);
}

QSizeF ChartFrame::sizeOf(const Label &label) const
{
    return m_input.measure ? m_input.measure(label.text, label.role) : QSizeF();
}

void ChartFrame::setHorizontalLabels(const std::array<std::optional<QString>, 5> &captions, float y0,
                                     const std::array<std::optional<double>, 3> &centres)
{
    for (int i = 0; i < 5; ++i) {
        Label &label = lbl(i);
        if (captions[i])
            label.text = *captions[i];
        const QSizeF size = sizeOf(label);
        const double w = size.width(), h = size.height();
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

std::array<std::optional<QString>, 5> ChartFrame::timeCaptions(float tEnd, TimeEnd end) const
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
        const double rounded = std::nearbyint(value * 100) / 100;
        captions[4] = common::text::plain(rounded) + (seconds ? QStringLiteral("\n{s}") : QStringLiteral("\n{ms}"));
    }
    return captions;
}

double ChartFrame::quarterLine(int k) const
{
    // The grid line drawn nearest the quarter point, a few twips off it by
    // the rounding of the grid's step.
    const double quarter = XL + (XR - XL) * k / 4.0;
    double best = quarter, distance = (XR - XL) / 24;
    for (const double x : m_verticals) {
        if (std::fabs(x - quarter) <= distance) {
            best = x;
            distance = std::fabs(x - quarter);
        }
    }
    return best;
}

std::optional<double> ChartFrame::TimeScale::x(double t) const
{
    if (!(step > 0))
        return std::nullopt;
    const double at = x0 + dx * (3 + (t - t3) / step);
    if (!std::isfinite(at))
        return std::nullopt;
    return at;
}

ChartFrame::TimeScale ChartFrame::timeScale(double x0, double dx, int run)
{
    TimeScale scale{x0, dx, 0, 0};
    // Read beside the record buffer, which the drawing pass starts from.
    Run &r = m_runs[size_t(std::clamp(run, 0, 1))];
    if (!r.reader || r.N <= 3)
        return scale;
    const auto first = r.reader->read(3);
    const auto last = r.reader->read(r.N);
    if (first && last) {
        scale.t3 = (*first)[Field::t];
        scale.step = (double((*last)[Field::t]) - scale.t3) / (r.N - 3);
    }
    return scale;
}

void ChartFrame::drawTimeAxes(float tEnd, float y0, TimeEnd end, const TimeScale &scale)
{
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
    if (!(centres[0] && centres[1] && centres[2] && *centres[0] <= *centres[1] && *centres[1] <= *centres[2]))
        centres = {};
    setHorizontalLabels(timeCaptions(tEnd, end), y0, centres);
    if (ReadoutMap *map = readout())
        map->milliseconds = !(tEnd >= 1);
}

void ChartFrame::setScaleLabel(int column, int row, const QString &caption)
{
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
    const double top = (row + 1) * G - h / 1.6 - L;
    label.pos = column == 0 ? QPointF(left, top) : QPointF(left + 0.06 * W, top);
}

QString ChartFrame::fileLineText(int run, double room) const
{
    const Run &r = m_runs[size_t(run)];
    const QString path = run == 0 ? m_input.resultsPath : m_input.comparePath;
    const qint64 size = r.reader ? r.reader->fileSize() : 0;
    const QString head = run == 0 ? QStringLiteral("Plik z danymi: ") : QStringLiteral("Porównanie (linie przerywane): ");
    const QString tail = QStringLiteral("    (") + common::text::plain(double(size) / 1000.0).trimmed()
                         + QStringLiteral(" kB; Ilość danych: ") + common::text::plain(double(r.N - 2)).trimmed()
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
    qsizetype fits = 0, tooMany = path.size();
    while (tooMany - fits > 1) {
        const qsizetype middle = (fits + tooMany) / 2;
        (width(shortened(middle)) <= room ? fits : tooMany) = middle;
    }
    return shortened(fits);
}

void ChartFrame::setFileLine(float left)
{
    const double room = W - edgeMargin() - left;
    Label &first = lbl(12);
    first.text = fileLineText(0, room);
    first.colour = Colour::Grey;
    const double h = sizeOf(first).height();
    double top = 0.95 * H + 1.5 * h - L;
    Label &second = lbl(kCompareFileLine);
    second.visible = hasComparison();
    if (second.visible) {
        second.text = fileLineText(1, room);
        second.colour = Colour::Grey;
        // The compared run's line right under the first; a picture too low
        // for both moves them up together rather than cut the second off.
        const double h2 = sizeOf(second).height();
        top = std::max(0.0, std::min(top, H - h - h2));
        second.pos = QPointF(left, top + h);
    }
    first.pos = QPointF(left, top);
}

void ChartFrame::showScaleLabels()
{
    const bool two = m_frame == FrameKind::TwoScale;
    for (int i = 5; i <= 19; ++i)
        lbl(i).visible = i <= 12 || two;
}

void ChartFrame::placeLegendA(int et, const QString &caption, QRgb colour, float x, float y, float previousY)
{
    Label &label = labEt(et);
    label.text = caption;
    const QSizeF size = sizeOf(label);
    const double left = previousY > y ? x + size.height() : x - size.height() - size.width();
    label.pos = QPointF(left, y);
    label.colour = colour;
    label.visible = true;
}

void ChartFrame::separateLegends()
{
    std::vector<QRectF> placed;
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

size_t ChartFrame::PieceHash::operator()(const Piece &p) const
{
    // The bits of each coordinate, -0 made +0 as == sees them, mixed by
    // multiplication: far cheaper than hashing each one's bytes.
    const auto bits = [](float v) {
        v += 0.0f;
        quint32 b;
        std::memcpy(&b, &v, sizeof b);
        return quint64(b);
    };
    quint64 h = (bits(p.x0) << 32 | bits(p.y0)) * 0x9e3779b97f4a7c15ull;
    h ^= (bits(p.x1) << 32 | bits(p.y1)) + 0x632be59bd9b4e019ull + (h << 6) + (h >> 2);
    h ^= p.colour;
    h *= 0xff51afd7ed558ccdull;
    return size_t(h ^ (h >> 33));
}

void ChartFrame::segment(float x0, float y0, float x1, float y1, QRgb colour, int curve)
{
    Curve &c = m_curves[size_t(std::clamp(curve, 0, int(m_curves.size()) - 1))];
    if (m_input.keepEveryPiece) {
        c.lines.push_back(common::drawing::Line{QPointF(x0, y0), QPointF(x1, y1), colour});
        return;
    }
    const bool absorbed = c.gather.absorb(x0, y0, x1, y1, colour);
    if (const auto line = c.gather.handOver())
        keepPiece(c, *line);
    if (!absorbed)
        keepPiece(c, CurvePiece{x0, y0, x1, y1, colour});
}

void ChartFrame::keepPiece(Curve &c, const CurvePiece &p)
{
    const auto [x0, y0, x1, y1, colour] = p;
    const float far = std::max(x0, x1);
    if (std::min(x0, x1) < c.reach)
        c.turnsBack = true;
    if (c.turnsBack && far <= c.reach) {
        // Drawing a piece again in its own colour adds no pixel.
        if (!c.seen.insert(Piece{x0, y0, x1, y1, colour}).second)
            return;
        if (c.seen.size() > m_budget)
            c.seen.clear();
    } else {
        c.reach = std::max(c.reach, far);
    }
    keep(c, x0, y0, x1, y1, colour);
    if (c.lines.size() >= m_budget)
        spill(c);
}

void ChartFrame::keep(Curve &c, float x0, float y0, float x1, float y1, QRgb colour)
{
    std::vector<common::drawing::Line> &run = c.lines;
    if (x0 == x1 && y0 == y1) {
        // A piece of no length still paints a pixel of its own, not always
        // in its column, so it is kept as it is; only an immediate repeat
        // (a curve standing still over many records) adds nothing.
        const common::drawing::Line point{QPointF(x0, y0), QPointF(x1, y1), colour};
        if (c.lastPoint < run.size()) {
            const common::drawing::Line &p = run[c.lastPoint];
            if (p.from == point.from && p.to == point.to && p.colour == colour)
                return;
        }
        run.push_back(point);
        c.lastPoint = run.size() - 1;
        return;
    }
    if (x0 == x1) {
        // Pieces standing on one x (many records on one twip of a long run,
        // the power chart's drop lines) are one vertical line from the lowest
        // to the highest point: overlapping vertical pieces in one colour
        // paint exactly the pixels of their union.
        const double lo = std::min(y0, y1), hi = std::max(y0, y1);
        const size_t last = c.lastVertical;
        if (last < run.size()) {
            common::drawing::Line &v = run[last];
            const double vlo = std::min(v.from.y(), v.to.y()), vhi = std::max(v.from.y(), v.to.y());
            if (v.colour == colour && v.from.x() == double(x0) && lo <= vhi && hi >= vlo) {
                v.from.setY(std::min(lo, vlo));
                v.to.setY(std::max(hi, vhi));
                return;
            }
        }
        run.push_back(common::drawing::Line{QPointF(x0, y0), QPointF(x1, y1), colour});
        c.lastVertical = run.size() - 1;
        return;
    }
    // A curve resting on one row (a constant load, a steady state) continues
    // the previous piece instead of adding a line: the same pixels, far fewer
    // lines to paint.
    if (!run.empty() && y0 == y1) {
        common::drawing::Line &last = run.back();
        const double lastDx = last.to.x() - last.from.x();
        const double dx = double(x1) - double(x0);
        if (last.colour == colour && last.from.y() == y0 && last.to.y() == y0 && last.to.x() == x0
            && ((lastDx > 0 && dx > 0) || (lastDx < 0 && dx < 0))) {
            last.to.setX(x1);
            return;
        }
    }
    run.push_back(common::drawing::Line{QPointF(x0, y0), QPointF(x1, y1), colour});
}

void ChartFrame::spill(Curve &c)
{
    if (c.lines.empty() || c.mixedColours || m_noPixels)
        return;
    // The pixels hold one colour; a curve drawn in several stays in lines.
    const QRgb colour = c.pixels.isNull() ? c.lines.front().colour : c.pixelColour;
    for (const common::drawing::Line &line : c.lines) {
        if (line.colour != colour) {
            c.mixedColours = true;
            return;
        }
    }
    // Thousands of records to a pixel column paint one band of it: once is enough.
    joinVerticalsPerDeviceColumn(c.lines, m_deviceScale);
    // Lines are painted on a shared canvas and their pixels moved into the
    // curve's one-bit picture: painting on a one-bit or alpha-only image
    // directly is many times slower, or not what a colour device shows.
    if (m_canvas.isNull()) {
        m_canvas = QImage(m_devicePixels, QImage::Format_RGB32);
        if (m_canvas.isNull()) {  // no memory for the picture: the lines stay
            m_noPixels = true;
            return;
        }
        m_canvas.fill(kBlank);
    }
    if (c.pixels.isNull()) {
        c.pixels = QImage(m_devicePixels, QImage::Format_Mono);
        if (c.pixels.isNull()) {
            m_noPixels = true;
            return;
        }
        c.pixels.setColorTable({qRgba(0, 0, 0, 0), colour});
        c.pixels.fill(0);
        c.pixelColour = colour;
    }
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    {
        // The renderer's own pen and mapping: the pixels are the ones it
        // would paint for these lines at this resolution.
        QPainter painter(&m_canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const common::drawing::Line *penOf = nullptr;
        for (const common::drawing::Line &line : c.lines) {
            if (!penOf || penOf->widthPx != line.widthPx || penOf->dash != line.dash) {
                common::drawing::Line white = line;
                white.colour = 0xffffffff;
                painter.setPen(common::drawing::linePen(white));
                penOf = &line;
            }
            common::drawing::paintLine(painter, line, m_deviceScale);
            left = std::min({left, line.from.x(), line.to.x()});
            right = std::max({right, line.from.x(), line.to.x()});
            top = std::min({top, line.from.y(), line.to.y()});
            bottom = std::max({bottom, line.from.y(), line.to.y()});
        }
    }
    // Only the lines' neighbourhood can hold painted pixels (a wide pen or a
    // point rounded to the next pixel reaches a few pixels beyond).
    const auto pixel = [&](double twips, int limit) {
        return int(std::clamp(std::floor(twips * m_deviceScale), 0.0, double(limit)));
    };
    int widest = 1;
    for (const common::drawing::Line &line : c.lines)
        widest = std::max(widest, line.widthPx);
    const int margin = 2 + widest;
    const int x0 = std::max(0, pixel(left, m_canvas.width()) - margin);
    const int x1 = std::min(m_canvas.width(), pixel(right, m_canvas.width()) + margin + 1);
    const int y0 = std::max(0, pixel(top, m_canvas.height()) - margin);
    const int y1 = std::min(m_canvas.height(), pixel(bottom, m_canvas.height()) + margin + 1);
    for (int y = y0; y < y1; ++y) {
        auto *canvas = reinterpret_cast<QRgb *>(m_canvas.scanLine(y));
        uchar *bits = c.pixels.scanLine(y);
        for (int x = x0; x < x1; ++x) {
            if (canvas[x] != kBlank) {
                bits[x >> 3] |= uchar(0x80u >> (x & 7));
                canvas[x] = kBlank;
            }
        }
    }
    c.lines.clear();
    c.lastVertical = kNoLine;
    c.lastPoint = kNoLine;
}

void ChartFrame::flushCurves()
{
    for (Curve &c : m_curves)
        if (const auto line = c.gather.close())
            keepPiece(c, *line);
    size_t total = m_surface.shapes.size();
    for (const Curve &c : m_curves)
        total += c.pixels.isNull() ? c.lines.size() : 1;
    m_surface.shapes.reserve(total);
    for (Curve &c : m_curves) {
        if (!c.pixels.isNull()) {
            spill(c);
            const double twips = 1.0 / m_deviceScale;
            m_surface.shapes.push_back(common::drawing::Raster{
                QRectF(0, 0, c.pixels.width() * twips, c.pixels.height() * twips), c.pixels});
        }
        // What a curve of several colours could not spill stays a line.
        for (const auto &line : c.lines)
            m_surface.shapes.push_back(line);
        c = Curve{};
    }
    m_canvas = QImage();
}

void ChartFrame::mapTime(double x0, double dx, int run)
{
    ReadoutMap *map = readout();
    if (!map || run < 0 || run > 1)
        return;
    if (map->runs.size() <= size_t(run))
        map->runs.resize(size_t(run) + 1);
    map->runs[size_t(run)] = run == 0
        ? ReadoutRun{m_input.resultsPath, x0, dx, 3, lastRecord(), {}, m_runs[0].stamp}
        : ReadoutRun{m_input.comparePath, x0, dx, 3, compareLastRecord(), QStringLiteral(" (porówn.)"), m_runs[1].stamp};
}

void ChartFrame::mapCurve(Quantity quantity, const QString &name, const QString &unit, QRgb colour, int step)
{
    if (ReadoutMap *map = readout())
        map->curves.push_back(ReadoutCurve{quantity, name, unit, colour, step});
}

void ChartFrame::progressAt(int r, int run)
{
    if (r % 50 != 0 || !m_input.progress)
        return;
    // A compared run is drawn first: the bar counts its records, then the
    // chart's own after them.
    const int compared = hasComparison() ? compareLastRecord() : 0;
    const int total = lastRecord() + compared;
    if (r % 50 == 0 && m_input.progress && total != 0)
        m_input.progress(float(run == 1 ? r : compared + r) * 99.8f / float(total) + 0.1f);
}

QString ChartFrame::fixed(float v) const { return common::text::format(v, common::text::Pattern::Fixed, m_input.locale); }

QString ChartFrame::oneDecimal(float v) const
{
    return common::text::format(v, common::text::Pattern::OneDecimal, m_input.locale);
}

QString ChartFrame::general(float v) const { return common::text::general(v, m_input.locale); }

void DashedPath::segment(ChartFrame &frame, float x0, float y0, float x1, float y1, QRgb colour, int curve)
{
    if (x0 == x1 && std::isfinite(y0) && std::isfinite(y1)) {
        const float low = std::min(y0, y1), high = std::max(y0, y1);
        if (m_gathering && m_x == x0 && m_colour == colour && m_curve == curve) {
            m_low = std::min(m_low, low);
            m_high = std::max(m_high, high);
            return;
        }
        finish(frame);
        m_gathering = true;
        m_x = x0;
        m_low = low;
        m_high = high;
        m_colour = colour;
        m_curve = curve;
        return;
    }
    finish(frame);
    walk(frame, x0, y0, x1, y1, colour, curve);
}

void DashedPath::finish(ChartFrame &frame)
{
    if (!m_gathering)
        return;
    m_gathering = false;
    walk(frame, m_x, m_low, m_x, m_high, m_colour, m_curve);
}

void DashedPath::walk(ChartFrame &frame, float x0, float y0, float x1, float y1, QRgb colour, int curve)
{
    const double period = kDash + kGap;
    const double dx = double(x1) - double(x0), dy = double(y1) - double(y0);
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length))
        return;
    if (length == 0) {
        if (m_phase < kDash)
            frame.segment(x0, y0, x1, y1, colour, curve);
        return;
    }
    // Only the part inside the picture (and a margin) is walked step by
    // step: a wild sample far off the screen costs no millions of dashes.
    double from = 0, to = 1;
    const double margin = period;
    const auto clip = [&](double p, double q) {  // keeps p * t <= q
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return true;
    };
    if (!clip(-dx, double(x0) + margin) || !clip(dx, frame.W + margin - double(x0)) || !clip(-dy, double(y0) + margin)
        || !clip(dy, frame.H + margin - double(y0)) || from >= to) {
        m_phase = std::fmod(m_phase + length, period);
        return;
    }
    const auto at = [&](double s, float a, float b, double d) {
        return s >= length ? b : float(double(a) + d * s / length);
    };
    double done = from * length;
    const double end = to * length;
    m_phase = std::fmod(m_phase + done, period);
    while (done < end) {
        const bool dash = m_phase < kDash;
        const double stop = std::min(end, done + ((dash ? kDash : period) - m_phase));
        if (stop <= done) {  // a remainder too small to move the position on
            m_phase = dash ? kDash : 0;
            continue;
        }
        if (dash)
            frame.segment(at(done, x0, x1, dx), at(done, y0, y1, dy), at(stop, x0, x1, dx), at(stop, y0, y1, dy),
                          colour, curve);
        m_phase += stop - done;
        if (m_phase >= period)
            m_phase -= period;
        done = stop;
    }
    m_phase = std::fmod(m_phase + (length - end), period);
}

} // namespace chart
} // namespace dravik
