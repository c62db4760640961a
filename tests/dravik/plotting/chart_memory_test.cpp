// SPDX-License-Identifier: GPL-3.0-or-later
// Long results files: the chart keeps lines in proportion to the picture, not
// to the file, and paints exactly what one line per record and curve paints.
#include "dravik/plotting/curve_sink.h"
#include "dravik/plotting/plot_selection.h"

#include "common/drawing/renderer.h"

#include "plot_fixtures.h"
#include "support/repeated_run.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <random>

using namespace plotfix;
using namespace dravik;

namespace {

struct Piece {
    float x0, y0, x1, y1;
    QRgb colour;
    int curve;
};

// The shapes alone, painted at the reference 15 twips per pixel.
QImage paintShapes(const Drawing &drawing)
{
    Drawing shapesOnly;
    shapesOnly.shapes = drawing.shapes;
    return common::drawing::renderImage(shapesOnly, QSize(1024, 768), common::drawing::FontSet::standard());
}

// What the frame keeps of `pieces`, and every piece as its own line in the
// same curve order.
std::pair<Drawing, Drawing> keptAndEvery(const std::vector<Piece> &pieces)
{
    Drawing kept;
    {
        const FileChart input = chartInput(QString());
        chart::CurveSink sink(kept, input);
        for (const Piece &p : pieces)
            sink.segment(p.x0, p.y0, p.x1, p.y1, p.colour, p.curve);
        sink.finish();
    }
    Drawing every;
    for (int curve = 0; curve < 8; ++curve)
        for (const Piece &p : pieces)
            if (p.curve == curve)
                every.line(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1), p.colour);
    return {std::move(kept), std::move(every)};
}

} // namespace

TEST(ChartMemory, KeptLinesPaintTheSamePixelsAsOneLinePerRecord)
{
    std::mt19937 random(7);
    auto between = [&](int lo, int hi) { return float(std::uniform_int_distribution<int>(lo, hi)(random)); };
    struct Case {
        const char *name;
        int records;
        float twipsPerRecord;  // how far apart the records lie on the time axis
        bool dropLines;        // the power chart's line from the zero row to each point
    } cases[] = {
        {"sparse noise", 4000, 3.1f, false},
        {"dense noise", 200000, 0.06f, false},
        {"dense with drop lines", 50000, 0.25f, true},
        {"one record per twip", 12000, 1.0f, false},
    };
    for (const Case &c : cases) {
        std::vector<Piece> pieces;
        const QRgb colours[3] = {kLightRed, kLightGreen, kLightBlue};
        float previousY[3] = {5000, 6000, 7000};
        int previousX = 0;
        for (int k = 0; k < c.records; ++k) {
            const int x = int(std::lround(1843.0f + float(k) * c.twipsPerRecord));
            for (int curve = 0; curve < 3; ++curve) {
                // A random walk with jumps: steep, flat and zero-length pieces.
                const float step = k % 97 == 0 ? between(-3000, 3000) : between(-40, 40) * float(curve);
                const float y = std::clamp(previousY[curve] + step, 1000.0f, 10000.0f);
                if (previousX != 0)
                    pieces.push_back({float(previousX), previousY[curve], float(x), y, colours[curve], curve});
                if (c.dropLines)
                    pieces.push_back({float(x), 10000.0f, float(x), y, colours[curve], curve});
                previousY[curve] = y;
            }
            previousX = x;
        }
        const auto [kept, every] = keptAndEvery(pieces);
        EXPECT_TRUE(paintShapes(kept) == paintShapes(every)) << c.name;
        // At most a vertical line, a joining line and a point per curve and twip.
        const double width = double(previousX) - 1843.0 + 1.0;
        EXPECT_LE(double(kept.shapes.size()), 3 * 3 * width + 3) << c.name;
        if (c.twipsPerRecord < 1) {
            EXPECT_LT(kept.shapes.size(), every.shapes.size() / 2) << c.name;
        }
    }
}

