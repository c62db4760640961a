// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <sys/file.h>
#include <fcntl.h>
#include <iterator>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace common::records {


namespace {

QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

} // namespace

QString systemReason(int code)
{
    const QString system = QString::fromLocal8Bit(std::strerror(code));
    QString polish;
    switch (code) {
    case ENOSPC: polish = QStringLiteral("brak miejsca na dysku"); break;
#ifdef EDQUOT
    case EDQUOT: polish = QStringLiteral("przekroczony przydział miejsca na dysku"); break;
#endif
    case EACCES:
    case EPERM: polish = QStringLiteral("brak uprawnień"); break;
    case EROFS: polish = QStringLiteral("system plików jest tylko do odczytu"); break;
    case ENOENT: polish = QStringLiteral("folder lub plik nie istnieje"); break;
    case ENOTDIR: polish = QStringLiteral("część ścieżki nie jest folderem"); break;
    case EISDIR: polish = QStringLiteral("pod tą nazwą jest folder"); break;
    case EFBIG: polish = QStringLiteral("plik jest za duży"); break;
    case EIO: polish = QStringLiteral("błąd wejścia-wyjścia"); break;
    case EBADF: polish = QStringLiteral("plik nie jest otwarty"); break;
    case ENOMEM: polish = QStringLiteral("za mało pamięci"); break;
    case ENAMETOOLONG: polish = QStringLiteral("nazwa jest za długa"); break;
    case ELOOP: polish = QStringLiteral("zbyt wiele dowiązań symbolicznych"); break;
    default: return system;
    }
    return polish + QStringLiteral(" (") + system + QLatin1Char(')');
}

namespace {

// What a name that is no ordinary file holds instead, completing "... jest ".
QString whatItIs(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("katalogiem, a nie plikiem");
    if (S_ISFIFO(mode))
        return QStringLiteral("kolejką FIFO, a nie zwykłym plikiem");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("urządzeniem, a nie zwykłym plikiem");
    if (S_ISSOCK(mode))
        return QStringLiteral("gniazdem, a nie zwykłym plikiem");
    return QStringLiteral("czymś innym niż zwykły plik");
}

QString notOrdinary(const QString &path, mode_t mode)
{
    return QStringLiteral(" %1 jest %2.").arg(path, whatItIs(mode));
}

QString openProblem(const QString &path, int code)
{
    if (code == ENOENT || code == ENOTDIR)
        return QStringLiteral(" Nie znaleziono pliku %1.").arg(path);
    return QStringLiteral(" Nie można odczytać pliku %1: %2.").arg(path, systemReason(code));
}

const QString kLinkRefused =
    QStringLiteral("ta nazwa jest dowiązaniem symbolicznym, a programy nie zapisują przez dowiązania");

bool hasWildcards(const QString &name) { return name.contains(u'*') || name.contains(u'?'); }

// "*" any run of characters, "?" one character, everything else itself.
bool wildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

ReadResult failedRead(const QString &path, const QString &problem)
{
    ReadResult result;
    result.status = QFileInfo::exists(path) ? ReadStatus::Unreadable : ReadStatus::Missing;
    result.problem = problem;
    return result;
}

} // namespace

bool openOrdinaryFile(QFile &file, const QString &path, QString *problem)
{
    auto fail = [&](const QString &text) {
        if (problem)
            *problem = text;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral(" Nie podano nazwy pliku."));
    // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(openProblem(path, errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int code = errno;
        ::close(fd);
        return fail(openProblem(path, code));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(notOrdinary(path, st.st_mode));
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(QStringLiteral(" Nie można odczytać pliku %1: %2.").arg(path, file.errorString()));
    }
    return true;
}

