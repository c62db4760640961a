// SPDX-License-Identifier: GPL-3.0-or-later
// The values under the pointer read back from the example run's records.
#include "dravik/data/drive_presets.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/plotting/charts.h"
#include "dravik/simulation/simulation_run.h"
#include "plot_fixtures.h"
#include "support/example_runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace dravik;
using common::drawing::readoutText;
using plotfix::chartInput;

namespace {

const QLocale kPolish(QLocale::Polish, QLocale::Poland);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

class ExampleRunReadout : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        DriveData data = exampleDriveData(s_folder->path(), kPolish);
        SimulationRun run(data, kPolish);
        run.runToEnd();
        ASSERT_TRUE(run.resultsError().isEmpty());
        s_path = new QString(run.resultsPath());
    }
    static void TearDownTestSuite()
    {
        delete s_path;
        delete s_folder;
    }

    // The chart of `kind` with its map, and the readout over it.
    ChartReadout readoutOf(qint16 kind, PlotSelection selection = {})
    {
        plotfix::FileChart input = chartInput(*s_path);
        ReadoutMap map;
        input.readout = &map;
        common::drawing::Drawing drawing;
        drawChart(drawing, kind, selection, input);
        return ChartReadout(std::move(map));
    }
    ResultsRecord record(int r) const { return *ResultsReader(*s_path).read(r); }

    static QTemporaryDir *s_folder;
    static QString *s_path;
};
QTemporaryDir *ExampleRunReadout::s_folder = nullptr;
QString *ExampleRunReadout::s_path = nullptr;

QStringList texts(const common::drawing::Readout &readout)
{
    QStringList out;
    for (const auto &line : readout.lines)
        out << line.text;
    return out;
}

} // namespace

TEST_F(ExampleRunReadout, TimeFunctionsInterpolateBetweenTheRecordsAroundThePointer)
{
    ChartReadout readout = readoutOf(ChartKinds::TimeFunctions);
    const ReadoutRun &run = readout.map().runs.at(0);
    // A quarter of the way from record 400 to record 401.
    const double x = run.x0 + 400.25 * run.dx;
    const QPointF point(x, readout.map().plot.center().y());
    const ResultsRecord a = record(400), b = record(401);
    const auto mix = [&](int field) { return a[field] + (b[field] - a[field]) * 0.25; };

    for (const QLocale &locale : {kPolish, kEnglish}) {
        const auto shown = readout.at(point, locale);
        ASSERT_TRUE(shown);
        EXPECT_DOUBLE_EQ(shown->x, x);
        EXPECT_FALSE(shown->mark);  // the curves under the line are what is read
        // The default curves in drawing order, each in its colour and unit.
        EXPECT_EQ(texts(*shown), (QStringList{readoutText("t", mix(0), "s", locale),
                                              readoutText("Tload", mix(5), "Nm", locale),
                                              readoutText("Omega", mix(2), "rad/s", locale),
                                              readoutText("Ia", mix(1), "A", locale)}));
        EXPECT_EQ(shown->lines[1].colour, plotfix::kLightRed);
        EXPECT_EQ(shown->lines[3].colour, plotfix::kLightGreen);
    }
    // The separator is the locale's: the speed has decimals, in Polish after a comma.
    EXPECT_TRUE(readout.at(point, kPolish)->lines[2].text.contains(QLatin1Char(',')));
    EXPECT_FALSE(readout.at(point, kEnglish)->lines[2].text.contains(QLatin1Char(',')));

    // Left of the first record, and off the plot, nothing is read.
    EXPECT_FALSE(readout.at(QPointF(run.x0 + 2 * run.dx, point.y()), kPolish));
    EXPECT_FALSE(readout.at(QPointF(x, readout.map().plot.bottom() + 10), kPolish));
}

