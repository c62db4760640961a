// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/simulation/results_file.h"

#include "common/records/files.h"
#include "common/text/rounding.h"

#include <QDir>
#include <QSysInfo>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace dravik {

static_assert(sizeof(ResultsRecord) == kResultsRecordBytes, "records are read straight into ResultsRecord");

QStringList resultsFileNames(const QString &workFolder)
{
    // An empty folder name would list the current folder, which is no work folder.
    if (workFolder.isEmpty())
        return {};
    return QDir(workFolder).entryList({QStringLiteral("*.ch")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

ResultsReader::ResultsReader(const QString &path) : m_path(path)
{
    if (!common::records::openOrdinaryFile(m_file, path, &m_problem))
        return;
    m_size = m_file.size();
    if (m_size > kMaxResultsFileBytes) {
        // Not a run's results: reading it would only take time and memory.
        m_file.close();
        m_size = 0;
        m_problem = QStringLiteral(" Plik %1 jest dłuższy, niż może zapisać jakakolwiek symulacja"
                                   " (najwyżej %2 bajtów).")
                        .arg(path)
                        .arg(kMaxResultsFileBytes);
    }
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

std::optional<ResultsRecord> ResultsReader::readBlock(int recordNumber)
{
    m_blockCount = 0;
    if (!m_file.isOpen() || recordNumber < 1)
        return std::nullopt;
    const qint64 offset = qint64(recordNumber - 1) * kResultsRecordBytes;
    if (offset + kResultsRecordBytes > m_size)
        return std::nullopt;
    const qint64 wanted = std::min(kBlockRecords, (m_size - offset) / kResultsRecordBytes);
    m_block.resize(size_t(kBlockRecords));
    // Charts read the data records in order; leaving the position alone then
    // saves a seek per block.
    auto *bytes = reinterpret_cast<char *>(m_block.data());
    errno = 0;
    const qint64 got = m_file.pos() != offset && !m_file.seek(offset)
                           ? -1
                           : m_file.read(bytes, wanted * kResultsRecordBytes);
    if (got < kResultsRecordBytes) {
        failedRead(errno);
        return std::nullopt;
    }
    // A block cut short keeps what was read whole; the next record past it
    // is looked for again, and then reported as unreadable.
    m_blockFirst = recordNumber;
    m_blockCount = got / kResultsRecordBytes;
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian) {
        for (qint64 k = 0; k < m_blockCount; ++k)
            for (float &field : m_block[size_t(k)])
                field = qFromLittleEndian<float>(&field);
    }
    return m_block.front();
}

void ResultsReader::failedRead(int code)
{
    if (!m_readProblem.isEmpty())
        return;
    QString reason = QStringLiteral("plik skrócił się w trakcie odczytu");
    if (m_file.error() != QFileDevice::NoError)
        reason = code != 0 ? common::records::systemReason(code) : m_file.errorString();
    m_readProblem = QStringLiteral(" Nie można odczytać pliku %1: %2.").arg(m_path, reason);
}

ResultsWriter::ResultsWriter(const QString &finalPath)
    : m_finalPath(finalPath), m_file(std::make_unique<common::records::AtomicFile>(finalPath))
{
    // The file is written beside the target without a name, or as
    // "<name>.~XXXXXX", which no "*.ch" pattern matches; it replaces the
    // target only by commit().
    if (!m_file->isOpen()) {
        m_error = m_file->error();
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
    if (!m_file->write(bytes, kResultsRecordBytes)) {
        // The file remembers the failure and refuses the commit; keep the
        // first description for the caller.
        if (m_error.isEmpty())
            m_error = m_file->error();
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
        m_error = m_file->error();
    m_file.reset();
    return ok && m_error.isEmpty();
}

void ResultsWriter::discard()
{
    if (!m_file)
        return;
    m_file->discard();
    m_file.reset();
}

} // namespace dravik