QString inputFileProblem(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral(" Nie podano nazwy pliku.");
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0)
        return openProblem(path, errno);
    if (!S_ISREG(st.st_mode))
        return notOrdinary(path, st.st_mode);
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa, sb;
    if (::stat(encoded(a).constData(), &sa) != 0 || ::stat(encoded(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {

// The first `n` bytes, or the whole file for a negative `n`. Read with the
// system's calls: a read error part-way through must fail the read, where a
// buffered reader hands back what came before it as if the file ended there.
ReadResult readOrdinaryFile(const QString &path, qint64 n)
{
    QFile file;
    QString problem;
    if (!openOrdinaryFile(file, path, &problem))
        return failedRead(path, problem);
    ReadResult result;
    result.fileSize = file.size();
    const qint64 limit = n < 0 ? std::numeric_limits<qint64>::max() : n;
    if (n < 0 || n <= result.fileSize)
        result.bytes.reserve(qsizetype(std::min(limit, result.fileSize)));
    const int fd = file.handle();
    char chunk[64 * 1024];
    while (result.bytes.size() < limit) {
        const ssize_t got = ::read(fd, chunk, size_t(std::min<qint64>(qint64(sizeof chunk), limit - result.bytes.size())));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            result.status = ReadStatus::Unreadable;
            result.bytes.clear();
            result.problem = QStringLiteral(" Nie można odczytać pliku %1: %2.").arg(path, systemReason(errno));
            return result;
        }
        if (got == 0)
            break;
        result.bytes.append(chunk, qsizetype(got));
    }
    if (n >= 0 && result.bytes.size() < n) {
        result.status = ReadStatus::TooShort;
        result.problem = QStringLiteral(" Plik %1 jest za krótki.").arg(path);
        return result;
    }
    result.status = ReadStatus::Ok;
    return result;
}

} // namespace

ReadResult readHead(const QString &path, qint64 n) { return readOrdinaryFile(path, std::max<qint64>(n, 0)); }

ReadResult readAll(const QString &path) { return readOrdinaryFile(path, -1); }

namespace {

// The temporary files being written, for the handlers of the signals that
// end the process and for exit(): a fixed table that a signal handler reads
// without allocating or locking. A slot is free (0), being filled (1) or holds
// the path of a live temporary file (2) made by process `owner` (a forked
// child leaves its parent's files alone).
struct LiveTemporary {
    std::atomic<int> state{0};
    pid_t owner = 0;
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");
LiveTemporary g_liveTemporaries[32];

// The slot holding `path`, or -1 when the path is too long or the table full
// (the file is then only removed by its writer).
int rememberTemporary(const QByteArray &path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < int(std::size(g_liveTemporaries)); ++i) {
        LiveTemporary &slot = g_liveTemporaries[i];
        int expected = 0;
        if (!slot.state.compare_exchange_strong(expected, 1))
            continue;
        std::memcpy(slot.path, path.constData(), size_t(path.size()) + 1);
        slot.owner = ::getpid();
        slot.state.store(2);
        return i;
    }
    return -1;
}

void forgetTemporary(int slot)
{
    if (slot >= 0)
        g_liveTemporaries[slot].state.store(0);
}

// Async-signal-safe: getpid() and unlink() only.
extern "C" void removeLiveTemporaries()
{
    const pid_t self = ::getpid();
    for (LiveTemporary &slot : g_liveTemporaries)
        if (slot.state.load() == 2 && slot.owner == self)
            ::unlink(slot.path);
}

extern "C" void removeTemporariesAndEnd(int signal)
{
    removeLiveTemporaries();
    // SA_RESETHAND has already put the default action back: the signal ends
    // the process as it would have without this handler.
    ::raise(signal);
}

// Caught rather than left to its default action, which ends the process
// without a word: write() then fails with EFBIG, reported as any failure.
extern "C" void ignoreFileSizeLimit(int) {}

// The signals whose handler removes the live temporaries before the end.
constexpr int kRemovingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE};

} // namespace

void installWriteGuards()
{
    // Each signal is taken only while it has its default action, so a second
    // call changes nothing, and no flag hides a handler that was put back.
    auto install = [](int signal, void (*handler)(int), int flags) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO)
            || current.sa_handler != SIG_DFL)
            return;
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = flags;
        ::sigaction(signal, &action, nullptr);
    };
    for (int signal : kRemovingSignals)
        install(signal, removeTemporariesAndEnd, SA_RESETHAND);
    install(SIGXFSZ, ignoreFileSizeLimit, SA_RESTART);
    static std::atomic<bool> exitHandled{false};
    if (!exitHandled.exchange(true))
        std::atexit(removeLiveTemporaries);
}

