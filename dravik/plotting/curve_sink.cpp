// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/curve_sink.h"

#include "common/drawing/renderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace dravik::chart {

using common::drawing::Drawing;

CurveSink::CurveSink(Drawing &surface, const ChartInput &input)
    : m_surface(surface), m_keepEveryPiece(input.keepEveryPiece), m_width(input.width), m_height(input.height)
{
    // The lines a curve may keep follow the picture: about as many bytes as
    // the curve's pixels take, and never fewer than a short run has pieces,
    // so ordinary charts stay lines all the way to an SVG or PDF.
    const double dpi = input.deviceDpi > 0 && std::isfinite(input.deviceDpi) ? input.deviceDpi : 96.0;
    m_deviceScale = dpi / common::drawing::kTwipsPerInch;
    const auto pixelsFor = [&](int twips) {
        return int(std::clamp(std::ceil(double(std::max(twips, 0)) * m_deviceScale - 1e-6), 1.0, 32767.0));
    };
    m_devicePixels = QSize(pixelsFor(m_width), pixelsFor(m_height));
    const double area = double(m_devicePixels.width()) * double(m_devicePixels.height());
    m_budget = std::max<size_t>(16384, size_t(area / 128));
}

void CurveSink::path(PathEnd &end, const int *xs, const int *ys, int count, QRgb colour, int curve)
{
    if (m_keepEveryPiece) {
        for (int k = 0; k < count; ++k) {
            if (end.x > 0)
                segment(float(end.x), float(end.y), float(xs[k]), float(ys[k]), colour, curve);
            end = PathEnd{xs[k], ys[k]};
        }
        return;
    }
    // The points on one x at a time: the piece that reaches it, then the
    // pieces standing on it.
    for (int k = 0; k < count;) {
        const int x = xs[k];
        int next = k + 1;
        while (next < count && xs[next] == x)
            ++next;
        int from = end.y;
        if (end.x != x) {
            if (end.x > 0)
                segment(float(end.x), float(end.y), float(x), float(ys[k]), colour, curve);
            from = ys[k];
            ++k;
        }
        if (x > 0)
            column(float(x), from, ys + k, next - k, colour, curve);
        end = PathEnd{x, ys[next - 1]};
        k = next;
    }
}

void CurveSink::column(float x, int from, const int *ys, int count, QRgb colour, int curve)
{
    // Handed one by one, the pieces from `from` through ys on x would leave
    // the sink holding the first vertical piece as it came and, when more
    // followed, the line from their lowest to their highest point, which
    // all of them reach one after the other; and each point where the
    // curve comes to rest. That is what it is handed, in one pass.
    int previous = from;
    int low = from, high = from;
    int moves = 0, firstFrom = 0, firstTo = 0;
    bool resting = false;
    for (int k = 0; k < count; ++k) {
        const int y = ys[k];
        if (y == previous) {
            if (!resting)
                segment(x, float(y), x, float(y), colour, curve);
            resting = true;
            continue;
        }
        resting = false;
        if (moves++ == 0) {
            firstFrom = previous;
            firstTo = y;
        }
        low = std::min(low, y);
        high = std::max(high, y);
        previous = y;
    }
    if (moves == 0)
        return;
    segment(x, float(firstFrom), x, float(firstTo), colour, curve);
    if (moves > 1)
        segment(x, float(low), x, float(high), colour, curve);
}

quint64 CurveSink::SeenPieces::hash(const CurvePiece &p)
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
    return h ^ (h >> 33);
}

bool CurveSink::SeenPieces::insert(const CurvePiece &piece)
{
    if (2 * (m_size + 1) > m_slots.size())
        grow();
    const quint64 h = hash(piece);
    const quint32 tag = quint32(h >> 32) | 1u;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = size_t(h) & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.tag == 0) {
            slot = Slot{piece, tag};
            ++m_size;
            return true;
        }
        // A piece that is not a number equals nothing, itself included.
        if (slot.tag == tag && slot.piece == piece)
            return false;
    }
}

void CurveSink::SeenPieces::grow()
{
    std::vector<Slot> old(std::max<size_t>(1024, 2 * m_slots.size()), Slot{});
    old.swap(m_slots);
    m_size = 0;
    for (const Slot &slot : old)
        if (slot.tag != 0)
            insert(slot.piece);
}

