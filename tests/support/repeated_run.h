// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A long results file of the shape a real long run has: the example drive's
// simulated run (1000 records: start, both starting steps, steady state) laid
// end to end, each copy shifted in time to follow the previous one. Every
// chart kind draws its whole path again and again over the same picture, the
// case that makes a chart keep lines in proportion to the file. Shared by the
// chart tests and benchmarks; the files go to a scratch folder and are never
// kept.
#include "dravik/data/drive_presets.h"
#include "dravik/simulation/results_file.h"
#include "dravik/simulation/simulation_run.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <vector>

namespace vdtest {

// Writes `dataRecords` data records to `path`; false when the example run or
// the file could not be written.
inline bool writeRepeatedExampleRun(const QString &path, qint64 dataRecords)
{
    const QLocale locale(QLocale::Polish, QLocale::Poland);
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    dravik::DriveData data = dravik::exampleDriveData(scratch.path(), locale);
    dravik::SimulationRun run(data, locale);
    run.runToEnd();
    if (!run.resultsError().isEmpty())
        return false;

    dravik::ResultsReader reader(run.resultsPath());
    const int count = reader.recordCount();
    if (count < 4)
        return false;
    std::vector<dravik::ResultsRecord> records;
    for (int r = 1; r <= count; ++r) {
        const auto record = reader.read(r);
        if (!record)
            return false;
        records.push_back(*record);
    }
    // The next copy starts one recording interval after the previous one ends.
    const double period = double(records.back()[0]) + double(records[3][0] - records[2][0]);

    dravik::ResultsWriter writer(path);
    writer.writeRecord(records[0]);
    writer.writeRecord(records[1]);
    const qint64 perCopy = qint64(records.size()) - 2;
    for (qint64 k = 0; k < dataRecords; ++k) {
        dravik::ResultsRecord record = records[size_t(2 + k % perCopy)];
        record[0] = float(double(record[0]) + double(k / perCopy) * period);
        writer.writeRecord(record);
    }
    return writer.commit();
}

} // namespace vdtest
