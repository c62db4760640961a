// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed little-endian records: int16, float, double and fixed-width
// single-byte text fields, written and read in field order.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace common::records {

class RecordWriter {
public:
    void putInt16(int16_t value);
    void putFloat(float value);
    void putDouble(double value);
    // Exactly `width` bytes: the text in Windows-1250, cut or padded with `pad`.
    void putText(const QString &text, int width, char pad = ' ');
    void putBytes(const QByteArray &bytes);

    const QByteArray &bytes() const { return m_bytes; }
    int size() const { return int(m_bytes.size()); }

private:
    QByteArray m_bytes;
};

// Reads fields from a byte array. Reading past the end yields zero values and
// clears ok(), so a caller can read a whole record and check once.
class RecordReader {
public:
    explicit RecordReader(const QByteArray &bytes, int offset = 0) : m_bytes(bytes), m_pos(offset) {}

    int16_t int16();
    float float32();
    double float64();
    // `width` bytes decoded from Windows-1250, nothing trimmed.
    QString text(int width);
    void skip(int count);

    bool ok() const { return m_ok; }
    int position() const { return m_pos; }

private:
    bool take(int count, const char **where);

    const QByteArray &m_bytes;
    int m_pos;
    bool m_ok = true;
};

} // namespace common::records