void CurveSink::SeenPieces::clear()
{
    std::fill(m_slots.begin(), m_slots.end(), Slot{});
    m_size = 0;
}

void CurveSink::add(Curve &c, float x0, float y0, float x1, float y1, QRgb colour)
{
    if (m_keepEveryPiece) {
        c.lines.push_back(common::drawing::Line{QPointF(x0, y0), QPointF(x1, y1), colour});
        return;
    }
    const bool point = x0 == x1 && y0 == y1;
    // A point in the pending pieces' colour may be kept before them, as the
    // gathering keeps it before the line it is gathering; anything else
    // comes after them.
    if (!point || colour != c.pending.colour)
        flushPending(c);
    if (!point && x0 == x1 && std::isfinite(x0) && std::isfinite(y0) && std::isfinite(y1)) {
        c.pending = Curve::Pending{1, x0, y0, y1, std::min(y0, y1), std::max(y0, y1), colour};
        c.pointLast = false;
        return;
    }
    pass(c, x0, y0, x1, y1, colour);
}

void CurveSink::flushPending(Curve &c)
{
    const Curve::Pending p = c.pending;
    if (p.pieces == 0)
        return;
    c.pending.pieces = 0;
    pass(c, p.x, p.y0, p.x, p.y1, p.colour);
    if (p.pieces > 1)
        pass(c, p.x, p.low, p.x, p.high, p.colour);
}

void CurveSink::pass(Curve &c, float x0, float y0, float x1, float y1, QRgb colour)
{
    // The gathering drops a point handed again right after itself; segment()
    // spares it the call.
    c.pointLast = x0 == x1 && y0 == y1;
    if (c.pointLast)
        c.point = CurvePiece{x0, y0, x1, y1, colour};
    const bool absorbed = c.gather.absorb(x0, y0, x1, y1, colour);
    if (const auto line = c.gather.handOver())
        keepPiece(c, *line);
    if (!absorbed)
        keepPiece(c, CurvePiece{x0, y0, x1, y1, colour});
}