TEST_F(ExampleRunReadout, PowerChartsReadTheirDerivedQuantities)
{
    const ResultsRecord head1 = record(1), head2 = record(2);
    ASSERT_GT(head2[1], 0);  // the example run has a first starting step

    ChartReadout powers = readoutOf(ChartKinds::ResistorPowers);
    const int stop = powers.map().stop[0];
    ASSERT_GT(stop, 10);
    const int r = stop / 2;
    const auto atRecord = [&](ChartReadout &readout, int n) {
        const ReadoutRun &run = readout.map().runs.at(0);
        return readout.at(QPointF(run.x0 + n * run.dx, readout.map().plot.center().y()), kPolish);
    };
    const float i = record(r)[1];
    auto shown = atRecord(powers, r);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines.at(1).text, readoutText("P(Rd1)", i * i * head1[1] / 1000, "kW", kPolish));
    // Out of the circuit from its contactor time on, as drawn.
    shown = atRecord(powers, stop + 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines.at(1).text, QStringLiteral("P(Rd1) = 0 kW"));

    ChartReadout efficiency = readoutOf(ChartKinds::PowerEfficiency);
    const ResultsRecord rec = record(700);
    const float pel = std::fabs(rec[3] * rec[1]);
    const float eta = std::fabs(rec[4] * rec[2] / (rec[3] * rec[1]));
    shown = atRecord(efficiency, 700);
    ASSERT_TRUE(shown);
    EXPECT_EQ(texts(*shown).mid(1), (QStringList{readoutText(QString::fromUtf8("Sprawność"), 100 * eta, "%", kPolish),
                                                 readoutText("Pmech", pel * eta / 1000, "kW", kPolish),
                                                 readoutText("Pel", pel / 1000, "kW", kPolish)}));
}

TEST_F(ExampleRunReadout, PathsReadThePointOfTheCurveNearestThePointer)
{
    for (const qint16 kind : {ChartKinds::DynamicCharacteristic, ChartKinds::StartingDiagram}) {
        SCOPED_TRACE(kind);
        ChartReadout readout = readoutOf(kind);
        const std::vector<PathPoint> &path = readout.map().path;
        ASSERT_GT(path.size(), 10u);
        const PathPoint &p = path[path.size() / 3];
        const ResultsRecord rec = record(p.record);
        const auto shown = readout.at(QPointF(p.x, p.y), kPolish);
        ASSERT_TRUE(shown);
        const QString omega = readoutText("Omega", rec[2], "rad/s", kPolish);
        const QString torque = readoutText("Te", rec[4], "Nm", kPolish);
        const QStringList across = kind == ChartKinds::DynamicCharacteristic ? QStringList{omega, torque}
                                                                              : QStringList{torque, omega};
        EXPECT_EQ(texts(*shown), across + QStringList{readoutText("t", rec[0], "s", kPolish)});
        EXPECT_EQ(shown->lines[1].colour, plotfix::kYellow);
        // The point read is marked on the path.
        ASSERT_TRUE(shown->mark);
        EXPECT_EQ(*shown->mark, QPointF(p.x, p.y));
    }
}

TEST_F(ExampleRunReadout, AComparedRunReadsAtTheSameTimeUnderItsOwnName)
{
    // The current-limit run ends at 4 s, the example run at 6 s: the common
    // time axis puts the compared run's records on two thirds of it.
    const QString compared = vdtest::writeExampleRun(s_folder->path(), QStringLiteral("Limit"), true);
    ASSERT_FALSE(compared.isEmpty());
    PlotSelection selection;
    selection.ResultsPath = *s_path;
    selection.ComparePath = compared;
    ChartReadout readout = readoutOf(ChartKinds::TimeFunctions, selection);
    ASSERT_EQ(readout.map().runs.size(), 2u);
    const ReadoutRun &own = readout.map().runs[0], &other = readout.map().runs[1];
    EXPECT_EQ(other.path, compared);

    // Record 300 of the compared run, and the chart's own run at that x.
    const double x = other.x0 + 300 * other.dx;
    const auto shown = readout.at(QPointF(x, readout.map().plot.center().y()), kPolish);
    ASSERT_TRUE(shown);
    const ResultsRecord mine = record(int(std::floor((x - own.x0) / own.dx)));
    const ResultsRecord theirs = *ResultsReader(compared).read(300);
    EXPECT_NEAR(theirs[0], mine[0], 0.01);  // one time axis for both
    const QStringList lines = texts(*shown);
    ASSERT_EQ(lines.size(), 7) << qPrintable(lines.join(QLatin1Char('|')));
    EXPECT_EQ(lines[4], readoutText(QStringLiteral("Tload (porówn.)"), theirs[5], "Nm", kPolish));
    EXPECT_EQ(lines[6], readoutText(QStringLiteral("Ia (porówn.)"), theirs[1], "A", kPolish));
    EXPECT_EQ(shown->lines[6].colour, plotfix::kLightGreen);

    // Past the compared run's end only the chart's own run is read.
    const auto late = readout.at(QPointF(own.x0 + 900 * own.dx, readout.map().plot.center().y()), kPolish);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->lines.size(), 4u);
}