TEST(ChartMemory, LongFileChartKeepsLinesInProportionToThePicture)
{
    ResultsFolder folder;
    const int records = 300000;
    const QString path = folder.write(QStringLiteral("long.ch"), header1(), header2(),
                                      series(records, 1e-5f, [](int k, float t) {
                                          Sample s;
                                          s.ia = 40.0f + float(k % 13) - 6.0f;
                                          s.omega = 150.0f * (1.0f - std::exp(-t));
                                          s.tl = 10.0f;
                                          s.te = float(k % 7);
                                          s.u = 220.0f;
                                          s.iff = 1.0f;
                                          s.ea = s.omega;
                                          return s;
                                      }));
    PlotSelection all;
    all.ShowTe = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
    Drawing d;
    drawChart(d, ChartKinds::TimeFunctions, all, chartInput(path));
    // 7 curves, a plot about 12 750 twips wide: at most three lines per curve and twip.
    const double plotWidth = 0.95 * 15360 - 0.12 * 15360;
    EXPECT_LE(double(d.shapes.size()), 7 * 3 * plotWidth + 100);
    EXPECT_LT(d.shapes.size(), size_t(records));
    // The curves are there, each kept whole as pixels once past its budget.
    int rasters = 0;
    for (const auto &shape : d.shapes)
        if (const auto *r = std::get_if<common::drawing::Raster>(&shape))
            rasters += r->image.colorTable().size() == 2 && r->image.colorTable()[1] == kYellow ? 1 : 0;
    EXPECT_EQ(rasters, 1);
}

namespace {

constexpr QSize kWindow(1024, 768);

// The picture as a window on a screen of `ratio` device pixels per pixel
// paints it (at the window's 96 dpi), as the PNG export and the CLI's PNG do
// for ratio 1.
QImage windowPicture(const Drawing &drawing, int ratio)
{
    QImage image(kWindow * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor::fromRgba(drawing.background));
    QPainter painter(&image);
    common::drawing::paint(painter, drawing, 96, common::drawing::FontSet::standard());
    return image;
}

// The file written by the export (SVG, PDF) as an image at its own
// resolution: the SVG through Qt's renderer, the PDF through Poppler without
// smoothing; empty when Poppler is not installed.
QImage exportedPicture(const Drawing &drawing, const QString &path)
{
    const QString failure = common::drawing::saveDrawing(drawing, kWindow, common::drawing::FontSet::standard(), path);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    if (path.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(path);
        QImage image(kWindow, QImage::Format_RGB32);
        image.fill(QColor::fromRgba(drawing.background));
        QPainter painter(&image);
        svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(kWindow)));
        return image;
    }
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return {};
    const QString stem = path + QStringLiteral("-page");
    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-aa"), QStringLiteral("no"),
                                 QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"),
                                 QStringLiteral("-png"), path, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

Drawing rastersOf(const Drawing &drawing)
{
    Drawing only;
    for (const auto &shape : drawing.shapes)
        if (std::holds_alternative<common::drawing::Raster>(shape))
            only.shapes.push_back(shape);
    return only;
}

} // namespace

// A long run spills mostly points (a curve resting on a row for a moment):
// they are set at the pixel the painter lights for them, learned per
// fraction of a pixel, at any resolution, near the picture's edges and at
// fractions of a twip as well.
TEST(ChartMemory, SpilledPointsLightThePixelsThePainterLights)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-40, 15400), down(-40, 11560);
    for (const double dpi : {96.0, 120.0, 144.0, 192.0, 101.0}) {
        FileChart input = chartInput(QString());
        input.deviceDpi = dpi;
        std::vector<Piece> pieces;
        for (int k = 0; k < 60000; ++k) {
            float x = across(random), y = down(random);
            if (k % 3 != 0) {  // most on whole twips, as the charts hand them
                x = std::round(x);
                y = std::round(y);
            }
            if (k % 50 == 0)
                pieces.push_back({x, y, x, y + 400, kLightGreen, 0});
            else
                pieces.push_back({x, y, x, y, kLightGreen, 0});
        }
        Drawing kept;
        {
            chart::CurveSink sink(kept, input);
            for (const Piece &p : pieces)
                sink.segment(p.x0, p.y0, p.x1, p.y1, p.colour, p.curve);
            sink.finish();
        }
        Drawing every;
        for (const Piece &p : pieces)
            every.line(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1), p.colour);
        ASSERT_FALSE(rastersOf(kept).shapes.empty()) << dpi;  // the points were spilled
        const auto paint = [&](const Drawing &d) {
            QImage image(int(std::ceil(input.width * dpi / 1440)), int(std::ceil(input.height * dpi / 1440)),
                         QImage::Format_RGB32);
            image.fill(0xff000000);
            QPainter painter(&image);
            common::drawing::paint(painter, d, dpi, common::drawing::FontSet::standard());
            painter.end();
            return image;
        };
        EXPECT_EQ(differingPixels(paint(kept), paint(every)), 0) << dpi;
    }
}

