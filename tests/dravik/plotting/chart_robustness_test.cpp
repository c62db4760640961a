// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and unusual results files chart without a crash: cut records, NaN,
// infinities, files with no data at all.
#include "plot_fixtures.h"

#include <QFile>
#include <cmath>
#include <limits>

using namespace plotfix;
using namespace dravik;

namespace {

// Writes a valid braking run and a set of damaged or unusual results files, then draws every chart
// kind from each with all optional curves on. It checks that the frame and labels come out whole
// and that every line endpoint is finite. Two further tests follow one case through the time
// functions: a partial last record and a NaN speed sample. withValues rebuilds the run before each
// change, so the cases stay independent.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The last quarter brakes: with n = 120, records k = 91..119 take negative second and fifth fields
// and a zero fourth field, so every chart meets a sign change.
std::vector<ResultsRecord> brakingRun(int n)
{
    return series(n, 0.01f, [n](int k, float) {
        const bool braking = k > n * 3 / 4;
        return Sample{0, braking ? -30.0f : 100.0f - k, 1.5f * k, braking ? 0.0f : 220.0f,
                      braking ? -40.0f : 60.0f - k * 0.3f, 5, 1.2f, 1.4f * k};
    });
}

void drawAll(const QString &path, const char *what)
{
    PlotSelection all;
    all.ShowTe = all.ShowUzasil = all.ShowIf = all.ShowEa = true;
    for (qint16 kind = 1; kind <= 5; ++kind) {
        SCOPED_TRACE(testing::Message() << what << " kind " << kind);
        Drawing d;
        drawChart(d, kind, all, chartInput(path));
        // The frame is always there: seven grey rows and the white axes.
        int rows = 0;
        for (const Line &l : lines(d, kGrey))
            rows += l.from.y() == l.to.y();
        EXPECT_EQ(rows, 7);
        EXPECT_GE(lines(d, kWhite).size(), 2u);
        // A non-finite coordinate fails here even when drawing it does not crash.
        for (const auto &shape : d.shapes) {
            if (const auto *l = std::get_if<Line>(&shape)) {
                EXPECT_TRUE(std::isfinite(l->from.x()) && std::isfinite(l->from.y()));
                EXPECT_TRUE(std::isfinite(l->to.x()) && std::isfinite(l->to.y()));
            }
        }
        EXPECT_EQ(d.labels.size(), 29u);  // Lbl(0)..Lbl(20), LabEt(0)..LabEt(7)
    }
}

} // namespace

TEST(ChartRobustness, DamagedFilesChartWithoutACrash)
{
    ResultsFolder folder;
    const QString good = folder.write("good.ch", header1(2, 1, 40), header2(0.3f, 0.6f), brakingRun(120));
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();

    // Records count from the file's start, headers first, so record 3 is data[0] and record 122 is
    // data[119], the last of 120. Zero fields stay zero; every other field of the record takes the
    // value.
    auto withValues = [&](const char *name, std::initializer_list<std::pair<int, float>> changes) {
        auto data = brakingRun(120);
        for (const auto &[record, value] : changes)
            for (float &field : data[record - 3])
                field = field == 0 ? field : value;
        return folder.write(name, header1(2, 1, 40), header2(0.3f, 0.6f), data);
    };

    const struct {
        const char *what;
        QString path;
    } files[] = {
        {"cut in the middle of a record", folder.writeBytes("cut.ch", bytes.left(bytes.size() - 12))},
        {"cut just after a record", folder.writeBytes("cut2.ch", bytes.left(bytes.size() - 20))},
        {"NaN samples", withValues("nan.ch", {{3, kNaN}, {50, kNaN}, {122, kNaN}})},
        {"infinite samples", withValues("inf.ch", {{10, kInf}, {60, -kInf}})},
        {"huge samples", withValues("huge.ch", {{20, 3e38f}, {21, -3e38f}})},
        {"NaN headers", folder.write("nanhead.ch", {77, kNaN, kNaN, kNaN, kNaN, kNaN, 0, 0},
                                     {77, kNaN, kInf, kNaN, -kInf, kNaN, 0, 0}, brakingRun(60))},
        {"headers only", folder.write("headers.ch", header1(), header2(), {})},
        {"one data record", folder.write("one.ch", header1(1), header2(0.1f), brakingRun(1))},
        {"all zero", folder.write("zero.ch", header1(), header2(), series(40, 0, [](int, float) { return Sample{}; }))},
        {"empty", folder.writeBytes("empty.ch", {})},
        {"missing", folder.path("missing.ch")},
    };
    for (const auto &f : files)
        drawAll(f.path, f.what);
}

TEST(ChartRobustness, UnreadableLastRecordRepeatsThePreviousOne)
{
    // 10 data records and 20 bytes of an eleventh: N rounds up to 13, whose
    // record cannot be read, so the end time is that of record 12.
    ResultsFolder folder;
    const QString good = folder.write("good.ch", header1(), header2(), series(10, 0.1f, [](int k, float) {
        return Sample{0, 10, float(k)};
    }));
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll() + QByteArray::fromHex("cdcc4c40") + QByteArray(16, '\x7f');
    const QString cut = folder.writeBytes("cut.ch", bytes);

    Drawing d;
    drawTimeFunctions(d, chartInput(cut), curveFlags(PlotSelection{}));
    // Record 12 is the tenth data record, at t = 9 × 0.1 s, hence 900 ms in Polish format.
    EXPECT_EQ(text(d, "Lbl(4)"), "900,00 {ms}");
    EXPECT_TRUE(text(d, "Lbl(12)").endsWith("(0.404 kB; Ilość danych: 11)"));
    // Record 13 repeats record 12: its segment is flat, at the end of the plot.
    const auto speed = lines(d, 0xff00ffff);
    // Records 3 to 13 give eleven points, joined by ten segments.
    ASSERT_EQ(speed.size(), 10u);
    EXPECT_EQ(speed.back().from.y(), speed.back().to.y());
    // The expected x is the plot's left edge plus thirteen equal steps across its width, which
    // puts record 13 at the right end.
    EXPECT_EQ(speed.back().to.x(), std::nearbyint(1843.2f + 13 * (float(0.83 * 15360) / 13)));
}

TEST(ChartRobustness, NanSampleKeepsTheCurveWhereItWas)
{
    ResultsFolder folder;
    auto data = series(20, 0.1f, [](int k, float) { return Sample{0, 0, 5.0f * k}; });
    // Index 9 is record 12, because data records start at record 3.
    data[9][2] = kNaN;  // record 12
    const QString path = folder.write("nan.ch", header1(), header2(), data);
    Drawing d;
    CurveFlags omega;
    omega.omega = true;
    drawTimeFunctions(d, chartInput(path), omega);
    const auto speed = lines(d, 0xff00ffff);
    ASSERT_EQ(speed.size(), 19u);
    // Segment into record 12 stays at the height of record 11.
    EXPECT_EQ(speed[8].to.y(), speed[8].from.y());
    // The largest speed is 5 × 19 = 95 at the last record, so the scale top matches it.
    EXPECT_EQ(text(d, "Lbl(5)"), "Nm rd/s\n95,00") << "NaN does not raise the scale";
}