// A results file rewritten with another run while its chart is shown: the
// readout no longer reads values that are not the ones drawn, whether the
// file was rewritten in place or replaced; until then it reads as drawn.
TEST(ReadoutOfAChangedFile, SaysTheFileChangedInsteadOfReadingAnotherRun)
{
    plotfix::ResultsFolder folder;
    const auto run = [](float speed) {
        return plotfix::series(200, 0.01f, [speed](int, float t) { return plotfix::Sample{0, 10, speed * t, 220, 5, 5}; });
    };
    const QString path = folder.write("bieg.ch", plotfix::header1(), plotfix::header2(), run(100));
    const QString other = folder.write("inny.ch", plotfix::header1(), plotfix::header2(), run(50));
    QFile otherFile(other);
    ASSERT_TRUE(otherFile.open(QIODevice::ReadOnly));
    const QByteArray otherBytes = otherFile.readAll();
    otherFile.close();

    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace);
        folder.write("bieg.ch", plotfix::header1(), plotfix::header2(), run(100));
        const auto readoutOf = [&](qint16 kind) {
            plotfix::FileChart input = chartInput(path);
            ReadoutMap map;
            input.readout = &map;
            common::drawing::Drawing drawing;
            drawChart(drawing, kind, PlotSelection{}, input);
            return ChartReadout(std::move(map));
        };
        ChartReadout overTime = readoutOf(ChartKinds::TimeFunctions);
        ChartReadout path1 = readoutOf(ChartKinds::DynamicCharacteristic);
        const QPointF middle = overTime.map().plot.center();
        const auto before = overTime.at(middle, kPolish);
        ASSERT_TRUE(before);
        ASSERT_GT(before->lines.size(), 1u);
        ASSERT_TRUE(path1.at(path1.map().plot.center(), kPolish));

        if (inPlace) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(otherBytes), otherBytes.size());
        } else {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::copy(other, path));
        }
        for (ChartReadout *readout : {&overTime, &path1}) {
            const auto after = readout->at(middle, kPolish);
            ASSERT_TRUE(after);
            ASSERT_EQ(after->lines.size(), 1u);
            EXPECT_EQ(after->lines[0].text, kFileChangedLine);
        }
        // A chart drawn again reads the new run.
        ChartReadout redrawn = readoutOf(ChartKinds::TimeFunctions);
        const auto again = redrawn.at(middle, kPolish);
        ASSERT_TRUE(again);
        EXPECT_GT(again->lines.size(), 1u);
        EXPECT_NE(texts(*again), texts(*before));
    }
}

TEST(ReadoutPath, KeepsDistinctPointsWithinItsBudget)
{
    ReadoutMap map;
    map.addPathPoint(1, 1, 3);
    map.addPathPoint(1, 1, 4);  // the same twip
    EXPECT_EQ(map.path.size(), 1u);
    for (size_t k = 0; k < 2 * kMaxPathPoints; ++k)
        map.addPathPoint(float(k + 2), 1, int(k + 5));
    EXPECT_LE(map.path.size(), kMaxPathPoints);
    EXPECT_EQ(map.path.front().record, 3);
    EXPECT_EQ(map.path.back().record, int(2 * kMaxPathPoints + 4));
}

TEST(ReadoutTime, ARunShorterThanASecondReadsInMilliseconds)
{
    plotfix::ResultsFolder folder;
    const QString path = folder.write(QStringLiteral("Krotki.ch"), plotfix::header1(), plotfix::header2(),
                                      plotfix::series(100, 0.005f, [](int, float t) {
                                          return plotfix::Sample{0, 10, 100 * t, 220, 0, 5, 1, 0};
                                      }));
    plotfix::FileChart input = chartInput(path);
    ReadoutMap map;
    input.readout = &map;
    common::drawing::Drawing drawing;
    drawChart(drawing, ChartKinds::TimeFunctions, PlotSelection{}, input);
    ChartReadout readout(std::move(map));
    const ReadoutRun &run = readout.map().runs.at(0);
    // Record 52 is the 50th data record: t = 49 * 5 ms.
    const auto shown = readout.at(QPointF(run.x0 + 52 * run.dx, readout.map().plot.center().y()), kPolish);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->lines.at(0).text, QStringLiteral("t = 245,0 ms"));
}

