// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results file of one run (.ch): 32-byte records of eight little-endian
// single-precision numbers, numbered from 1. Records 1 and 2 are headers whose
// first field is the format mark 77.0; records 3 onwards are data points
// (t, ia, omega, u, Te, TL, if, Ea).
#include <QFile>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace common::records {
class AtomicFile;
}

namespace dravik {

using ResultsRecord = std::array<float, 8>;
constexpr float kResultsMark = 77.0f;
constexpr int kResultsRecordBytes = 32;
// The longest file a run can write: the two headers and a record for every
// 32nd step (the largest recording interval) of a 32-bit step counter.
constexpr qint64 kMaxResultsDataRecords = qint64(0x7fffffff) / 32;
constexpr qint64 kMaxResultsFileBytes = (2 + kMaxResultsDataRecords) * kResultsRecordBytes;

// The results files (*.ch) of `workFolder` in name order, as the data dialog
// and the chart chooser list them; none when there is no work folder.
QStringList resultsFileNames(const QString &workFolder);

// Reads records by number; the file stays open while the reader lives. Only
// an ordinary file no longer than any run writes is opened.
class ResultsReader {
public:
    explicit ResultsReader(const QString &path);
    bool isOpen() const;
    // Why the file was not opened (Polish), empty when it is open.
    QString problem() const { return m_problem; }
    qint64 fileSize() const { return m_size; }
    // Whole part of the file length / 32.
    int recordCount() const;
    // N of the chart procedures: file length / 32 rounded half to even.
    int lastRecordNumber() const;
    // nullopt when the record lies (partly) beyond the end or cannot be read.
    // Records are read from the file in blocks, so reading them in order
    // costs a system call per block rather than per record.
    std::optional<ResultsRecord> read(int recordNumber)
    {
        const qint64 i = qint64(recordNumber) - m_blockFirst;
        if (i >= 0 && i < m_blockCount)
            return m_block[size_t(i)];
        return readBlock(recordNumber);
    }
    // Why a record within the file could not be read (a read error, a file
    // cut short while it was read), in Polish; empty while every read of a
    // record within the file succeeded. Whatever was read of such a file is
    // not the whole run.
    QString readProblem() const { return m_readProblem; }

private:
    // Reads the block starting at `recordNumber` and returns its first record.
    std::optional<ResultsRecord> readBlock(int recordNumber);
    void failedRead(int code);  // errno of the failed call, 0 when none

    static constexpr qint64 kBlockRecords = 2048;
    std::vector<ResultsRecord> m_block;  // records m_blockFirst .. m_blockFirst + m_blockCount - 1
    qint64 m_blockFirst = 0;
    qint64 m_blockCount = 0;

    QString m_path;
    QFile m_file;
    qint64 m_size = 0;
    QString m_problem;
    QString m_readProblem;
};

// Writes a run under a temporary name in the target's folder (a name the
// folder's "*.ch" lists never show) and puts it in place only on commit(), so
// an interrupted run never leaves a half-written file under the results name.
// The temporary file is created at once: a folder that cannot take the file,
// or a results name that is a symbolic link, is known before the run starts.
class ResultsWriter {
public:
    explicit ResultsWriter(const QString &finalPath);
    ~ResultsWriter();  // discards an uncommitted file
    ResultsWriter(const ResultsWriter &) = delete;
    ResultsWriter &operator=(const ResultsWriter &) = delete;

    bool isOpen() const;
    void writeRecord(const ResultsRecord &record);  // appends; records 1, 2, 3, ...
    int recordsWritten() const { return m_records; }
    // Replaces the file at finalPath with what was written. False (with
    // errorString()) when it could not be written or put in place.
    bool commit();
    void discard();
    QString errorString() const { return m_error; }

private:
    QString m_finalPath;
    std::unique_ptr<common::records::AtomicFile> m_file;
    int m_records = 0;
    QString m_error;
};

} // namespace dravik
