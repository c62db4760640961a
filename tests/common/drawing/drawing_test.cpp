// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/drawing/drawing.h"
#include "common/drawing/renderer.h"
#include "common/drawing/readout.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common::drawing;

namespace {

// Coordinates are in twips; at 96 dpi one pixel is 15 twips. So 150 twips is 10 px, and the circle
// centred at 1200 with radius 150 spans 70..90 px around 80.
Drawing sample()
{
    Drawing d;
    d.background = qRgb(0, 0, 0);
    d.line({150, 150}, {1350, 150}, qRgb(255, 0, 0));          // 10..90 px at 96 dpi, y = 10
    d.fill(QRectF(QPointF(300, 300), QPointF(600, 600)), qRgb(0, 255, 0));  // 20..40 px
    d.circle({1200, 1200}, 150, qRgb(0, 0, 255));
    // label() returns a reference, so the fields set here change the label kept inside the
    // drawing.
    Label &label = d.label(QStringLiteral("Lbl(0)"));
    label.text = QStringLiteral("1500\n{Obr/min}");
    label.pos = {0, 1400};
    label.visible = true;
    return d;
}

TEST(Drawing, LabelsAreFoundByIdAndCreatedOnce)
{
    Drawing d;
    // Two label() calls with one id reach a single entry: the text set by the first call and the
    // visibility set by the second end up on the same label.
    d.label(QStringLiteral("Lbl(1)")).text = QStringLiteral("a");
    d.label(QStringLiteral("Lbl(1)")).visible = true;
    ASSERT_EQ(d.labels.size(), 1u);
    ASSERT_NE(d.findLabel(QStringLiteral("Lbl(1)")), nullptr);
    EXPECT_TRUE(d.findLabel(QStringLiteral("Lbl(1)"))->visible);
    // findLabel gives null for an id never created; unlike label(), it adds nothing.
    EXPECT_EQ(d.findLabel(QStringLiteral("Lbl(2)")), nullptr);
}

TEST(Drawing, RendererMapsTwipsToPixelsAtTheDeviceDpi)
{
    const FontSet fonts = FontSet::standard();
    const QImage image = renderImage(sample(), QSize(120, 120), fonts, 96.0);
    // Each shape is checked with one pixel inside and one just outside it: the line at y 10 but
    // not 12, and the fill up to 40 px but not at 41.
    EXPECT_EQ(image.pixel(50, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 12), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(41, 41), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(90, 80), qRgb(0, 0, 255));  // right edge of the circle

    // Twice the DPI, everything lands twice as far.
    const QImage fine = renderImage(sample(), QSize(240, 240), fonts, 192.0);
    // At 192 dpi the line's 150 twips become 20 px and the fill's 300..600 twips become 40..80 px,
    // so (100, 20) and (60, 60) land on them.
    EXPECT_EQ(fine.pixel(100, 20), qRgb(255, 0, 0));
    EXPECT_EQ(fine.pixel(60, 60), qRgb(0, 255, 0));
}

TEST(Drawing, MeasureGrowsWithLinesAndDpi)
{
    const FontSet fonts = FontSet::standard();
    const TextMeasure measure = fontMeasure(fonts, 96.0);
    const QSizeF one = measure(QStringLiteral("1500"), FontRole::Normal);
    const QSizeF two = measure(QStringLiteral("1500\n{Obr/min}"), FontRole::Normal);
    EXPECT_GT(one.width(), 0);
    // Sizes come back in twips, so a second line should add about one line's height, within one
    // twip of rounding.
    EXPECT_NEAR(two.height(), 2 * one.height(), 1.0);
    EXPECT_GT(two.width(), one.width());
    const QSizeF printed = fontMeasure(fonts, 600.0)(QStringLiteral("1500"), FontRole::Normal);
    EXPECT_NEAR(printed.height(), one.height(), one.height() * 0.25);  // twips do not depend on DPI
}

TEST(Drawing, SavesPngSvgAndPdfAndRefusesOtherSuffixes)
{
    QTemporaryDir dir;
    const FontSet fonts = FontSet::standard();
    for (const char *name : {"c.png", "c.svg", "c.pdf"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        // saveDrawing returns an error text, empty on success. The file format follows the path's
        // suffix.
        EXPECT_TRUE(saveDrawing(sample(), QSize(200, 150), fonts, path).isEmpty()) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 100) << name;
    }
    QImage png(dir.filePath(QStringLiteral("c.png")));
    EXPECT_EQ(png.size(), QSize(200, 150));
    // An unknown suffix and a folder that does not exist both yield a non-empty error.
    EXPECT_FALSE(saveDrawing(sample(), QSize(10, 10), fonts, dir.filePath(QStringLiteral("c.bmpx"))).isEmpty());
    EXPECT_FALSE(saveDrawing(sample(), QSize(10, 10), fonts, dir.filePath(QStringLiteral("no/c.png"))).isEmpty());
}

// The layouts place labels by fixed fractions of the window or page and were
// drawn for narrow faces; every drawing and printout must get Liberation Sans
// (Arial's metrics), not whatever a generic sans hint resolves to.
TEST(Faces, StandardSetIsLiberationSansAtTheLayoutSizes)
{
    const FontSet fonts = FontSet::standard();
    struct Case {
        FontRole role;
        double points;
        bool bold;
    };
    const Case cases[] = {{FontRole::Normal, 8.25, false}, {FontRole::Bold, 8.25, true}, {FontRole::Print, 10, false}};
    for (const Case &c : cases) {
        const QFont &font = fonts.font(c.role);
        // QFontInfo reports the face the system actually matched, not the one requested, so a
        // substituted face fails the family check below.
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), QStringLiteral("Liberation Sans")) << int(c.role);
        EXPECT_EQ(info.bold(), c.bold) << int(c.role);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points) << int(c.role);
        // Arial's widths: figures 1139/2048 of the em, the blank 569/2048.
        QFont sized = font;
        // At a pixel size of 2048, an advance in pixels equals the face's design units per em, so
        // it compares directly with the figures above, within 2.
        sized.setPixelSize(2048);
        const QFontMetricsF metrics(sized);
        EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("5")), 1139, 2) << int(c.role);
        EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral(" ")), 569, 2) << int(c.role);
    }
}

