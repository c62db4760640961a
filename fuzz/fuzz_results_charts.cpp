// SPDX-License-Identifier: GPL-3.0-or-later
// The .ch results file: any bytes as a results file, drawn as each of the five
// charts (a fixed text measure stands in for the fonts) and read back under
// the pointer, laid as the compared run over a small sound run, checked by
// the chooser, and written out as the CSV rows of dravik-cli csv.
#include "fuzz/fuzz_support.h"
#include "dravik/plotting/charts.h"
#include "dravik/plotting/plot_selection.h"
#include "dravik/simulation/results_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <charconv>
#include <variant>

using namespace dravik;
using common::drawing::Drawing;
using vdfuzz::require;

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;

QSizeF fixedMeasure(const QString &text, common::drawing::FontRole)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    qsizetype widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, line.size());
    return QSizeF(90.0 * double(widest), 195.0 * double(lines.size()));
}

bool finite(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

// A renderer gets nothing it cannot place: every coordinate is a number.
void checkDrawing(const Drawing &drawing)
{
    for (const auto &shape : drawing.shapes) {
        if (const auto *line = std::get_if<common::drawing::Line>(&shape))
            require(finite(line->from) && finite(line->to), "a chart line has a coordinate that is no number");
        else if (const auto *rect = std::get_if<common::drawing::FilledRect>(&shape))
            require(finite(rect->rect.topLeft()) && finite(rect->rect.bottomRight()),
                    "a chart rectangle has a coordinate that is no number");
        else if (const auto *circle = std::get_if<common::drawing::Circle>(&shape))
            require(finite(circle->centre) && std::isfinite(circle->radius),
                    "a chart circle has a coordinate that is no number");
        else if (const auto *raster = std::get_if<common::drawing::Raster>(&shape))
            require(finite(raster->rect.topLeft()) && finite(raster->rect.bottomRight()) && !raster->image.isNull(),
                    "a chart's pixels have no place or no picture");
    }
    for (const auto &label : drawing.labels)
        require(!label.visible || finite(label.pos), "a visible chart label has no position");
}

// The rows dravik-cli csv writes: each number as the shortest text that
// reads back as the same single.
void writeCsvRows(const QString &path, qint64 fileBytes)
{
    ResultsReader reader(path);
    const auto first = reader.read(1);
    const auto second = reader.read(2);
    if (!reader.isOpen() || !first || !second || (*first)[0] != kResultsMark)
        return;
    require(reader.recordCount() == int(fileBytes / kResultsRecordBytes), "the record count is not length / 32");
    for (int k = 3; k <= reader.recordCount(); ++k) {
        const auto record = reader.read(k);
        require(record.has_value(), "a whole record inside the file cannot be read");
        for (float value : *record) {
            char buffer[32];
            const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
            require(written.ec == std::errc(), "a number does not fit the CSV buffer");
            if (!std::isfinite(value))
                continue;
            float back = 0;
            const auto read = std::from_chars(buffer, written.ptr, back);
            require(read.ec == std::errc() && read.ptr == written.ptr && back == value,
                    "a CSV number does not read back as the same value");
        }
    }
    require(!reader.read(reader.recordCount() + 1).has_value(), "a record beyond the end was read");
}

// The values under the pointer over a grid of points of the picture: every
// readout has a place and lines, and no line is empty.
void checkReadout(ReadoutMap map, const QRectF &picture)
{
    ChartReadout readout(std::move(map));
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const QPointF point(picture.left() + picture.width() * i / 4, picture.top() + picture.height() * j / 4);
            const auto shown = readout.at(point, locale);
            if (!shown)
                continue;
            require(std::isfinite(shown->x) && !shown->lines.empty(), "a readout has no place or no lines");
            for (const auto &line : shown->lines)
                require(!line.text.isEmpty(), "a readout line is empty");
        }
    }
}

// A short sound run the fuzzed file is compared with.
QString soundRun(const QString &folder)
{
    const QString path = folder + QStringLiteral("/Wzorzec.ch");
    ResultsWriter writer(path);
    writer.writeRecord({kResultsMark, 1.0f, 0.5f, 40.0f, 0, 0, 0, 0});
    writer.writeRecord({kResultsMark, 0.5f, 1.0f, 220.0f, 0, 0, 1500, 0});
    for (int k = 0; k < 20; ++k)
        writer.writeRecord({0.1f * float(k), 40.0f - float(k), 5.0f * float(k), 220.0f, 30.0f, 20.0f, 1.0f, float(k)});
    require(writer.commit(), "the sound run cannot be written");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("Symulacja.ch"));
    const QByteArray bytes = vdfuzz::bytesOf(data, size, kMaxFileBytes);
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the scratch file cannot be written");
        require(file.write(bytes) == bytes.size(), "the scratch file cannot be written");
    }

    // The chooser's format check: field 1 of record 1 is exactly 77.0.
    float mark = 0;
    if (bytes.size() >= 4)
        std::memcpy(&mark, bytes.constData(), 4);
    const bool formatOk = resultsFormatOk(path);
    require(formatOk == (bytes.size() >= kResultsRecordBytes && mark == kResultsMark),
            "the format check disagrees with the first field");

    PlotSelection selection;
    selection.ResultsPath = path;
    selection.ResultsChecked = true;
    selection.PlotKind = ChartKinds::ResistorPowers;
    selection.ShowOmega = selection.ShowIa = selection.ShowTe = selection.ShowTload = true;
    selection.ShowUzasil = selection.ShowIf = selection.ShowEa = true;
    const qint16 opening = setUpChartWindow(selection);
    require(opening >= ChartKinds::None && opening <= ChartKinds::PowerEfficiency, "the window opens on no chart kind");

    ChartInput input;
    input.width = 15360;
    input.height = 11520;
    input.measure = fixedMeasure;
    input.locale = QLocale(QLocale::Polish, QLocale::Poland);
    input.progress = [](float value) {
        require(value >= 0.0f && value <= 100.0f, "the progress value leaves 0..100");
    };

    // One surface for every kind, as in the chart window, where the labels
    // stay from one chart to the next.
    Drawing surface;
    prepareChartLabels(surface);
    const QRectF picture(0, 0, input.width, input.height);
    for (qint16 kind = ChartKinds::DynamicCharacteristic; kind <= ChartKinds::PowerEfficiency; ++kind) {
        ChartScene scene = drawChartOfFile(kind, selection, path, input, surface.labels);
        surface = std::move(scene.drawing);
        checkDrawing(surface);
        checkReadout(std::move(scene.readout), picture);
    }

    // The fuzzed file laid over a sound run as the compared one.
    static const QString sound = soundRun(folder.path());
    PlotSelection compared = selection;
    compared.ResultsPath = sound;
    compared.ComparePath = path;
    ChartScene scene = drawChartOfFile(ChartKinds::TimeFunctions, compared, sound, input, surface.labels);
    surface = std::move(scene.drawing);
    checkDrawing(surface);
    checkReadout(std::move(scene.readout), picture);

    writeCsvRows(path, bytes.size());
    return 0;
}
