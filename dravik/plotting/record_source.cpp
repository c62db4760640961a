// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/record_source.h"

#include <algorithm>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace dravik {

namespace {

// Clears the upper halves of the wide vector registers. Code outside the
// charts can leave them in use, and on some processors (the virtual
// machine the benchmarks run on among them) every SSE instruction of the
// chart code then runs several times slower until they are cleared: a
// long run's charts took twice as long. Once per block of records it costs
// nothing, and on a processor without such registers it does nothing.
#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void zeroUpperHalves() { _mm256_zeroupper(); }

void settleVectorRegisters()
{
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        zeroUpperHalves();
}
#else
void settleVectorRegisters() {}
#endif

} // namespace

ResultsFileSource::ResultsFileSource(const QString &path)
    : m_path(path), m_stamp(FileStamp::of(path)), m_reader(path)
{
    m_last = m_reader.isOpen() ? m_reader.lastRecordNumber() : 0;
}

std::optional<ResultsRecord> MemoryRecords::read(int r)
{
    if (r < 1 || size_t(r) > m_records.size())
        return std::nullopt;
    return m_records[size_t(r - 1)];
}

const ResultsRecord &RecordBuffer::record(int r)
{
    if (const auto rec = m_source.read(r))
        m_buffer = *rec;
    else if (m_readProblem.isEmpty())
        m_readProblem = m_source.readProblem();
    return m_buffer;
}

const ResultsRecord *RecordBuffer::records(int first, int count)
{
    settleVectorRegisters();
    m_block.resize(size_t(std::max(count, 0)));
    for (int k = 0; k < count; ++k)
        m_block[size_t(k)] = record(first + k);
    return m_block.data();
}

TimeScale timeScaleOf(RecordSource &source, double x0, double dx)
{
    TimeScale scale{x0, dx, 0, 0};
    const int N = source.lastRecord();
    if (N <= 3)
        return scale;
    const auto first = source.read(3);
    const auto last = source.read(N);
    if (first && last) {
        scale.t3 = (*first)[0];
        scale.step = (double((*last)[0]) - scale.t3) / (N - 3);
    }
    return scale;
}

} // namespace dravik
