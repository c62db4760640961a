// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/print_chart.h"

#include "chart_fixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <set>

using namespace velmora;
using chart_fixture::family;
using chart_fixture::linesIn;
using common::drawing::FilledRect;
using common::drawing::Label;
using common::drawing::Line;

namespace {

// An English locale, so the expected strings below use '.' as the decimal separator.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// An A4 page; Hc = round(0.54 * 16838) = 9093, off = 909.3.
const PrintPage kA4{QSizeF(11906, 16838), 240};
constexpr double kPW = 11906;
constexpr double kHc = 9093;
constexpr double kOff = 909.3;
const double kAxisY = 0.85 * kHc + kOff;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// The labels in drawing order are the printout's text rows; row n is at index n - 1.
const std::vector<Label> &rows(const PrintedChart &page) { return page.drawing.labels; }

} // namespace

TEST(PrintChart, TitleSpeedRowAndLegend)
{
    // Two curves whose values rise with the point index, from 2.0 at point 0 to 21.9 at point 199.
    VelmoraModel model = family(UVaried, {220, 380}, [](int, int j) { return 2.0f + 0.1f * float(j); });
    model.ScenarioLabel = QStringLiteral("U = Var");
    model.PrintCurveLabels[0] = QStringLiteral("220.0 V");
    // The surrounding blanks are trimmed on the page: the legend row below reads "380.0 V" after
    // its ten blanks.
    model.PrintCurveLabels[1] = QStringLiteral(" 380.0 V ");
    chooseChartKind(model, ChartTorque);
    EXPECT_EQ(model.ChartKind, ChartTorque);

    const auto page = printChart(model, ChartTorque, kA4, kEnglish);
    ASSERT_TRUE(page);
    const auto &r = rows(*page);
    ASSERT_GE(r.size(), 6u);
    const size_t n = r.size();

    // After the graphics: a blank row where the last axis line ended, the
    // speed row, a blank row, the title and one legend row per curve.
    EXPECT_EQ(r[n - 6].text, " ");
    // The blank row stands 2 twips right of the value axis at 0.1 PW, where the last of its three
    // lines was drawn.
    EXPECT_NEAR(r[n - 6].pos.x(), 0.1 * kPW + 2, 1e-3);
    EXPECT_NEAR(r[n - 6].pos.y(), kAxisY, 1e-3);
    // t0..t4 are 21 characters long, so the gaps are round(59 / 1.62) = 36 blanks.
    EXPECT_EQ(r[n - 5].text, blanks(22) + "0.0" + blanks(36) + "375" + blanks(36) + "750" + blanks(36) + "1125"
                                 + blanks(36) + "1500 o/m");
    // The speed row sits one row height (240) under the blank row at the axis, at the left edge.
    EXPECT_EQ(r[n - 5].pos, QPointF(0, r[n - 6].pos.y() + 240));
    EXPECT_EQ(r[n - 4].text, " ");
    EXPECT_EQ(r[n - 3].text, blanks(10) + "Moment elektromagn. w funkcji prędkości obrotowej (U = Var)");
    EXPECT_EQ(r[n - 3].colour, qRgb(0, 0, 0));
    EXPECT_EQ(r[n - 2].text, blanks(10) + "220.0 V");
    EXPECT_EQ(r[n - 2].colour, printPalette(1));
    EXPECT_EQ(r[n - 1].text, blanks(10) + "380.0 V");
    EXPECT_EQ(r[n - 1].colour, printPalette(2));
    // Five rows below the blank one: speed row, blank, title, and the two legend rows.
    EXPECT_EQ(r[n - 1].pos, QPointF(0, r[n - 6].pos.y() + 5 * 240));
    for (const Label &row : r) {
        EXPECT_TRUE(row.visible);
        EXPECT_EQ(row.role, common::drawing::FontRole::Print);
    }
    // The legend ends in the last curve's colour, yet the scale rows, the
    // title and the axes of every printout are black.
    const auto &shapes = page->drawing.shapes;
    ASSERT_GE(shapes.size(), 6u);
    // The last six shapes are the axis lines, all in the print foreground.
    for (size_t i = shapes.size() - 6; i < shapes.size(); ++i)
        EXPECT_EQ(std::get<Line>(shapes[i]).colour, kPrintForeground);
    // Row 8 is the top value label; it stays in the foreground colour although the legend leaves
    // the last curve in a palette colour.
    EXPECT_EQ(r[7].colour, kPrintForeground);
    // A second printout of the same model draws the same curve and keeps row 8 black, so nothing
    // carries over from the previous print.
    const auto again = printChart(model, ChartTorque, kA4, kEnglish);
    ASSERT_TRUE(again);
    EXPECT_EQ(linesIn(again->drawing, printPalette(2)).size(), linesIn(page->drawing, printPalette(2)).size());
    EXPECT_EQ(rows(*again)[7].colour, kPrintForeground);

    // Other kinds end the speed row in " {o/m}": 23 characters, gaps of 35.
    const auto current = printChart(model, ChartCurrent, kA4, kEnglish);
    ASSERT_TRUE(current);
    EXPECT_EQ(rows(*current)[rows(*current).size() - 5].text,
              blanks(22) + "0.0" + blanks(35) + "375" + blanks(35) + "750" + blanks(35) + "1125" + blanks(35)
                  + "1500 {o/m}");
}

