// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/renderer.h"

#include "common/records/files.h"

#include <QIODevice>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace common::drawing {

const QFont &FontSet::font(FontRole role) const
{
    switch (role) {
    case FontRole::Bold:
        return bold;
    case FontRole::Print:
        return print;
    case FontRole::Normal:
        break;
    }
    return normal;
}

FontSet FontSet::standard()
{
    FontSet set;
    // Arial only where Liberation Sans is missing: both have the same metrics.
    set.normal.setFamilies({QString::fromLatin1(kFaceFamily), QStringLiteral("Arial")});
    set.normal.setStyleHint(QFont::SansSerif);
    set.normal.setPointSizeF(8.25);
    set.bold = set.normal;
    set.bold.setBold(true);
    set.print = set.normal;
    set.print.setPointSizeF(10);
    return set;
}

namespace {

// Text layout shared by measuring and painting, in device pixels.
QSizeF textSizePx(const QFontMetricsF &metrics, const QString &text)
{
    const QStringList lines = text.split(u'\n');
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Whole pixels per line, as a label sized to its text has: a two-line
    // label is exactly two one-line labels high.
    return {std::ceil(width), std::ceil(metrics.height()) * double(lines.size())};
}

Qt::PenStyle penStyle(Dash dash)
{
    switch (dash) {
    case Dash::Dash:
        return Qt::DashLine;
    case Dash::Dot:
        return Qt::DotLine;
    case Dash::Solid:
        break;
    }
    return Qt::SolidLine;
}

} // namespace

namespace {

std::shared_ptr<QImage> deviceOf(double dpi)
{
    auto image = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    image->setDotsPerMeterX(dpm);
    image->setDotsPerMeterY(dpm);
    return image;
}

} // namespace

QFont fittedToRow(const QFont &face, double rowTwips, double dpi)
{
    const auto device = deviceOf(dpi);
    const auto lineTwips = [&](const QFont &font) {
        return QFontMetricsF(font, device.get()).height() * kTwipsPerInch / dpi;
    };
    QFont font = face;
    // The line height is close to proportional to the size; hinting at the
    // device's resolution may round it up a little, hence the check after.
    const double reference = 100.0;
    font.setPointSizeF(reference);
    double points = reference * rowTwips / lineTwips(font);
    font.setPointSizeF(points);
    for (int step = 0; step < 50 && points > 1.0 && lineTwips(font) > rowTwips; ++step) {
        points *= 0.99;
        font.setPointSizeF(points);
    }
    return font;
}

TextMeasure fontMeasure(const FontSet &fonts, double dpi)
{
    // Metrics are taken on an image of the target DPI, so a printer's or a
    // screen's text is measured in the same font it will be painted with.
    auto image = deviceOf(dpi);
    return [fonts, dpi, image](const QString &text, FontRole role) {
        const QFontMetricsF metrics(fonts.font(role), image.get());
        const QSizeF px = textSizePx(metrics, text);
        const double twipsPerPixel = kTwipsPerInch / dpi;
        return QSizeF(px.width() * twipsPerPixel, px.height() * twipsPerPixel);
    };
}

QPen linePen(const Line &line)
{
    QPen pen(QColor::fromRgba(line.colour));
    pen.setWidth(std::max(1, line.widthPx));
    pen.setCosmetic(true);
    pen.setStyle(penStyle(line.dash));
    return pen;
}

QLineF deviceLine(const Line &line, double scale)
{
    return QLineF(QPointF(line.from.x() * scale, line.from.y() * scale),
                  QPointF(line.to.x() * scale, line.to.y() * scale));
}

void paintLine(QPainter &painter, const Line &line, double scale)
{
    painter.drawLine(deviceLine(line, scale));
}