namespace {

// While alive, the signals that remove temporaries wait: a temporary created
// or named under it is noted before any of them can look for it.
class RemovingSignalsHeld {
public:
    RemovingSignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int signal : kRemovingSignals)
            sigaddset(&held, signal);
        ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    }
    ~RemovingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    RemovingSignalsHeld(const RemovingSignalsHeld &) = delete;
    RemovingSignalsHeld &operator=(const RemovingSignalsHeld &) = delete;

private:
    sigset_t m_previous;
};

constexpr int kRandomPart = 6;
// Between the target's name and the random part: marks a name as one of our
// temporaries, which no user's file name such as "wyniki.backup" has.
constexpr char kTemporaryMark[] = ".~";
constexpr int kMarkSize = int(sizeof kTemporaryMark) - 1;
constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// "<name>.~XXXXXX" without the random part: the name is shortened (at a
// character boundary) when the longest names the folder takes could not get
// the suffix. The folder stays the target's own, so the rename is atomic.
QByteArray temporaryStem(const QByteArray &target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.left(slash + 1);
    QByteArray name = target.mid(slash + 1);
    long longest = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    const qsizetype room = std::max<qsizetype>(qsizetype(longest) - kMarkSize - kRandomPart, 1);
    if (name.size() > room) {
        qsizetype cut = room;
        while (cut > 1 && (uchar(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return folder + name + kTemporaryMark;
}

QByteArray randomName(const QByteArray &stem)
{
    QByteArray name = stem;
    for (int i = 0; i < kRandomPart; ++i)
        name += kAlphabet[QRandomGenerator::global()->bounded(int(sizeof kAlphabet - 1))];
    return name;
}

// True for a name of our temporaries: "<anything>.~" and six letters or digits.
bool isTemporaryName(const char *name)
{
    const size_t length = std::strlen(name);
    if (length <= size_t(kMarkSize + kRandomPart))
        return false;
    const char *mark = name + length - kRandomPart - kMarkSize;
    if (std::memcmp(mark, kTemporaryMark, size_t(kMarkSize)) != 0)
        return false;
    for (const char *c = mark + kMarkSize; *c; ++c)
        if (!std::isalnum(uchar(*c)))
            return false;
    return true;
}

// Removes the temporaries a writer killed outright (SIGKILL, a power cut)
// left in `folder`: our names, our files, and no longer locked. A live
// writer holds an exclusive lock on its temporary from creation to commit,
// so its file is never taken.
void sweepStaleTemporaries(const QByteArray &folder)
{
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    const uid_t self = ::geteuid();
    while (const dirent *entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == self
            && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            // Still the file of that name: not replaced since it was opened.
            && ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev
            && named.st_ino == held.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// True when the user has made the file read-only. The mode bits decide, not
// access(): to root every file is writable, yet a file no one may write is
// one its owner protected.
bool writeProtected(const QByteArray &target, const struct stat &st)
{
    const uid_t caller = ::geteuid();
    if (caller == st.st_uid)
        return (st.st_mode & S_IWUSR) == 0;
    if (caller == 0)
        return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Why the file now under `target` must not be replaced, empty when nothing is
// there or an ordinary file its user may replace. A device or a FIFO is never
// turned into an ordinary file (nor written into: the write would not be
// atomic, and a FIFO without a reader would hold the program).
QString replacementProblem(const QByteArray &target, struct stat *found = nullptr)
{
    struct stat st;
    if (::lstat(target.constData(), &st) != 0)
        return {};
    if (found)
        *found = st;
    if (S_ISLNK(st.st_mode))
        return kLinkRefused;
    if (S_ISDIR(st.st_mode))
        return systemReason(EISDIR);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("ta nazwa jest ") + whatItIs(st.st_mode);
    if (writeProtected(target, st))
        return QStringLiteral("plik jest tylko do odczytu");
    return {};
}

// Syncs the folder holding `target`, so that a rename into it is on the
// disk. 0 when synced, or when the folder cannot be synced at all (a file
// system without syncing of folders, a folder its user may not read); else
// the errno of the failed sync.
int syncFolderOf(const QByteArray &target)
{
    const QByteArray folder = target.left(std::max<qsizetype>(target.lastIndexOf('/'), 1));
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int code = 0;
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOTSUP && errno != EROFS)
            code = errno;
        break;
    }
    ::close(fd);
    return code;
}

} // namespace

struct AtomicFile::State {
    QByteArray target;
    QByteArray temporary;
    int fd = -1;
    int liveSlot = -1;
    std::vector<char> buffer;
    QString error;

    void fail(const QString &reason)
    {
        if (error.isEmpty())
            error = reason;
    }
    bool flush()
    {
        const char *data = buffer.data();
        size_t left = buffer.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, data, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                fail(systemReason(errno));
                return false;
            }
            data += n;
            left -= size_t(n);
        }
        buffer.clear();
        return true;
    }
    // Links the unnamed file (O_TMPFILE) under a temporary name beside the
    // target, for the rename. False with errno when it cannot be linked.
    bool nameUnnamedFile()
    {
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        const QByteArray stem = temporaryStem(target);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = randomName(stem);
            int linked;
            int code;
            {
                const RemovingSignalsHeld held;
                linked = ::linkat(AT_FDCWD, self, AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
                code = errno;
                if (linked == 0) {
                    liveSlot = rememberTemporary(name);
                    temporary = name;
                }
            }
            if (linked == 0)
                return true;
            if (code != EEXIST) {
                errno = code;
                return false;
            }
        }
        errno = EEXIST;
        return false;
    }
    void removeTemporary()
    {
        if (temporary.isEmpty())
            return;
        ::unlink(temporary.constData());
        forgetTemporary(liveSlot);
        liveSlot = -1;
        temporary.clear();
    }
};

namespace {
constexpr size_t kWriteBuffer = 64 * 1024;
}

AtomicFile::AtomicFile(const QString &path) : m(std::make_unique<State>())
{
    if (path.isEmpty()) {
        m->fail(QStringLiteral("nie podano nazwy pliku"));
        return;
    }
    m->target = encoded(QFileInfo(path).absoluteFilePath());
    struct stat existing;
    existing.st_mode = 0;
    if (const QString problem = replacementProblem(m->target, &existing); !problem.isEmpty()) {
        m->fail(problem);
        return;
    }
    const QByteArray stem = temporaryStem(m->target);
    const QByteArray folder = stem.left(stem.lastIndexOf('/') + 1);
    sweepStaleTemporaries(folder);
#ifdef O_TMPFILE
    // A file without a name, which no kill can leave behind; it gets one only
    // when committed, through /proc. Not every file system has them.
    if (::access("/proc/self/fd", X_OK) == 0)
        m->fd = ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m->fd >= 0)
        ::flock(m->fd, LOCK_EX);
#endif
    // Otherwise a random name beside the target that no "*.ch"-like pattern
    // lists, locked at once so that no other writer's sweep takes it.
    for (int attempt = 0; attempt < 100 && m->fd < 0; ++attempt) {
        const QByteArray name = randomName(stem);
        // A signal between creating the file and noting it would leave the
        // file behind: the signals that remove temporaries wait until it is noted.
        int fd;
        int openError;
        {
            const RemovingSignalsHeld held;
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            openError = errno;
            if (fd >= 0)
                m->liveSlot = rememberTemporary(name);
        }
        if (fd >= 0) {
            m->fd = fd;
            m->temporary = name;
            struct stat st;
            // A sweep may have taken the file between its creation and the
            // lock: then the next name is tried.
            if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
                ::close(fd);
                m->fd = -1;
                forgetTemporary(m->liveSlot);
                m->liveSlot = -1;
                m->temporary.clear();
            }
        } else if (openError != EEXIST) {
            m->fail(systemReason(openError));
            return;
        }
    }
    if (m->fd < 0) {
        m->fail(systemReason(EEXIST));
        return;
    }
    if (S_ISREG(existing.st_mode))
        ::fchmod(m->fd, existing.st_mode & 07777);
    m->buffer.reserve(kWriteBuffer);
}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::isOpen() const { return m->fd >= 0; }