TEST(PrintChart, ValueRowsAreCountedFromThePageTop)
{
    struct Case {
        int kind;
        float ymax;
        std::array<const char *, 7> texts;
        const char *unit;
    };
    const Case cases[] = {
        {ChartPowerFactor, 0.85f, {"850.m", "708.3m", "566.7m", "425.m", "283.3m", "141.7m", "0.0"}, "{-}"},
        {ChartInputPower, 4000.0f, {"4.00k", "3.33k", "2.67k", "2.00k", "1.33k", "0.67k", "0.00"}, "{W}"},
        {ChartTorque, 12.34f, {"12.3", "10.3", "8.2", "6.2", "4.1", "2.1", "0.0"}, "{Nm}"},
    };
    // The seven value labels lie every six rows, from row 8 (full scale) down to row 44 (zero).
    const int valueRows[] = {8, 14, 20, 26, 32, 38, 44};
    for (const Case &c : cases) {
        const float ymax = c.ymax;
        // Full scale comes from the single peak at point 120; every other point is a tenth of it,
        // and the labels step by ymax / 6.
        const VelmoraModel model = family(UVaried, {380}, [=](int, int j) { return j == 120 ? ymax : 0.1f * ymax; });
        const auto page = printChart(model, c.kind, kA4, kEnglish);
        ASSERT_TRUE(page) << c.kind;
        const auto &r = rows(*page);
        ASSERT_GE(r.size(), 44u);
        // Every one of the first 44 rows starts at the left edge, 240 twips under the row before.
        for (int row = 1; row <= 44; ++row)
            EXPECT_EQ(r[size_t(row - 1)].pos, QPointF(0, (row - 1) * 240.0)) << row;
        for (int i = 0; i < 7; ++i) {
            const QString text = QString::fromUtf8(c.texts[size_t(i)]);
            // Centred on text column 14: round(14 - len / 2) blanks, halves to even.
            const int lead = int(std::nearbyint(14.0 - text.size() / 2.0));
            EXPECT_EQ(r[size_t(valueRows[i] - 1)].text, blanks(lead) + text) << c.kind << " row " << valueRows[i];
        }
        // The unit row (index 8, row 9) is centred by the length of the top label, so the unit
        // stands under it.
        const int unitLead = int(std::nearbyint(14.0 - std::strlen(c.texts[0]) / 2.0));
        EXPECT_EQ(r[8].text, blanks(unitLead) + c.unit);
        for (int row : {1, 7})
            EXPECT_EQ(r[size_t(row - 1)].text, " ");
        for (int row : {10, 13, 15, 43})
            EXPECT_EQ(r[size_t(row - 1)].text, "");
    }
}

