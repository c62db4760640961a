// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a chart takes its records from: a results file, or records held in
// memory (tests and fuzzing draw charts without writing files). Record 1 and
// 2 are the header records, the run's data records follow from record 3.
#include "dravik/plotting/axis_mapping.h"
#include "dravik/plotting/chart_readout.h"
#include "dravik/simulation/results_file.h"

#include <optional>
#include <vector>

namespace dravik {

class RecordSource {
public:
    virtual ~RecordSource() = default;

    // N of the chart procedures: the number of the last record, 0 for none.
    virtual int lastRecord() const = 0;
    // Record r (1..N); none when it lies beyond the end or cannot be read.
    virtual std::optional<ResultsRecord> read(int r) = 0;
    // The results file the records come from; empty for records in memory.
    virtual QString path() const = 0;
    // What the chart's file line names, and the bytes the run takes.
    virtual QString name() const = 0;
    virtual qint64 bytes() const = 0;
    // The file as it was when opened, for the values under the pointer.
    virtual FileStamp stamp() const = 0;
    // Why a record within the run could not be read (Polish); empty while
    // every read succeeded.
    virtual QString readProblem() const = 0;
};

// The records of a results file, read as the chart asks for them.
class ResultsFileSource final : public RecordSource {
public:
    explicit ResultsFileSource(const QString &path);

    int lastRecord() const override { return m_last; }
    std::optional<ResultsRecord> read(int r) override { return m_reader.read(r); }
    QString path() const override { return m_path; }
    QString name() const override { return m_path; }
    qint64 bytes() const override { return m_reader.fileSize(); }
    FileStamp stamp() const override { return m_stamp; }
    QString readProblem() const override { return m_reader.readProblem(); }

private:
    QString m_path;
    FileStamp m_stamp;  // taken before the file is opened
    ResultsReader m_reader;
    int m_last = 0;
};

// Records held in memory, named on the file line as `name` says and as many
// bytes as a results file of them takes.
class MemoryRecords final : public RecordSource {
public:
    explicit MemoryRecords(std::vector<ResultsRecord> records, QString name = {})
        : m_records(std::move(records)), m_name(std::move(name)) {}

    int lastRecord() const override { return int(m_records.size()); }
    std::optional<ResultsRecord> read(int r) override;
    QString path() const override { return {}; }
    QString name() const override { return m_name; }
    qint64 bytes() const override { return qint64(m_records.size()) * kResultsRecordBytes; }
    FileStamp stamp() const override { return {}; }
    QString readProblem() const override { return {}; }

private:
    std::vector<ResultsRecord> m_records;
    QString m_name;
};

// The chart's one buffer over a source: a record that cannot be read leaves
// the previous values in place, and the first read error is noted.
class RecordBuffer {
public:
    RecordBuffer(RecordSource &source, QString &readProblem) : m_source(source), m_readProblem(readProblem) {}

    const ResultsRecord &record(int r);
    // Records first .. first + count - 1, each as record() gives it, side by
    // side until the next call.
    const ResultsRecord *records(int first, int count);
    int lastRecord() const { return m_source.lastRecord(); }
    RecordSource &source() const { return m_source; }

private:
    RecordSource &m_source;
    QString &m_readProblem;
    ResultsRecord m_buffer{};
    std::vector<ResultsRecord> m_block;
};

// The time scale of a run drawn at x0 + r·dx, from the times of its first
// and last data records (read beside any record buffer).
TimeScale timeScaleOf(RecordSource &source, double x0, double dx);

} // namespace dravik
