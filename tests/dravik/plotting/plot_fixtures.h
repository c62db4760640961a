// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small results files written with ResultsWriter, a fixed-size text measure
// and helpers to pick shapes and labels out of a chart.
#include "common/drawing/drawing.h"
#include "dravik/plotting/charts.h"
#include "dravik/simulation/results_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace plotfix {

using common::drawing::Drawing;
using common::drawing::Line;
using dravik::ResultsRecord;

inline ResultsRecord header1(float rd1 = 0, float rd2 = 0, float ian = 40, float rd3 = 0, float rd4 = 0)
{
    return {77.0f, rd1, rd2, ian, rd3, rd4, 0, 0};
}
inline ResultsRecord header2(float td1 = 0, float td2 = 0, float uan = 220, float td3 = 0, float td4 = 0)
{
    return {77.0f, td1, td2, uan, td3, td4, 1500, 0};
}

struct Sample {
    float t = 0, ia = 0, omega = 0, u = 0, te = 0, tl = 0, iff = 0, ea = 0;
    ResultsRecord record() const { return {t, ia, omega, u, te, tl, iff, ea}; }
};

// n data records with t = k * dt (k from 0), the other fields from `f`.
inline std::vector<ResultsRecord> series(int n, float dt, const std::function<Sample(int k, float t)> &f)
{
    std::vector<ResultsRecord> out;
    for (int k = 0; k < n; ++k) {
        Sample s = f(k, float(k) * dt);
        s.t = float(k) * dt;
        out.push_back(s.record());
    }
    return out;
}

class ResultsFolder {
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QString write(const QString &name, const ResultsRecord &h1, const ResultsRecord &h2,
                  const std::vector<ResultsRecord> &data) const
    {
        const QString file = path(name);
        dravik::ResultsWriter writer(file);
        EXPECT_TRUE(writer.isOpen()) << qPrintable(writer.errorString());
        writer.writeRecord(h1);
        writer.writeRecord(h2);
        for (const auto &r : data)
            writer.writeRecord(r);
        EXPECT_TRUE(writer.commit()) << qPrintable(writer.errorString());
        return file;
    }

    QString writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path(name);
    }

    QDir dir() const { return QDir(m_dir.path()); }

private:
    QTemporaryDir m_dir;
};

// 90 twips per character of the longest line, 195 twips per line.
inline QSizeF fixedMeasure(const QString &text, common::drawing::FontRole)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype widest = 0;
    for (const QString &l : lines)
        widest = std::max(widest, l.size());
    return QSizeF(90.0 * double(widest), 195.0 * double(lines.size()));
}
inline constexpr double kLineHeight = 195.0;

// A chart of a results file drawn the way the chart window draws it: onto a
// drawing whose labels stay from one chart to the next. The scene's readout
// map and read problem go where `readout` and `readProblem` point.
struct FileChart : dravik::ChartInput {
    QString resultsPath;
    QString comparePath;  // the time functions' second run; empty for none
    dravik::ReadoutMap *readout = nullptr;
    QString *readProblem = nullptr;

    void take(Drawing &d, dravik::ChartScene scene) const
    {
        d = std::move(scene.drawing);
        if (readout)
            *readout = std::move(scene.readout);
        if (readProblem)
            *readProblem = scene.readProblem;
    }
};

// The chart of `kind`, the time functions with the selection's comparison.
inline void drawChart(Drawing &d, qint16 kind, const dravik::PlotSelection &selection, const FileChart &in)
{
    in.take(d, dravik::drawChartOfFile(kind, selection, in.resultsPath, in, d.labels));
}
inline void drawTimeFunctions(Drawing &d, const FileChart &in, const dravik::CurveFlags &curves)
{
    dravik::ResultsFileSource records(in.resultsPath);
    std::optional<dravik::ResultsFileSource> compared;
    if (!in.comparePath.isEmpty())
        compared.emplace(in.comparePath);
    in.take(d, dravik::drawTimeFunctions(records, compared ? &*compared : nullptr, in, curves, d.labels));
}
// The charts of one run.
inline void drawOfFile(Drawing &d, const FileChart &in,
                       dravik::ChartScene (*draw)(dravik::RecordSource &, const dravik::ChartInput &, dravik::ChartLabels))
{
    dravik::ResultsFileSource records(in.resultsPath);
    in.take(d, draw(records, in, d.labels));
}
inline void drawDynamicCharacteristic(Drawing &d, const FileChart &in) { drawOfFile(d, in, dravik::drawDynamicCharacteristic); }
inline void drawStartingDiagram(Drawing &d, const FileChart &in) { drawOfFile(d, in, dravik::drawStartingDiagram); }
inline void drawResistorPowers(Drawing &d, const FileChart &in) { drawOfFile(d, in, dravik::drawResistorPowers); }
inline void drawPowerEfficiency(Drawing &d, const FileChart &in) { drawOfFile(d, in, dravik::drawPowerEfficiency); }

using ChartFn = void (*)(Drawing &, const FileChart &);

inline FileChart chartInput(const QString &path, int w = 15360, int h = 11520)
{
    FileChart in;
    in.resultsPath = path;
    in.width = w;
    in.height = h;
    in.measure = fixedMeasure;
    in.locale = QLocale(QLocale::Polish, QLocale::Poland);
    return in;
}

inline std::vector<Line> lines(const Drawing &d, QRgb colour)
{
    std::vector<Line> out;
    for (const auto &s : d.shapes)
        if (const auto *l = std::get_if<Line>(&s); l && l->colour == colour)
            out.push_back(*l);
    return out;
}

inline QString text(const Drawing &d, const QString &id)
{
    const auto *l = d.findLabel(id);
    return l ? l->text : QStringLiteral("<missing %1>").arg(id);
}
inline const common::drawing::Label &label(const Drawing &d, const QString &id)
{
    static const common::drawing::Label none;
    const auto *l = d.findLabel(id);
    return l ? *l : none;
}

inline constexpr QRgb kGrey = 0xff808080, kWhite = 0xffffffff, kYellow = 0xffffff00, kLightRed = 0xffff0000,
                      kLightGreen = 0xff00ff00, kLightBlue = 0xff0000ff, kLightMagenta = 0xffff00ff;

} // namespace plotfix