TEST(PrintChart, CurveCutRules)
{
    // One curve of value 5 with non-positive points; the red line count says
    // how many points were drawn (five lines each).
    struct Case {
        const char *name;
        int kind;
        std::set<int> nonPositive;
        size_t pointsDrawn;
    };
    const Case cases[] = {
        {"torque, cut above mid speed", ChartTorque, {150, 50}, 150},    // 199..50
        {"input power, cut anywhere", ChartInputPower, {150, 50}, 50},   // 199..150
        {"efficiency, zero at standstill", ChartEfficiency, {199}, 200}, // drawn in full
        {"torque, zero at point 99", ChartTorque, {99}, 101},            // 199..99
        {"current, zero at point 100", ChartCurrent, {100}, 200},
    };
    for (const Case &c : cases) {
        const VelmoraModel model = family(R2Varied, {2}, [&](int, int j) {
            // Point 199 is set to exactly zero, any other listed point to -1, so the standstill
            // case checks zero rather than a negative value.
            return c.nonPositive.count(j) ? (j == 199 ? 0.0f : -1.0f) : 5.0f;
        });
        const auto page = printChart(model, c.kind, kA4, kEnglish);
        ASSERT_TRUE(page) << c.name;
        EXPECT_EQ(linesIn(page->drawing, printPalette(1)).size(), 5 * c.pointsDrawn) << c.name;
    }
}

TEST(PrintChart, FrameGridMaskAndAxes)
{
    // Three frequency curves whose values rise with the point index.
    const VelmoraModel model = family(FVaried, {30, 40, 50}, [](int, int j) { return 1.0f + float(j); });
    const auto page = printChart(model, ChartTorque, kA4, kEnglish);
    ASSERT_TRUE(page);
    const auto &d = page->drawing;
    EXPECT_EQ(d.background, qRgb(255, 255, 255));

    // Dashes 0.4 PW / 199 long: 11 rows and 17 columns of them inside the frame.
    std::set<double> gridRows, gridColumns;
    // A dash is 0.4 × 11906 / 199 ≈ 23.93 twips long.
    const double dash = 0.4 * kPW / 199;
    for (const Line &l : linesIn(d, qRgb(0, 0, 0))) {
        // Grid dashes run right to left (from.x - to.x = dash) along a row, or bottom to top
        // (from.y - to.y = dash) along a column; other black lines fail both tests.
        if (l.from.y() == l.to.y() && std::abs(l.from.x() - l.to.x() - dash) < 1e-6) {
            gridRows.insert(l.to.y());
        } else if (l.from.x() == l.to.x() && std::abs(l.from.y() - l.to.y() - dash) < 1e-6) {
            gridColumns.insert(l.to.x());
        }
    }
    EXPECT_EQ(gridRows.size(), 11u);
    EXPECT_EQ(gridColumns.size(), 17u);
    // The sets are sorted, so begin() is the topmost grid row and the leftmost grid column.
    EXPECT_NEAR(*gridRows.begin(), 455 + kOff, 1e-3);
    EXPECT_NEAR(*gridColumns.begin(), 1191, 1e-3);

    // Curves of 30, 40 and 50 Hz end at 0.6, 0.8 and 1 of the frame width.
    const double dx = 0.8 * kPW / 199;
    const double start = 0.1 * kPW - dx;
    const auto lastX = [&](int k) { return linesIn(d, printPalette(k))[5 * 199].to.x() - start; };
    EXPECT_NEAR(lastX(3), 200 * dx, 0.05);
    // 30 / 50 and 40 / 50 Hz give 0.6 and 0.8 of that width.
    EXPECT_NEAR(lastX(1) / lastX(3), 0.6, 1e-5);
    EXPECT_NEAR(lastX(2) / lastX(3), 0.8, 1e-5);

    // The white mask follows the curves, then the six axis lines.
    size_t mask = d.shapes.size();
    for (size_t i = 0; i < d.shapes.size(); ++i) {
        if (std::holds_alternative<FilledRect>(d.shapes[i]))
            mask = i;
    }
    ASSERT_EQ(mask, d.shapes.size() - 7);
    const auto &rect = std::get<FilledRect>(d.shapes[mask]);
    EXPECT_EQ(rect.colour, qRgb(255, 255, 255));
    EXPECT_NEAR(rect.rect.top(), kAxisY, 1e-3);
    // The mask spans from the speed axis down to 1.4 Hc below the offset, covering whatever a
    // curve drew under the axis.
    EXPECT_NEAR(rect.rect.bottom(), 1.4 * kHc + kOff, 1e-3);
    // Each axis is drawn three times, at offsets 0, -2 and +2 twips, in that order.
    const double offsets[] = {0, -2, 2};
    for (int i = 0; i < 3; ++i) {
        const auto &speedAxis = std::get<Line>(d.shapes[mask + 1 + size_t(i)]);
        EXPECT_NEAR(speedAxis.from.y(), kAxisY + offsets[i], 1e-3);
        EXPECT_NEAR(speedAxis.to.x(), 0.9 * kPW, 1e-3);
        const auto &valueAxis = std::get<Line>(d.shapes[mask + 4 + size_t(i)]);
        EXPECT_NEAR(valueAxis.from.x(), 0.1 * kPW + offsets[i], 1e-3);
        EXPECT_NEAR(valueAxis.from.y(), 0.05 * kHc + kOff, 1e-3);
    }
}

