// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/record.h"

#include "common/text/windows1250.h"

#include <QtEndian>
#include <cstring>

namespace common::records {

// Always written little-endian, whatever the host's byte order.
void RecordWriter::putInt16(int16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 2);
}

void RecordWriter::putFloat(float value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 4);
}

void RecordWriter::putDouble(double value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    m_bytes.append(bytes, 8);
}

// The width counts bytes after the Windows-1250 conversion. Example: "abc" with width 5 and pad '
// ' gives "abc  ", and a longer text is cut to 5 bytes.
void RecordWriter::putText(const QString &text, int width, char pad)
{
    QByteArray bytes = common::text::toWindows1250(text).left(width);
    bytes.append(width - bytes.size(), pad);
    m_bytes.append(bytes);
}

void RecordWriter::putBytes(const QByteArray &bytes) { m_bytes.append(bytes); }

// Failure sticks: after one failed take, every later read fails and returns zero or an empty text.
// The position does not move on failure.
bool RecordReader::take(int count, const char **where)
{
    if (!m_ok || count < 0 || m_pos + count > m_bytes.size()) {
        m_ok = false;
        return false;
    }
    *where = m_bytes.constData() + m_pos;
    m_pos += count;
    return true;
}

int16_t RecordReader::int16()
{
    const char *p = nullptr;
    return take(2, &p) ? qFromLittleEndian<int16_t>(p) : int16_t(0);
}

float RecordReader::float32()
{
    const char *p = nullptr;
    return take(4, &p) ? qFromLittleEndian<float>(p) : 0.0f;
}

double RecordReader::float64()
{
    const char *p = nullptr;
    return take(8, &p) ? qFromLittleEndian<double>(p) : 0.0;
}

// The whole field is returned, padding included, with nothing trimmed.
QString RecordReader::text(int width)
{
    const char *p = nullptr;
    return take(width, &p) ? common::text::fromWindows1250(QByteArray(p, width)) : QString();
}

// A skip past the end sets the same sticky failure as a read.
void RecordReader::skip(int count)
{
    const char *p = nullptr;
    take(count, &p);
}

} // namespace common::records