// A drawn point reads back its own record. The pointer goes where the
// drawing put record r (found in the Drawing, not in the readout's map), and
// every record of the run stands apart from its neighbours in every
// quantity, so a map one record or one path point off reads a neighbour.
TEST(ReadoutOfDrawnPoints, EachDrawnRecordReadsBackItsOwnValues)
{
    constexpr int kRecords = 40;  // data records 3..42, a tenth of a second apart
    const auto data = [](int k) {
        return plotfix::Sample{0, 10.0f + 3.0f * float(k) + 8.0f * float(k % 2), 50.0f + 7.0f * float(k) + 30.0f * float(k % 3),
                               220, 20.0f + 13.0f * float(k % 4) - 5.0f * float(k % 3), 5.0f + 2.0f * float(k % 5)};
    };
    plotfix::ResultsFolder folder;
    const QString path = folder.write(QStringLiteral("skoki.ch"), plotfix::header1(), plotfix::header2(),
                                      plotfix::series(kRecords, 0.1f, [&](int k, float) { return data(k); }));
    const auto draw = [&](qint16 kind, common::drawing::Drawing &drawing) {
        plotfix::FileChart input = chartInput(path);
        ReadoutMap map;
        input.readout = &map;
        drawChart(drawing, kind, PlotSelection{}, input);
        return ChartReadout(std::move(map));
    };
    const auto numberOf = [](const QStringList &lines, const QString &name) {
        for (const QString &line : lines) {
            if (line.startsWith(name + QStringLiteral(" = ")))
                return kPolish.toDouble(line.section(QStringLiteral(" = "), 1).section(QLatin1Char(' '), 0, 0));
        }
        ADD_FAILURE() << "no line " << qPrintable(name) << " in " << qPrintable(lines.join(QLatin1Char('|')));
        return std::nan("");
    };

    // Charts over time: the curve's k-th drawn point is data record k, at a
    // twip the drawing rounded to. Read there, each value lies far nearer its
    // own record's than either neighbour's.
    const struct {
        qint16 kind;
        QRgb colour;
        const char *name;
        std::function<double(const plotfix::Sample &)> value;
    } overTime[] = {
        {ChartKinds::TimeFunctions, 0xff00ffff, "Omega", [](const plotfix::Sample &s) { return s.omega; }},
        {ChartKinds::PowerEfficiency, plotfix::kLightMagenta, "Pel",
         [](const plotfix::Sample &s) { return std::fabs(s.u * s.ia) / 1000.0; }},
    };
    for (const auto &c : overTime) {
        SCOPED_TRACE(c.name);
        common::drawing::Drawing drawing;
        ChartReadout readout = draw(c.kind, drawing);
        const std::vector<common::drawing::Line> curve = plotfix::lines(drawing, c.colour);
        ASSERT_EQ(curve.size(), size_t(kRecords - 1));
        for (int k = 0; k < kRecords; ++k) {
            SCOPED_TRACE(k);
            const QPointF at = k == 0 ? curve.front().from : curve[size_t(k - 1)].to;
            const auto shown = readout.at(QPointF(at.x(), readout.map().plot.center().y()), kPolish);
            ASSERT_TRUE(shown);
            const QStringList lines = texts(*shown);
            double apart = std::numeric_limits<double>::infinity();
            for (const int n : {k - 1, k + 1})
                if (n >= 0 && n < kRecords)
                    apart = std::min(apart, std::fabs(c.value(data(n)) - c.value(data(k))));
            EXPECT_NEAR(numberOf(lines, QString::fromLatin1(c.name)), c.value(data(k)), 0.05 * apart);
            EXPECT_NEAR(numberOf(lines, QStringLiteral("t")), 0.1 * k, 0.005);
        }
    }

    // Paths: line k of the path ends at data record k (line 0 starts at the
    // axes' origin); the readout reads that record's values exactly.
    for (const qint16 kind : {ChartKinds::DynamicCharacteristic, ChartKinds::StartingDiagram}) {
        SCOPED_TRACE(kind);
        common::drawing::Drawing drawing;
        ChartReadout readout = draw(kind, drawing);
        const std::vector<common::drawing::Line> curve = plotfix::lines(drawing, plotfix::kYellow);
        ASSERT_EQ(curve.size(), size_t(kRecords));
        for (int k = 0; k < kRecords; ++k) {
            SCOPED_TRACE(k);
            const QPointF at = curve[size_t(k)].to;
            const auto shown = readout.at(at, kPolish);
            ASSERT_TRUE(shown);
            const QStringList lines = texts(*shown);
            const plotfix::Sample s = data(k);
            EXPECT_TRUE(lines.contains(readoutText("Omega", s.omega, "rad/s", kPolish))) << qPrintable(lines.join('|'));
            EXPECT_TRUE(lines.contains(readoutText("Te", s.te, "Nm", kPolish))) << qPrintable(lines.join('|'));
            EXPECT_NEAR(numberOf(lines, QStringLiteral("t")), 0.1 * k, 0.005);
            ASSERT_TRUE(shown->mark);
            EXPECT_EQ(*shown->mark, at);
        }
    }
}