TEST(PrintChart, FullScaleBelowOneHundredthPrintsNothing)
{
    struct Case {
        int kind;
        float value;
        bool prints;
    };
    const Case cases[] = {
        {ChartEfficiency, -5.0f, false},  // nothing positive
        {ChartPowerFactor, 0.005f, false},
        {ChartTorque, 0.01f, true},
        {ChartCurrent, -5.0f, true},      // magnitudes count for the current
    };
    for (const Case &c : cases) {
        // A constant curve, so the full scale equals `value`; torque at exactly 0.01 prints, so
        // one hundredth itself passes.
        const VelmoraModel model = family(UVaried, {380}, [&](int, int) { return c.value; });
        EXPECT_EQ(printChart(model, c.kind, kA4, kEnglish).has_value(), c.prints) << c.kind;
    }
}

// Where each printed word lies on the page, in twips, as the drawing sets it
// in the face the page is printed in (as pdftotext -bbox reads a page): one
// line of the face high.
struct TextBox {
    // The row number parsed from the label id.
    int row;  // n of "Row(n)"
    QString text;
    double left, right, top, bottom;
    // figuresTop is the cap height below the row's top, baseline the ascent below it; a value
    // label's figures fill the band between them.
    double figuresTop, baseline;  // the band the figures of a number fill
};

