#pragma once
// Whole-file reading and atomic writing for the programs' data files.
#include <QByteArray>
#include <QString>

namespace common::records {

enum class ReadStatus { Ok, Missing, Unreadable, TooShort };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;  // the first n bytes when status is Ok
    qint64 fileSize = 0;
    bool ok() const { return status == ReadStatus::Ok; }
};

// The first n bytes of the file at path; TooShort when the file has fewer.
ReadResult readHead(const QString &path, qint64 n);

// The whole file (Ok with what was read, or Missing / Unreadable).
ReadResult readAll(const QString &path);

struct WriteResult {
    bool ok = false;
    QString error;  // the system's description of the failure, empty when ok
};

// Writes the whole file through a temporary file that replaces the old one only
// when everything was written, so a failure never leaves a broken file behind.
WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes);

// True when at least one ordinary file (no folders, no hidden files) matches
// the path, which may hold wildcards in its last part.
bool FileExists(const QString &path);

// The Polish message shown to the user when writing `path` failed, and its title.
QString writeFailureMessage(const QString &path, const WriteResult &result);
inline QString writeFailureTitle() { return QStringLiteral(" Błąd zapisu pliku."); }

} // namespace common::records