// A real run laid end to end draws the same path over and over: every kind
// keeps what paints the pixels of every piece, in the window at any pixel
// ratio, in the CLI's and the export's PNG, SVG and PDF.
TEST(ChartMemory, RepeatedRunPaintsWhatEveryPiecePaintsInEveryOutput)
{
    ResultsFolder folder;
    PlotSelection all;
    all.ShowTe = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
    int rastered = 0;
    for (const int records : {5000, 200000}) {
        const QString path = folder.path(QStringLiteral("Repeated%1.ch").arg(records));
        ASSERT_TRUE(vdtest::writeRepeatedExampleRun(path, records));
        for (qint16 kind = ChartKinds::DynamicCharacteristic; kind <= ChartKinds::PowerEfficiency; ++kind) {
            const std::string name = std::to_string(records) + " records, kind " + std::to_string(kind);
            for (const int ratio : {1, 2}) {
                FileChart input = chartInput(path, kWindow.width() * 15, kWindow.height() * 15);
                input.measure = common::drawing::fontMeasure(common::drawing::FontSet::standard(), 96);
                input.deviceDpi = 96.0 * ratio;
                Drawing kept;
                drawChart(kept, kind, all, input);
                input.keepEveryPiece = true;
                Drawing every;
                drawChart(every, kind, all, input);
                EXPECT_EQ(differingPixels(windowPicture(kept, ratio), windowPicture(every, ratio)), 0)
                    << name << ", ratio " << ratio;
                if (ratio == 2)
                    continue;
                if (records == 200000) {
                    EXPECT_LT(kept.shapes.size(), every.shapes.size() / 10) << name;
                }
                const QString stem = folder.path(QStringLiteral("%1-%2-").arg(records).arg(kind));
                const Drawing pixels = rastersOf(kept);
                if (pixels.shapes.empty()) {
                    // Lines only: the PDF holds today's lines less the repeats.
                    const QImage a = exportedPicture(kept, stem + QStringLiteral("kept.pdf"));
                    const QImage b = exportedPicture(every, stem + QStringLiteral("every.pdf"));
                    EXPECT_EQ(differingPixels(a, b), 0) << name << ", pdf";
                    continue;
                }
                // Curves kept as pixels: the files paint exactly the window's
                // pixels of them at their resolution.
                ++rastered;
                const QImage window = windowPicture(pixels, 1);
                for (const char *suffix : {"svg", "pdf"}) {
                    const QImage file = exportedPicture(pixels, stem + QStringLiteral("pixels.") + QLatin1String(suffix));
                    if (!file.isNull()) {
                        EXPECT_EQ(differingPixels(file, window), 0) << name << ", " << suffix;
                    }
                }
            }
        }
    }
    EXPECT_GT(rastered, 0);  // the long file's charts over time are kept as pixels
}

TEST(ChartMemory, FileLongerThanAnyRunIsRefusedAtOnce)
{
    ResultsFolder folder;
    const QString path = folder.write(QStringLiteral("huge.ch"), header1(), header2(), {});
    {
        // Sparse: the length says 2 GiB and more without the disk holding it.
        QFile file(path);
        ASSERT_TRUE(file.resize(kMaxResultsFileBytes));
    }
    EXPECT_TRUE(ResultsReader(path).isOpen());  // the longest file a run writes
    EXPECT_EQ(ResultsReader(path).recordCount(), 2 + kMaxResultsDataRecords);
    {
        QFile file(path);
        ASSERT_TRUE(file.resize(kMaxResultsFileBytes + 32));
    }
    const ResultsReader reader(path);
    EXPECT_FALSE(reader.isOpen());
    EXPECT_TRUE(reader.problem().contains(QStringLiteral("dłuższy"))) << reader.problem().toStdString();
    EXPECT_FALSE(resultsFormatOk(path));
    PlotSelection selection;
    selection.ResultsPath = path;
    const auto fault = checkResultsFormat(selection);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->text, kResultsFormatFaultText);
    Drawing d;
    drawChart(d, ChartKinds::TimeFunctions, PlotSelection{}, chartInput(path));
    EXPECT_TRUE(lines(d, kYellow).empty());
}

TEST(ChartMemory, BracketsAndLeadingDotsNameOrdinaryResultsFiles)
{
    ResultsFolder folder;
    for (const QString &name : {QStringLiteral("x[1].ch"), QStringLiteral(".run.ch")}) {
        PlotSelection selection;
        selection.ResultsPath = folder.write(name, header1(), header2(), series(50, 0.01f, [](int, float) {
                                                 return Sample{0, 10, 20, 220, 5, 5, 1, 20};
                                             }));
        selection.PlotKind = ChartKinds::TimeFunctions;
        selection.ResultsChecked = true;
        EXPECT_EQ(chooseChartOrFile(selection), ChartOrFile::ChartDialog) << name.toStdString();
        EXPECT_EQ(setUpChartWindow(selection), ChartKinds::TimeFunctions) << name.toStdString();
    }
}