TEST(Faces, FittedToRowFillsTheRowWithoutExceedingIt)
{
    const QFont face = FontSet::standard().print;
    for (double dpi : {300.0, 600.0}) {
        QImage device(1, 1, QImage::Format_ARGB32);
        // Dots per metre are derived from dpi: 300 / 0.0254 rounds to 11811. This gives the
        // metrics below the tested resolution.
        device.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        device.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        for (double row : {129.0, 188.0, 202.0, 240.0}) {
            const QFont fitted = fittedToRow(face, row, dpi);
            // A line height in device pixels, times kTwipsPerInch and divided by dpi, gives the
            // height in twips, the unit the row is measured in.
            const double line = QFontMetricsF(fitted, &device).height() * kTwipsPerInch / dpi;
            // At every row and resolution tried, the fitted face must fill at least 95 percent of
            // the row and never exceed it.
            EXPECT_LE(line, row) << row << " twips at " << dpi << " dpi";
            EXPECT_GE(line, 0.95 * row) << row << " twips at " << dpi << " dpi";
            EXPECT_EQ(QFontInfo(fitted).family(), QStringLiteral("Liberation Sans"));
        }
    }
}

} // namespace

TEST(Readout, InterpolatesBetweenTheNeighboursOfX)
{
    // Two points share x = 2, forming a vertical step from 14 to 20.
    const std::vector<QPointF> curve = {{0, 10}, {2, 14}, {2, 20}, {6, 0}};
    struct Case {
        double x;
        std::optional<double> y;
    } const cases[] = {
        {0, 10}, {1, 12}, {2, 20},  // a vertical step takes its last point
        {3, 15}, {6, 0}, {-0.1, std::nullopt}, {6.1, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        // At x = 1 the neighbours (0,10) and (2,14) give 12. At x = 3 they are (2,20) and (6,0),
        // giving 20 - 5 = 15. Outside 0..6, or at NaN, there is no value.
        const auto y = interpolateAt(curve, c.x);
        ASSERT_EQ(y.has_value(), c.y.has_value());
        if (y) {
            EXPECT_DOUBLE_EQ(*y, *c.y);
        }
    }
    // An empty curve yields no value for any x.
    EXPECT_FALSE(interpolateAt({}, 0));
}

TEST(Readout, TextsKeepFourFiguresInTheLocalesFormat)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        double value;
        const char *unit;
        const QLocale &locale;
        QString text;
    } const cases[] = {
        {23.684, "Nm", polish, QStringLiteral("M = 23,68 Nm")},
        {23.684, "Nm", english, QStringLiteral("M = 23.68 Nm")},
        {1432.7, "obr/min", polish, QStringLiteral("M = 1433 obr/min")},
        {0.0012345, "s", polish, QStringLiteral("M = 0,0012 s")},
        {-0.00001, "A", polish, QStringLiteral("M = 0 A")},
        {-5.5, "", polish, QStringLiteral("M = -5,500")},
    };
    // In these examples 1432.7 rounds to 1433, and -0.00001 shows as 0 with no minus sign. An
    // empty unit leaves no trailing blank after -5,500, and the locale chooses comma or point.
    for (const Case &c : cases)
        EXPECT_EQ(readoutText(QStringLiteral("M"), c.value, QString::fromUtf8(c.unit), c.locale), c.text);
}