namespace {

// The set pixels of a one-bit raster as rectangles: runs along a row,
// joined with the run of the same span in the row above. Pixel-aligned
// fills are what a vector file can hold of it that every viewer paints on
// exactly those pixels at the resolution the raster was made for.
std::vector<QRect> pixelRectangles(const QImage &image)
{
    std::vector<QRect> done;
    std::vector<QRect> open;  // rectangles ending in the previous row
    std::vector<QRect> next;
    for (int y = 0; y < image.height(); ++y) {
        next.clear();
        const uchar *bits = image.constScanLine(y);
        size_t o = 0;
        for (int x = 0; x < image.width();) {
            if (!(bits[x >> 3] & (0x80u >> (x & 7)))) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (bits[x >> 3] & (0x80u >> (x & 7))))
                ++x;
            while (o < open.size() && open[o].left() < start)
                done.push_back(open[o++]);
            if (o < open.size() && open[o].left() == start && open[o].right() == x - 1) {
                QRect grown = open[o++];
                grown.setBottom(y);
                next.push_back(grown);
            } else {
                next.push_back(QRect(start, y, x - start, 1));
            }
        }
        for (; o < open.size(); ++o)
            done.push_back(open[o]);
        open.swap(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

void paintRaster(QPainter &painter, const Raster &raster, double scale)
{
    const QRectF target(raster.rect.left() * scale, raster.rect.top() * scale, raster.rect.width() * scale,
                        raster.rect.height() * scale);
    if (raster.image.isNull() || raster.image.width() == 0 || raster.image.height() == 0)
        return;
    const QPaintEngine *engine = painter.paintEngine();
    if (raster.image.format() == QImage::Format_Mono && raster.image.colorTable().size() == 2
        && !(engine && engine->type() == QPaintEngine::Raster)) {
        // A vector file (SVG, PDF, a printer): the pixels as filled
        // rectangles, which no viewer smooths or blends the way it may an image.
        const double sx = target.width() / raster.image.width();
        const double sy = target.height() / raster.image.height();
        const QColor colour = QColor::fromRgba(raster.image.colorTable()[1]);
        for (const QRect &r : pixelRectangles(raster.image))
            painter.fillRect(QRectF(target.left() + r.left() * sx, target.top() + r.top() * sy, r.width() * sx,
                                    r.height() * sy),
                             colour);
        return;
    }
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QSizeF devicePixels = target.size() * ratio;
    if (std::abs(devicePixels.width() - raster.image.width()) < 0.01
        && std::abs(devicePixels.height() - raster.image.height()) < 0.01) {
        // The resolution it was made for: pixel for pixel, never resampled.
        QImage image = raster.image;
        image.setDevicePixelRatio(ratio);
        painter.drawImage(target.topLeft(), image);
    } else {
        painter.drawImage(target, raster.image);
    }
}

} // namespace

void paint(QPainter &painter, const Drawing &drawing, double dpi, const FontSet &fonts)
{
    const double scale = dpi / kTwipsPerInch;  // device pixels per twip
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Charts are long runs of lines in one pen; setting a pen costs more than
    // drawing a short line, so it is set only when it changes.
    const Line *penOf = nullptr;
    for (const Shape &shape : drawing.shapes) {
        if (const auto *line = std::get_if<Line>(&shape)) {
            if (!penOf || penOf->colour != line->colour || penOf->widthPx != line->widthPx
                || penOf->dash != line->dash) {
                painter.setPen(linePen(*line));
                penOf = line;
            }
            paintLine(painter, *line, scale);
        } else if (const auto *rect = std::get_if<FilledRect>(&shape)) {
            penOf = nullptr;
            const QRectF r(rect->rect.left() * scale, rect->rect.top() * scale, rect->rect.width() * scale,
                           rect->rect.height() * scale);
            painter.fillRect(r, QColor::fromRgba(rect->colour));
        } else if (const auto *circle = std::get_if<Circle>(&shape)) {
            penOf = nullptr;
            QPen pen(QColor::fromRgba(circle->colour));
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(circle->centre.x() * scale, circle->centre.y() * scale),
                                circle->radius * scale, circle->radius * scale);
        } else if (const auto *raster = std::get_if<Raster>(&shape)) {
            paintRaster(painter, *raster, scale);
        }
    }
    for (const Label &label : drawing.labels) {
        if (!label.visible || label.text.isEmpty())
            continue;
        const QFont &font = fonts.font(label.role);
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const QSizeF size = textSizePx(metrics, label.text);
        const QRectF box(label.pos.x() * scale, label.pos.y() * scale, size.width(), size.height());
        if (label.opaque)
            painter.fillRect(box, QColor::fromRgba(label.background));
        painter.setPen(QColor::fromRgba(label.colour));
        if (label.wordCentres.empty()) {
            painter.drawText(box, (label.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, label.text);
            continue;
        }
        // A row set under columns: each word where the layout puts it, measured
        // in the face and on the device it is painted on.
        const TextMeasure measure = [&metrics, scale](const QString &text, FontRole) {
            const QSizeF px = textSizePx(metrics, text);
            return QSizeF(px.width() / scale, px.height() / scale);
        };
        for (const TextRun &run : labelRuns(label, measure)) {
            painter.drawText(QRectF(run.left * scale, box.top(), run.width * scale + 1, box.height()),
                             Qt::AlignLeft | Qt::AlignTop, run.text);
        }
    }
    painter.restore();
}

QImage renderImage(const Drawing &drawing, QSize sizePx, const FontSet &fonts, double dpi)
{
    QImage image(sizePx, QImage::Format_RGB32);
    // A picture of a valid size that could not be made is memory run out.
    if (image.isNull() && !sizePx.isEmpty())
        throw std::bad_alloc();
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(QColor::fromRgba(drawing.background));
    QPainter painter(&image);
    paint(painter, drawing, dpi, fonts);
    return image;
}

namespace {

// The writer of a picture as a device: what is painted goes straight into
// the atomic file, never into a whole copy of the document in memory.
class AtomicFileDevice final : public QIODevice {
public:
    explicit AtomicFileDevice(records::AtomicFile &file) : m_file(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override { return m_file.write(data, size) ? size : -1; }

private:
    records::AtomicFile &m_file;
};

} // namespace

QString saveDrawing(const Drawing &drawing, QSize sizePx, const FontSet &fonts, const QString &path, double dpi)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") && suffix != QLatin1String("pdf"))
        return QStringLiteral(" Nieznany rodzaj pliku: ") + path + QStringLiteral(" (dozwolone: .png, .svg, .pdf).");
    records::AtomicFile file(path);
    const auto failed = [&] { return records::writeFailureMessage(path, {false, file.error()}); };
    if (!file.isOpen())
        return failed();
    AtomicFileDevice device(file);
    if (suffix == QLatin1String("png")) {
        const QImage image = renderImage(drawing, sizePx, fonts, dpi);
        if (!image.save(&device, "PNG"))
            return file.error().isEmpty() ? QStringLiteral(" Nie można utworzyć obrazu PNG.") : failed();
    } else if (suffix == QLatin1String("svg")) {
        QSvgGenerator generator;
        generator.setOutputDevice(&device);
        generator.setSize(sizePx);
        generator.setViewBox(QRect(QPoint(0, 0), sizePx));
        generator.setResolution(int(std::lround(dpi)));
        QPainter painter(&generator);
        painter.fillRect(QRect(QPoint(0, 0), sizePx), QColor::fromRgba(drawing.background));
        paint(painter, drawing, dpi, fonts);
        painter.end();
    } else {
        QPdfWriter writer(&device);
        writer.setResolution(int(std::lround(dpi)));
        writer.setPageSize(QPageSize(QSizeF(sizePx.width() / dpi, sizePx.height() / dpi), QPageSize::Inch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        painter.fillRect(QRect(QPoint(0, 0), sizePx), QColor::fromRgba(drawing.background));
        paint(painter, drawing, dpi, fonts);
        painter.end();
    }
    device.close();
    if (!file.commit())
        return failed();
    return {};
}

} // namespace common::drawing