std::vector<TextBox> printedWords(const PrintedChart &printed, const PrintSetup &setup)
{
    // A 1 by 1 image at the print resolution, so the font metrics come out in printer pixels; 300
    // dpi is about 11811 dots per metre.
    QImage device(1, 1, QImage::Format_ARGB32);
    const int dpm = int(std::lround(setup.dpi / 0.0254));
    device.setDotsPerMeterX(dpm);
    device.setDotsPerMeterY(dpm);
    const QFontMetricsF metrics(setup.fonts.print, &device);
    // Twips per printer pixel, for example 1440 / 300 = 4.8.
    const double twips = 1440.0 / setup.dpi;
    const auto measure = common::drawing::fontMeasure(setup.fonts, setup.dpi);
    static const QRegularExpression word(QStringLiteral("\\S+"));
    std::vector<TextBox> boxes;
    for (const Label &row : printed.drawing.labels) {
        // Strips "Row(" and ")": "Row(46)" has 7 characters, and mid(4, 2) gives "46".
        const int n = row.id.mid(4, row.id.size() - 5).toInt();
        for (const common::drawing::TextRun &run : common::drawing::labelRuns(row, measure)) {
            for (const QRegularExpressionMatch &m : word.globalMatch(run.text)) {
                TextBox box;
                box.row = n;
                box.text = m.captured();
                // A word's left edge is the run's left plus the advance of the run's text before
                // the word; its right edge adds the word itself.
                box.left = run.left + metrics.horizontalAdvance(run.text.left(m.capturedStart())) * twips;
                box.right = run.left + metrics.horizontalAdvance(run.text.left(m.capturedEnd())) * twips;
                box.top = row.pos.y();
                box.bottom = row.pos.y() + metrics.height() * twips;
                box.figuresTop = row.pos.y() + (metrics.ascent() - metrics.capHeight()) * twips;
                box.baseline = row.pos.y() + metrics.ascent() * twips;
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

// The printout on the paper sizes, orientations and resolutions printers
// offer, with the longest texts the program writes: every text on the
// printable area, no text over another, every value label beside the level
// of its value, and every speed label under the grid column of its quarter.
TEST(PrintChart, PageFitsEveryPaperOrientationAndResolution)
{
    struct SetUp {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        int dpi;
        double marginMm;
    };
    std::vector<SetUp> setUps;
    // Two papers, two orientations and two resolutions make 8 setups with 6.35 mm margins, plus
    // one with no margin below.
    for (auto paper : {QPageSize::A4, QPageSize::Letter})
        for (auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
            for (int dpi : {300, 600})
                setUps.push_back({paper, orientation, dpi, 6.35});
    setUps.push_back({QPageSize::A4, QPageLayout::Portrait, 300, 0});  // the CLI's sheet

    struct Chart {
        int kind;
        float ymax;
        float syncSpeed;  // rad/s
    };
    // 157.0796 rad/s gives 157.0796 × 60 / 2π ≈ 1500 rpm, and 314.1593 rad/s gives 3000 rpm.
    const Chart charts[] = {
        {ChartTorque, 31.3f, 157.0796f},       // speed row 0.0 375 750 1125 1500 o/m
        {ChartCurrent, 12345.6f, 314.1593f},   // value labels in thousands, "{o/m}"
        {ChartPowerFactor, 0.85f, 314.1593f},  // value labels in thousandths
    };

    for (const SetUp &su : setUps) {
        const QPageLayout layout(QPageSize(su.paper), su.orientation,
                                 QMarginsF(su.marginMm, su.marginMm, su.marginMm, su.marginMm),
                                 QPageLayout::Millimeter);
        const PrintSetup setup = printSetup(layout, su.dpi);
        const double row = setup.page.rowHeight;
        const QSizeF area = setup.page.size;
        for (const Chart &chart : charts) {
            SCOPED_TRACE(::testing::Message()
                         << QPageSize(su.paper).name().toStdString()
                         << (su.orientation == QPageLayout::Portrait ? " portrait " : " landscape ") << su.dpi
                         << " dpi, margins " << su.marginMm << " mm, kind " << chart.kind);
            const float ymax = chart.ymax;
            // Ten curves, each scaled down by 5 % per curve index, peaking at point 60 and half
            // that elsewhere.
            VelmoraModel model = family(UfVaried, {220, 260, 300, 340, 380, 420, 460, 500, 540, 580},
                                        [=](int k, int j) { return ymax * (1.0f - 0.05f * float(k)) * (j == 60 ? 1.0f : 0.5f); });
            model.ScenarioLabel = QStringLiteral("U = Var; f = Var");
            model.LastSyncSpeed = chart.syncSpeed;
            // Ten labels from "220.0 V; 29.0 Hz" to "580.0 V; 56.0 Hz".
            for (size_t c = 0; c < 10; ++c)
                model.PrintCurveLabels[c] = QStringLiteral("%1.0 V; %2.0 Hz").arg(220 + 40 * int(c)).arg(29 + 3 * int(c));
            chooseChartKind(model, chart.kind);
            const auto printed = printChart(model, chart.kind, setup.page, kEnglish);
            ASSERT_TRUE(printed);
            const std::vector<TextBox> texts = printedWords(*printed, setup);

            for (const TextBox &t : texts) {
                EXPECT_GE(t.left, 0) << t.text.toStdString();
                EXPECT_GE(t.top, 0) << t.text.toStdString();
                EXPECT_LE(t.right, area.width()) << t.text.toStdString();
                EXPECT_LE(t.bottom, area.height()) << t.text.toStdString();
            }
            // Each pair of words is compared once; the strict inequalities let boxes that only
            // touch pass.
            for (size_t a = 0; a < texts.size(); ++a) {
                for (size_t b = a + 1; b < texts.size(); ++b) {
                    const TextBox &p = texts[a], &q = texts[b];
                    const bool overlap = p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
                    EXPECT_FALSE(overlap) << '"' << p.text.toStdString() << "\" over \"" << q.text.toStdString() << '"';
                }
            }

            // The value labels are the rows 8, 14, ..., 44; the unit row follows the first.
            const double Hc = std::nearbyint(0.54 * area.height());
            // The top offset is a tenth of Hc, rounded to float precision.
            const double off = double(float(0.1 * Hc));
            const auto inRow = [&](int n) {
                std::vector<const TextBox *> found;
                for (const TextBox &t : texts) {
                    if (t.row == n)
                        found.push_back(&t);
                }
                return found;
            };
            for (int i = 0; i <= 6; ++i) {
                const auto label = inRow(8 + 6 * i);
                ASSERT_EQ(label.size(), 1u) << "row " << 8 + 6 * i;
                // Label i's level: i = 0 lies at 0.05 Hc + off (full scale), i = 6 at 0.85 Hc +
                // off (the speed axis).
                const double level = 0.85 * Hc - 0.8 * Hc * (6 - i) / 6.0 + off;
                // Zero when the level falls between the figures' top and the baseline, otherwise
                // the distance outside that band; it may be at most half a row.
                const double apart = std::max({0.0, label[0]->figuresTop - level, level - label[0]->baseline});
                EXPECT_LE(apart, 0.5 * row) << label[0]->text.toStdString() << " at level " << level;
            }

            // The speed labels stand centred under the grid columns at 0, 1/4,
            // 1/2, 3/4 and 1 of the range (every fourth of the 17 columns).
            std::set<double> columns;
            for (const Line &l : linesIn(printed->drawing, qRgb(0, 0, 0))) {
                // Only grid columns are drawn upward (from.y > to.y); the value axis lines run
                // down from the top and are left out.
                if (l.from.x() == l.to.x() && l.from.y() > l.to.y())
                    columns.insert(l.to.x());
            }
            ASSERT_EQ(columns.size(), 17u);
            const std::vector<double> column(columns.begin(), columns.end());
            const auto speeds = inRow(46);  // after the 44 scale rows and the blank row at the axis
            ASSERT_GE(speeds.size(), 5u);
            // 1500 rpm gives the labels 0.0, 375, 750, 1125 and 1500; 3000 rpm gives 750, 1500,
            // 2250 and 3000 after 0.0, by integer division.
            const int rpm = int(std::lround(chart.syncSpeed * 60 / (2 * 3.1415926536)));
            const QString expected[] = {QStringLiteral("0.0"), QString::number(rpm / 4), QString::number(rpm / 2),
                                        QString::number(rpm * 3 / 4), QString::number(rpm)};
            constexpr double kMillimetre = 1440.0 / 25.4;
            for (size_t q = 0; q < 5; ++q) {
                EXPECT_EQ(speeds[q]->text, expected[q]);
                const double centre = (speeds[q]->left + speeds[q]->right) / 2;
                // A label's centre may lie at most one millimetre (1440 / 25.4 ≈ 56.7 twips) from
                // its column.
                EXPECT_LE(std::abs(centre - column[4 * q]), kMillimetre)
                    << speeds[q]->text.toStdString() << " centred " << (centre - column[4 * q]) / kMillimetre
                    << " mm from its column";
            }
        }
    }
}

TEST(PrintDialog, CaptionsAndPreselection)
{
    EXPECT_EQ(buildChartCaption(ChartEfficiency, "U = Var"), "Sprawność silnika (U = Var)");
    EXPECT_EQ(buildChartCaption(ChartPowerFactor, "R2p = Var"), "Współczynnik mocy Cos (fi) (R2p = Var)");
    // The power charts draw all three phases taken in and the power at the shaft.
    EXPECT_EQ(buildChartCaption(ChartInputPower, "f = Var"), "Moc pobierana przez silnik (trzy fazy) (f = Var)");
    EXPECT_EQ(buildChartCaption(ChartOutputPower, "f = Var"), "Moc oddawana na wale (f = Var)");
    // Kinds 0, 7 and -3 preselect option 1, while kinds 1, 2 and 6 preselect themselves.
    const std::pair<int, int> preselect[] = {{0, 1}, {1, 1}, {2, 2}, {6, 6}, {7, 1}, {-3, 1}};
    for (auto [kind, option] : preselect)
        EXPECT_EQ(preselectedChartKind(kind), option) << kind;
}