void CurveSink::keepPiece(Curve &c, const CurvePiece &p)
{
    const auto [x0, y0, x1, y1, colour] = p;
    const float far = std::max(x0, x1);
    if (std::min(x0, x1) < c.reach)
        c.turnsBack = true;
    if (c.turnsBack && far <= c.reach) {
        // Drawing a piece again in its own colour adds no pixel.
        if (!c.seen.insert(p))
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

void CurveSink::keep(Curve &c, float x0, float y0, float x1, float y1, QRgb colour)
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

void CurveSink::spill(Curve &c)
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
    // Points are most of what a long run spills: each is set at its pixel
    // at once, and only the lines are left to the painter.
    size_t painted = 0;
    for (const common::drawing::Line &line : c.lines)
        if (!setPoint(c.pixels, line))
            c.lines[painted++] = line;
    c.lines.resize(painted);
    double left = std::numeric_limits<double>::max(), top = left, right = -left, bottom = -left;
    if (!c.lines.empty()) {
        // The renderer's own pen and mapping: the pixels are the ones it
        // would paint for these lines at this resolution.
        QPainter painter(&m_canvas);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Solid lines of one pen go to the painter together.
        std::vector<QLineF> batch;
        batch.reserve(c.lines.size());
        const common::drawing::Line *penOf = nullptr;
        const auto paintBatch = [&] {
            painter.drawLines(batch.data(), int(batch.size()));
            batch.clear();
        };
        for (const common::drawing::Line &line : c.lines) {
            if (!penOf || penOf->widthPx != line.widthPx || penOf->dash != line.dash
                || line.dash != common::drawing::Dash::Solid) {
                paintBatch();
                common::drawing::Line white = line;
                white.colour = 0xffffffff;
                painter.setPen(common::drawing::linePen(white));
                penOf = &line;
            }
            batch.push_back(common::drawing::deviceLine(line, m_deviceScale));
            left = std::min({left, line.from.x(), line.to.x()});
            right = std::max({right, line.from.x(), line.to.x()});
            top = std::min({top, line.from.y(), line.to.y()});
            bottom = std::max({bottom, line.from.y(), line.to.y()});
        }
        paintBatch();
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

bool CurveSink::setPoint(QImage &pixels, const common::drawing::Line &line)
{
    if (line.from != line.to || line.widthPx > 1 || line.dash != common::drawing::Dash::Solid)
        return false;
    const QPointF at = common::drawing::deviceLine(line, m_deviceScale).p1();
    // Well inside the picture, where the painter's clipping has no say.
    constexpr double edge = 4;
    if (!(at.x() >= edge && at.x() < pixels.width() - edge && at.y() >= edge && at.y() < pixels.height() - edge))
        return false;
    const double column = std::floor(at.x()), row = std::floor(at.y());
    const double fx = at.x() - column, fy = at.y() - row;  // exact
    Fractions key{};
    std::memcpy(&key.x, &fx, sizeof fx);
    std::memcpy(&key.y, &fy, sizeof fy);
    auto known = m_pointPixels.find(key);
    if (known == m_pointPixels.end()) {
        if (m_pointPixels.size() >= kMostFractions)
            return false;
        // The point at the same fractions of a pixel on a small picture.
        constexpr int middle = 4;
        QImage probe(2 * middle + 1, 2 * middle + 1, QImage::Format_RGB32);
        probe.fill(kBlank);
        {
            QPainter painter(&probe);
            painter.setRenderHint(QPainter::Antialiasing, false);
            common::drawing::Line white = line;
            white.colour = 0xffffffff;
            painter.setPen(common::drawing::linePen(white));
            const QPointF p(middle + fx, middle + fy);
            const QLineF point(p, p);
            painter.drawLines(&point, 1);
        }
        std::optional<QPoint> lit;
        int count = 0;
        for (int y = 0; y < probe.height(); ++y)
            for (int x = 0; x < probe.width(); ++x)
                if (probe.pixel(x, y) != kBlank && count++ == 0)
                    lit = QPoint(x - middle, y - middle);
        known = m_pointPixels.emplace(key, count == 1 ? lit : std::nullopt).first;
    }
    if (!known->second)
        return false;
    const int x = int(column) + known->second->x(), y = int(row) + known->second->y();
    pixels.scanLine(y)[x >> 3] |= uchar(0x80u >> (x & 7));
    return true;
}

void CurveSink::finish()
{
    for (Curve &c : m_curves)
        flushPending(c);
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

void DashedPath::segment(CurveSink &sink, float x0, float y0, float x1, float y1, QRgb colour, int curve)
{
    if (x0 == x1 && std::isfinite(y0) && std::isfinite(y1)) {
        const float low = std::min(y0, y1), high = std::max(y0, y1);
        if (m_gathering && m_x == x0 && m_colour == colour && m_curve == curve) {
            m_low = std::min(m_low, low);
            m_high = std::max(m_high, high);
            return;
        }
        finish(sink);
        m_gathering = true;
        m_x = x0;
        m_low = low;
        m_high = high;
        m_colour = colour;
        m_curve = curve;
        return;
    }
    finish(sink);
    walk(sink, x0, y0, x1, y1, colour, curve);
}

void DashedPath::finish(CurveSink &sink)
{
    if (!m_gathering)
        return;
    m_gathering = false;
    walk(sink, m_x, m_low, m_x, m_high, m_colour, m_curve);
}

void DashedPath::walk(CurveSink &sink, float x0, float y0, float x1, float y1, QRgb colour, int curve)
{
    const double period = kDash + kGap;
    const double dx = double(x1) - double(x0), dy = double(y1) - double(y0);
    const double length = std::hypot(dx, dy);
    if (!std::isfinite(length))
        return;
    if (length == 0) {
        if (m_phase < kDash)
            sink.segment(x0, y0, x1, y1, colour, curve);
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
    if (!clip(-dx, double(x0) + margin) || !clip(dx, sink.width() + margin - double(x0)) || !clip(-dy, double(y0) + margin)
        || !clip(dy, sink.height() + margin - double(y0)) || from >= to) {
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
            sink.segment(at(done, x0, x1, dx), at(done, y0, y1, dy), at(stop, x0, x1, dx), at(stop, y0, y1, dy),
                          colour, curve);
        m_phase += stop - done;
        if (m_phase >= period)
            m_phase -= period;
        done = stop;
    }
    m_phase = std::fmod(m_phase + (length - end), period);
}

} // namespace dravik::chart