QString AtomicFile::error() const { return m->error; }

bool AtomicFile::write(const char *data, qint64 size)
{
    if (m->fd < 0 || !m->error.isEmpty())
        return false;
    while (size > 0) {
        const size_t room = kWriteBuffer - m->buffer.size();
        const size_t part = size_t(std::min<qint64>(size, qint64(room)));
        m->buffer.insert(m->buffer.end(), data, data + part);
        data += part;
        size -= qint64(part);
        if (m->buffer.size() == kWriteBuffer && !m->flush())
            return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (m->fd < 0) {
        m->fail(QStringLiteral("plik nie jest otwarty"));
        return false;
    }
    bool ok = m->error.isEmpty() && m->flush();
    if (ok && ::fsync(m->fd) != 0) {
        m->fail(systemReason(errno));
        ok = false;
    }
    // Whatever appeared under the name since opening (a link, a FIFO, a
    // write-protected file) is refused as it would have been at first; the
    // rename below would replace it, never write through it.
    if (ok) {
        if (const QString problem = replacementProblem(m->target); !problem.isEmpty()) {
            m->fail(problem);
            ok = false;
        }
    }
    // The file is closed (and its lock let go) only once it is in place.
    if (ok && m->temporary.isEmpty() && !m->nameUnnamedFile()) {
        m->fail(systemReason(errno));
        ok = false;
    }
    if (ok && ::rename(m->temporary.constData(), m->target.constData()) != 0) {
        m->fail(systemReason(errno));
        ok = false;
    }
    if (ok) {
        forgetTemporary(m->liveSlot);
        m->liveSlot = -1;
        m->temporary.clear();
        if (const int code = syncFolderOf(m->target); code != 0) {
            m->fail(systemReason(code));
            ok = false;
        }
    }
    if (::close(m->fd) != 0 && ok) {
        // Too late to keep the old file, but a failure all the same.
        m->fail(systemReason(errno));
        ok = false;
    }
    m->fd = -1;
    m->removeTemporary();
    return ok;
}

void AtomicFile::discard()
{
    if (m->fd >= 0) {
        ::close(m->fd);
        m->fd = -1;
    }
    m->removeTemporary();
}

QString outputFileProblem(const QString &path)
{
    return path.isEmpty() ? QString() : replacementProblem(encoded(QFileInfo(path).absoluteFilePath()));
}

WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    if (file.isOpen() && file.write(bytes) && file.commit())
        return {true, {}};
    return {false, file.error()};
}

bool fileExists(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return false;
    if (!hasWildcards(name))
        return info.isSymLink() || (info.exists() && !info.isDir());
    // A search by pattern looks at ordinary files only, as the folder lists do.
    const QStringList names = info.absoluteDir().entryList(QDir::Files);
    for (const QString &candidate : names)
        if (wildcardMatch(candidate, name))
            return true;
    return false;
}

QString writeFailureMessage(const QString &path, const WriteResult &result)
{
    QString text = QStringLiteral(" Nie można zapisać pliku: ") + QFileInfo(path).absoluteFilePath();
    if (!result.error.isEmpty())
        text += QStringLiteral("\n Przyczyna: ") + result.error;
    return text;
}

QString freeFileName(const QString &path)
{
    const auto taken = [](const QString &candidate) {
        const QFileInfo info(candidate);
        return info.exists() || info.isSymLink();  // a dangling link is somebody's name too
    };
    if (!taken(path))
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString stem = info.fileName().left(info.fileName().size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = info.dir().filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace common::records
