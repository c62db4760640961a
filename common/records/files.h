// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole-file reading and atomic writing for the programs' data files.
#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

namespace common::records {

// The system's reason for errno `code`: Polish words where the programs'
// users meet the error, followed by the system's own in brackets.
QString systemReason(int code);

enum class ReadStatus { Ok, Missing, Unreadable, TooShort };

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QByteArray bytes;  // the first n bytes when status is Ok
    qint64 fileSize = 0;
    QString problem;   // Polish description of what is wrong when status is not Ok
    bool ok() const { return status == ReadStatus::Ok; }
};

// The first n bytes of the file at path; TooShort when the file has fewer.
// Only ordinary files are read: a folder, FIFO or device is Unreadable.
ReadResult readHead(const QString &path, qint64 n);

// The whole file (Ok with what was read, or Missing / Unreadable).
ReadResult readAll(const QString &path);

// Empty when `path` names an ordinary file (directly or through a link);
// otherwise a Polish sentence saying what it is instead ("Nie znaleziono
// pliku ...", "... jest katalogiem, a nie plikiem.", "... jest kolejką FIFO ...").
QString inputFileProblem(const QString &path);

// Opens an ordinary file for reading without ever blocking: a FIFO or a
// device is refused before it is read from. False (with `problem`) otherwise.
bool openOrdinaryFile(QFile &file, const QString &path, QString *problem = nullptr);


// True when both paths exist and name the same file (through links, "..",
// hard links): compares the files, not the texts of the paths.
bool sameFile(const QString &a, const QString &b);

struct WriteResult {
    bool ok = false;
    QString error;  // the reason of the failure in Polish, empty when ok
};

// A file written beside its target and renamed over it only by commit(), so
// a failure never leaves a broken file behind. Where the file system allows
// it the file has no name until commit() (O_TMPFILE), so not even a kill
// (SIGKILL, a power cut) leaves it behind; elsewhere it is written under a
// temporary name "<name>.~XXXXXX", locked while it is written, and the next
// write into that folder removes such files no live writer holds. Only
// a free name or an ordinary file its user may write is replaced: a symbolic
// link (nothing is ever written through one), a folder, a device, a FIFO or
// a read-only file is refused, when opening and again when committing.
// commit() syncs the file, renames it over the target and then syncs the
// folder, so that the new name, not only the data, survives a power cut; a
// failed sync of the folder fails the commit (see commit()).
// The writer itself installs nothing process-wide: the clean-up on signals
// and exit() comes from installWriteGuards(), called once in every main that
// writes files. Without it a file is still written atomically, but a signal
// may leave a named temporary behind (for the next write into that folder to
// remove) and a file-size limit ends the process.
class AtomicFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();  // discards an uncommitted file
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool isOpen() const;
    // Appends; after the first failure every write fails and commit() refuses.
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }
    // True once the file is in place under the target's name and the folder
    // holding that name is synced. A folder whose sync fails with an error of
    // the device (EIO, a full disk) fails the commit although the new file is
    // already in place: whether its name survives a power cut is unknown, and
    // the user must hear that the file may not be saved. A file system that
    // cannot sync folders at all (EINVAL) or a folder that may not be read is
    // not a failure: the rename is all it offers.
    bool commit();
    void discard();
    // The reason of the first failure in Polish; empty while all is well.
    QString error() const;

private:
    struct State;
    std::unique_ptr<State> m;
};

// Installs the clean-up of AtomicFile's temporaries for the whole process:
// when the process ends on SIGHUP, SIGINT, SIGQUIT, SIGTERM or SIGPIPE, or
// calls exit(), with a file still being written, the temporary file is
// removed (the signal then ends the process as it would have); and SIGXFSZ
// (a file-size limit) is ignored, so that the write fails with "plik jest za
// duży" instead of ending the process. A signal the program already handles
// or ignores (nohup) is left as it is. The rule: every main that writes files
// (the programs, the CLIs, the test and benchmark mains) calls this first,
// before any thread or file exists; a second call does nothing.
void installWriteGuards();

// Why AtomicFile would refuse to replace what `path` names (a link, a folder,
// a device, a FIFO, a read-only file), in the words of its error(); empty
// when the name is free or holds an ordinary file its user may replace.
QString outputFileProblem(const QString &path);

// Writes the whole file atomically (see AtomicFile).
WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes);

// True when at least one ordinary file (no folders, no hidden files) matches
// the path, whose last part may hold the wildcards "*" and "?" (every other
// character, "[" included, stands for itself). A path without wildcards asks
// about that one file, hidden or not.
bool fileExists(const QString &path);

// `path` itself while nothing of that name exists, else the first free name
// of the series "name-2.ext", "name-3.ext", ... beside it: a file written
// there replaces nothing.
QString freeFileName(const QString &path);

// The Polish message shown to the user when writing `path` failed, and its title.
QString writeFailureMessage(const QString &path, const WriteResult &result);
inline QString writeFailureTitle() { return QStringLiteral(" Błąd zapisu pliku."); }

} // namespace common::records
