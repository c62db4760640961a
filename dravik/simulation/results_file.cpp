#include "dravik/simulation/results_file.h"

#include "common/text/rounding.h"

#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace dravik {

ResultsReader::ResultsReader(const QString &path) : m_file(path)
{
    if (!path.isEmpty() && m_file.open(QIODevice::ReadOnly))
        m_size = m_file.size();
}

bool ResultsReader::isOpen() const { return m_file.isOpen(); }

// Record numbers stay below INT_MAX so that loops up to them always end.
constexpr int kMaxRecordNumber = std::numeric_limits<int>::max() - 1;

int ResultsReader::recordCount() const { return int(std::min<qint64>(m_size / kResultsRecordBytes, kMaxRecordNumber)); }

int ResultsReader::lastRecordNumber() const
{
    // The half-to-even rule matters for a file cut exactly half-way into a record.
    const auto n = common::text::roundToInt32(double(m_size) / kResultsRecordBytes);
    return std::min(n.value_or(kMaxRecordNumber), kMaxRecordNumber);
}

std::optional<ResultsRecord> ResultsReader::read(int recordNumber)
{
    if (!m_file.isOpen() || recordNumber < 1)
        return std::nullopt;
    const qint64 offset = qint64(recordNumber - 1) * kResultsRecordBytes;
    if (offset + kResultsRecordBytes > m_size)
        return std::nullopt;
    // Charts read the data records in order; leaving the position alone then
    // keeps QFile's read buffer instead of dropping it on every record.
    if (m_file.pos() != offset && !m_file.seek(offset))
        return std::nullopt;
    char bytes[kResultsRecordBytes];
    if (m_file.read(bytes, kResultsRecordBytes) != kResultsRecordBytes)
        return std::nullopt;
    ResultsRecord record;
    for (int i = 0; i < 8; ++i)
        record[i] = qFromLittleEndian<float>(bytes + 4 * i);
    return record;
}

ResultsWriter::ResultsWriter(const QString &finalPath)
    : m_finalPath(finalPath), m_file(std::make_unique<QSaveFile>(finalPath))
{
    // QSaveFile writes to "<name>.XXXXXX" beside the target: a name that no
    // "*.ch" pattern matches, renamed over the target only by commit().
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        m_file.reset();
    }
}

ResultsWriter::~ResultsWriter() { discard(); }

bool ResultsWriter::isOpen() const { return m_file && m_file->isOpen(); }

void ResultsWriter::writeRecord(const ResultsRecord &record)
{
    if (!isOpen())
        return;
    char bytes[kResultsRecordBytes];
    for (int i = 0; i < 8; ++i)
        qToLittleEndian<float>(record[i], bytes + 4 * i);
    if (m_file->write(bytes, kResultsRecordBytes) != kResultsRecordBytes) {
        // QSaveFile remembers the failure and refuses the commit; keep the
        // first description for the caller.
        if (m_error.isEmpty())
            m_error = m_file->errorString();
        return;
    }
    ++m_records;
}

bool ResultsWriter::commit()
{
    if (!m_file) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("Plik wyników nie jest otwarty.");
        return false;
    }
    const bool ok = m_file->commit();
    if (!ok && m_error.isEmpty())
        m_error = m_file->errorString();
    m_file.reset();
    return ok && m_error.isEmpty();
}

void ResultsWriter::discard()
{
    if (!m_file)
        return;
    m_file->cancelWriting();
    m_file.reset();  // QSaveFile removes its temporary file when not committed
}

} // namespace dravik
