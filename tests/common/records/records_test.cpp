// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/files.h"
#include "common/records/record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace common::records;

// The writer's fsync() calls pass through here: a sync of a folder is
// counted, what the watched file holds at that moment is noted, and the
// sync fails with g_folderSyncError when that is set.
namespace {
std::atomic<int> g_folderSyncError{0};
std::atomic<int> g_folderSyncs{0};
QByteArray g_watchedFile;
QByteArray g_watchedAtFolderSync;
} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat st;
    if (!g_watchedFile.isEmpty() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ++g_folderSyncs;
        QFile watched(QString::fromLocal8Bit(g_watchedFile));
        g_watchedAtFolderSync = watched.open(QIODevice::ReadOnly) ? watched.readAll() : QByteArray("(none)");
        if (const int code = g_folderSyncError.load()) {
            errno = code;
            return -1;
        }
    }
    return real(fd);
}

// While set, open() refuses unnamed files (O_TMPFILE) as a file system
// without them does, so the writer names its temporary from the start.
namespace {
std::atomic<bool> g_unnamedFilesRefused{false};
}

extern "C" int open(const char *path, int flags, ...)
{
    using Open = int (*)(const char *, int, ...);
    static const Open real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "open"));
    mode_t mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    if ((flags & O_TMPFILE) == O_TMPFILE && g_unnamedFilesRefused.load()) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

namespace {

TEST(Records, WrittenRecordReadsBackByteForByte)
{
    RecordWriter writer;
    writer.putInt16(44);
    writer.putFloat(380.0f);
    writer.putDouble(0.001);
    writer.putText(QStringLiteral("Łódź"), 8);
    writer.putInt16(-1);
    ASSERT_EQ(writer.size(), 2 + 4 + 8 + 8 + 2);
    // Little-endian: 44 is 2C 00; -1 is FF FF; text padded with blanks.
    const QByteArray &bytes = writer.bytes();
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("2c00"));
    EXPECT_EQ(bytes.mid(2, 4), QByteArray::fromHex("0000be43"));
    EXPECT_EQ(bytes.mid(14, 8), QByteArray("\xa3\xf3" "d\x9f    ", 8));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.bin"));
    ASSERT_TRUE(writeFileAtomically(path, bytes).ok);
    const ReadResult read = readHead(path, bytes.size());
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, bytes);

    RecordReader reader(read.bytes);
    EXPECT_EQ(reader.int16(), 44);
    EXPECT_EQ(reader.float32(), 380.0f);
    EXPECT_EQ(reader.float64(), 0.001);
    EXPECT_EQ(reader.text(8), QStringLiteral("Łódź    "));
    EXPECT_EQ(reader.int16(), -1);
    EXPECT_TRUE(reader.ok());
    EXPECT_EQ(reader.float32(), 0.0f);  // past the end
    EXPECT_FALSE(reader.ok());
}

TEST(Records, HeadReadsDistinguishMissingShortAndUnreadable)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath(QStringLiteral("short.ch1"));
    ASSERT_TRUE(writeFileAtomically(shortFile, QByteArray("abc")).ok);

    EXPECT_EQ(readHead(shortFile, 340).status, ReadStatus::TooShort);
    EXPECT_EQ(readHead(shortFile, 3).status, ReadStatus::Ok);
    EXPECT_EQ(readHead(dir.filePath(QStringLiteral("none.ch1")), 4).status, ReadStatus::Missing);
    EXPECT_EQ(readHead(dir.path(), 4).status, ReadStatus::Unreadable);
    EXPECT_EQ(readAll(shortFile).bytes, QByteArray("abc"));
}

TEST(Records, FailedWriteIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.ch1"));
    ASSERT_TRUE(writeFileAtomically(path, QByteArray("old")).ok);
    // A path whose folder does not exist cannot be written.
    const WriteResult missingFolder = writeFileAtomically(dir.filePath(QStringLiteral("no/such/x.ch1")), "x");
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.error.isEmpty());
    EXPECT_TRUE(writeFailureMessage(QStringLiteral("x.ch1"), missingFolder).startsWith(QStringLiteral(" Nie można zapisać")));
    // Writing over a folder fails too, and the old file beside it is untouched.
    EXPECT_FALSE(writeFileAtomically(dir.path(), "x").ok);
    EXPECT_EQ(readAll(path).bytes, QByteArray("old"));
}

TEST(Files, FileExistsSeesOrdinaryFilesOnly)
{
    QTemporaryDir dir;
    auto touch = [&](const QString &name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    QDir(dir.path()).mkdir(QStringLiteral("sub.ch"));
    touch(QStringLiteral(".hidden.ch"));
    // A literal name asks about that file, hidden or not; a pattern sees ordinary files only.
    EXPECT_TRUE(fileExists(dir.filePath(QStringLiteral(".hidden.ch"))));
    EXPECT_FALSE(fileExists(dir.filePath(QStringLiteral("*.ch"))));   // a folder and a hidden file only
    EXPECT_FALSE(fileExists(dir.filePath(QStringLiteral("sub.ch"))));
    EXPECT_FALSE(fileExists(QString()));
    touch(QStringLiteral("run.ch"));
    EXPECT_TRUE(fileExists(dir.filePath(QStringLiteral("run.ch"))));
    EXPECT_TRUE(fileExists(dir.filePath(QStringLiteral("*.*"))));
    EXPECT_TRUE(fileExists(dir.filePath(QStringLiteral("r?n.ch"))));
    EXPECT_FALSE(fileExists(dir.filePath(QStringLiteral("RUN.ch"))));
}

TEST(Files, OnlyStarAndQuestionMarkAreWildcards)
{
    QTemporaryDir dir;
    auto touch = [&](const QString &name) { ASSERT_TRUE(writeFileAtomically(dir.filePath(name), "x").ok); };
    touch(QStringLiteral("x1.ch"));
    // "[1]" is no character class: x[1].ch is not x1.ch.
    EXPECT_FALSE(fileExists(dir.filePath(QStringLiteral("x[1].ch"))));
    touch(QStringLiteral("x[1].ch"));
    touch(QStringLiteral(".run.ch"));
    struct Case {
        const char *name;
        bool exists;
    } cases[] = {
        {"x[1].ch", true}, {".run.ch", true}, {"x[1].*", true}, {"x[?].ch", true},
        {"x[2].ch", false}, {"x[2]*", false}, {".run.c?", false},  // a pattern skips hidden files
        {"*].ch", true},   {"x[1].ch1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileExists(dir.filePath(QString::fromUtf8(c.name))), c.exists) << c.name;
}

TEST(Files, SameFileComparesTheFilesNotThePaths)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.ch"));
    const QString b = dir.filePath(QStringLiteral("b.ch"));
    ASSERT_TRUE(writeFileAtomically(a, "a").ok);
    ASSERT_TRUE(writeFileAtomically(b, "a").ok);
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    ASSERT_TRUE(QFile::link(a, dir.filePath(QStringLiteral("link.ch"))));
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(dir.filePath(QStringLiteral("hard.ch"))).constData()), 0);

    EXPECT_TRUE(sameFile(a, dir.filePath(QStringLiteral("sub/../a.ch"))));
    EXPECT_TRUE(sameFile(a, dir.filePath(QStringLiteral("link.ch"))));
    EXPECT_TRUE(sameFile(a, dir.filePath(QStringLiteral("hard.ch"))));
    EXPECT_FALSE(sameFile(a, b));  // equal contents, two files
    EXPECT_FALSE(sameFile(a, dir.filePath(QStringLiteral("new.ch"))));
    EXPECT_FALSE(sameFile(QString(), QString()));
}

TEST(Files, NothingIsWrittenThroughASymbolicLink)
{
    QTemporaryDir dir;
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    const QString link = dir.filePath(QStringLiteral("Symulacja.ch"));
    ASSERT_TRUE(writeFileAtomically(victim, "precious").ok);
    ASSERT_TRUE(QFile::link(victim, link));

    const WriteResult written = writeFileAtomically(link, "overwritten");
    EXPECT_FALSE(written.ok);
    EXPECT_TRUE(writeFailureMessage(link, written).contains(QStringLiteral("dowiązaniem symbolicznym")));
    EXPECT_EQ(readAll(victim).bytes, QByteArray("precious"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    // A link planted between opening and committing is not written through either.
    const QString later = dir.filePath(QStringLiteral("later.ch"));
    AtomicFile file(later);
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(file.write(QByteArray("overwritten")));
    ASSERT_TRUE(QFile::link(victim, later));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(readAll(victim).bytes, QByteArray("precious"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);  // no temporary left
}

TEST(Files, ReadersTakeOrdinaryFilesOnlyAndSayWhatIsWrong)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo.ch1"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = dir.filePath(QStringLiteral("m.ch1"));
    ASSERT_TRUE(writeFileAtomically(file, QByteArray(340, 'x')).ok);
    struct Case {
        QString path;
        ReadStatus status;
        QString problem;
    } cases[] = {
        {fifo, ReadStatus::Unreadable, QStringLiteral("kolejką FIFO")},  // must not wait for a writer
        {dir.path(), ReadStatus::Unreadable, QStringLiteral("jest katalogiem")},
        {QStringLiteral("/dev/zero"), ReadStatus::Unreadable, QStringLiteral("urządzeniem")},
        {dir.filePath(QStringLiteral("none.ch1")), ReadStatus::Missing, QStringLiteral("Nie znaleziono pliku")},
        {file + QStringLiteral("/x"), ReadStatus::Missing, QStringLiteral("Nie znaleziono pliku")},
    };
    for (const Case &c : cases) {
        const ReadResult head = readHead(c.path, 340);
        EXPECT_EQ(head.status, c.status) << c.path.toStdString();
        EXPECT_TRUE(head.problem.contains(c.problem)) << head.problem.toStdString();
        EXPECT_EQ(readAll(c.path).status, c.status) << c.path.toStdString();
        EXPECT_TRUE(inputFileProblem(c.path).contains(c.problem)) << inputFileProblem(c.path).toStdString();
    }
    EXPECT_TRUE(inputFileProblem(file).isEmpty());
    EXPECT_TRUE(readHead(file, 340).ok());
}

// A write that the system refuses half-way (here the file-size limit, as a
// full disk would) is reported with the system's reason.
TEST(Files, FailedWriteSaysTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ch"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // No handling of SIGXFSZ here: the writer keeps it from ending the process.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WriteResult result = writeFileAtomically(path, QByteArray(1 << 20, 'x'));
        const QByteArray text = (result.ok ? QStringLiteral("ok") : writeFailureMessage(path, result)).toUtf8();
        [[maybe_unused]] const auto n = ::write(pipeFds[1], text.constData(), size_t(text.size()));
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    const QString message = QString::fromUtf8(text);
    EXPECT_TRUE(message.contains(QStringLiteral("Przyczyna: plik jest za duży"))) << text.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Unknown error")));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());  // the temporary is gone
}

// Everything under the folder's name, hidden temporary files included.
QStringList allEntries(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

mode_t nodeType(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A FIFO or a device under the output name stays what it is; so does a file
// its user made read-only. Each refusal says what is in the way, and no
// temporary file is left beside it.
TEST(Files, SpecialAndReadOnlyFilesAreNeverReplaced)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.xls"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString device = dir.filePath(QStringLiteral("mynull"));
    const bool root = ::geteuid() == 0;
    if (root) {  // the numbers of the null device, made here and never under /dev
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const QString readOnly = dir.filePath(QStringLiteral("Symulacja.ch"));
    const QString ownerOnly = dir.filePath(QStringLiteral("wyniki.csv"));
    for (const QString &path : {readOnly, ownerOnly})
        ASSERT_TRUE(writeFileAtomically(path, "kept").ok);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(ownerOnly).constData(), 0464), 0);  // the owner may not write

    struct Case {
        QString path;
        QString reason;
    } cases[] = {
        {fifo, QStringLiteral("ta nazwa jest kolejką FIFO, a nie zwykłym plikiem")},
        {device, QStringLiteral("ta nazwa jest urządzeniem, a nie zwykłym plikiem")},
        {readOnly, QStringLiteral("plik jest tylko do odczytu")},
        {ownerOnly, QStringLiteral("plik jest tylko do odczytu")},
    };
    for (const Case &c : cases) {
        if (c.path == device && !root)
            continue;  // only root makes device nodes
        const mode_t type = nodeType(c.path);
        const WriteResult result = writeFileAtomically(c.path, "replaced");
        EXPECT_FALSE(result.ok) << c.path.toStdString();
        EXPECT_EQ(result.error, c.reason) << result.error.toStdString();
        EXPECT_TRUE(writeFailureMessage(c.path, result).contains(c.path)) << c.path.toStdString();
        EXPECT_EQ(nodeType(c.path), type) << c.path.toStdString();
    }
    EXPECT_EQ(readAll(readOnly).bytes, QByteArray("kept"));

    // What appears under the name while the file is written is refused too.
    const QString later = dir.filePath(QStringLiteral("later.csv"));
    const QString protectedLater = dir.filePath(QStringLiteral("protected.csv"));
    ASSERT_TRUE(writeFileAtomically(protectedLater, "kept").ok);
    AtomicFile first(later), second(protectedLater);
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    ASSERT_TRUE(first.write(QByteArray("x")) && second.write(QByteArray("x")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(later).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(protectedLater).constData(), 0444), 0);
    EXPECT_FALSE(first.commit());
    EXPECT_TRUE(first.error().contains(QStringLiteral("kolejką FIFO")));
    EXPECT_FALSE(second.commit());
    EXPECT_EQ(second.error(), QStringLiteral("plik jest tylko do odczytu"));
    EXPECT_EQ(nodeType(later), mode_t(S_IFIFO));
    EXPECT_EQ(readAll(protectedLater).bytes, QByteArray("kept"));

    // A file its user may write is replaced, and keeps its permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(protectedLater).constData(), 0640), 0);
    ASSERT_TRUE(writeFileAtomically(protectedLater, "new").ok);
    EXPECT_EQ(readAll(protectedLater).bytes, QByteArray("new"));
    EXPECT_EQ(QFileInfo(protectedLater).permissions() & (QFile::ReadOther | QFile::WriteOwner | QFile::ReadGroup),
              QFile::WriteOwner | QFile::ReadGroup);
    QStringList expected{QStringLiteral("Symulacja.ch"), QStringLiteral("later.csv"), QStringLiteral("pipe.xls"),
                         QStringLiteral("protected.csv"), QStringLiteral("wyniki.csv")};
    if (root)
        expected.insert(2, QStringLiteral("mynull"));
    EXPECT_EQ(allEntries(dir), expected);
}

// Whether a file may be replaced depends on who owns it: its owner goes by
// the owner's write bit alone, root by any write bit, anyone else by what
// the system lets them write, although they could replace the file through
// the folder. Files of another user are made here with chown, so root runs
// this; the owner's own cases are in SpecialAndReadOnlyFilesAreNeverReplaced.
TEST(Files, ReadOnlyIsJudgedForTheFilesOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another user and to act as one";
    constexpr uid_t kNobody = 65534;
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    struct Case {
        const char *name;
        uid_t owner;
        mode_t mode;
        bool asNobody;  // else as root
        bool refused;
    } cases[] = {
        {"theirs-shared.csv", kNobody, 0644, false, false},   // root may write it
        {"theirs-group.csv", kNobody, 0464, false, false},    // a write bit is there
        {"theirs-readonly.csv", kNobody, 0444, false, true},  // protected by its owner
        {"roots.csv", 0, 0644, true, true},                   // no write permission
        {"roots-open.csv", 0, 0666, true, false},
        {"own.csv", kNobody, 0644, true, false},
        {"own-readonly.csv", kNobody, 0444, true, true},
        {"own-group.csv", kNobody, 0464, true, true},         // the owner may not write
    };
    for (const Case &c : cases) {
        const QByteArray path = QFile::encodeName(dir.filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(writeFileAtomically(QString::fromLocal8Bit(path), "kept").ok);
        ASSERT_EQ(::chown(path.constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
    }
    // One child acts as nobody and reports the first case that went wrong.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)
            ::_exit(100);
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case &c = cases[i];
            if (!c.asNobody)
                continue;
            const QString path = dir.filePath(QString::fromLatin1(c.name));
            const QString problem = outputFileProblem(path);
            const WriteResult result = writeFileAtomically(path, "new");
            const bool asExpected = c.refused ? !result.ok && result.error == QStringLiteral("plik jest tylko do odczytu")
                                                    && problem == result.error
                                              : result.ok && problem.isEmpty();
            if (!asExpected)
                ::_exit(1 + i);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "case " << (WEXITSTATUS(status) - 1) << " as nobody";
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        if (!c.asNobody) {
            EXPECT_EQ(outputFileProblem(path).isEmpty(), !c.refused) << c.name;
            const WriteResult result = writeFileAtomically(path, "new");
            EXPECT_EQ(result.ok, !c.refused) << c.name << ": " << result.error.toStdString();
        }
        EXPECT_EQ(readAll(path).bytes, c.refused ? QByteArray("kept") : QByteArray("new")) << c.name;
    }
    EXPECT_EQ(allEntries(dir).size(), qsizetype(std::size(cases)));  // no temporary file left
}

// The temporary name adds a suffix to the target's: the longest names a
// folder takes must be written all the same, beside the target.
TEST(Files, LongestNamesAreWritten)
{
    QTemporaryDir dir;
    const long longest = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GE(longest, 255);
    // 255 bytes whose two-byte letters straddle the place the temporary name is cut.
    const QString polish = QStringLiteral("x") + QString(125, QChar(0x105)) + QStringLiteral(".ch1");
    const QString names[] = {
        QString(249, u'a'), QString(250, u'b'), QString(252, u'c') + QStringLiteral(".ch"),
        polish,
        QString(int(longest) - 4, u'd') + QStringLiteral(".csv"),
    };
    for (const QString &name : names) {
        ASSERT_LE(QFile::encodeName(name).size(), longest);
        const QString path = dir.filePath(name);
        ASSERT_TRUE(writeFileAtomically(path, "old").ok) << QFile::encodeName(name).size() << " bytes";
        const WriteResult again = writeFileAtomically(path, "new");
        EXPECT_TRUE(again.ok) << again.error.toStdString();
        EXPECT_EQ(readAll(path).bytes, QByteArray("new"));
    }
    const WriteResult tooLong = writeFileAtomically(dir.filePath(QString(int(longest) + 1, u'e')), "x");
    EXPECT_FALSE(tooLong.ok);
    EXPECT_TRUE(tooLong.error.startsWith(QStringLiteral("nazwa jest za długa"))) << tooLong.error.toStdString();
    EXPECT_EQ(allEntries(dir).size(), qsizetype(std::size(names)));  // no temporary file left
}

// A process ended by a signal, or leaving through exit() in the middle of a
// write, takes its temporary file with it and leaves the old file as it was;
// the signal still ends it. SIGPIPE comes from the writer's own write into a
// pipe nobody reads, as when a program's output is cut off. Run with unnamed
// temporaries and, as on a file system without them, with named ones.
TEST(Files, EndingTheProcessRemovesTheTemporaryFile)
{
    struct Ending {
        int signal;  // 0: exit(3)
        bool fromAClosedPipe;
    } const endings[] = {
        {SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGQUIT, false}, {SIGPIPE, true}, {0, false},
    };
    for (const bool named : {false, true}) {
        for (const Ending &ending : endings) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("Symulacja.ch"));
            ASSERT_TRUE(writeFileAtomically(path, "old").ok);
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                const rlimit noCore{0, 0};  // SIGQUIT would dump a core
                ::setrlimit(RLIMIT_CORE, &noCore);
                g_unnamedFilesRefused = named;
                auto *file = new AtomicFile(path);  // never destroyed
                file->write(QByteArray(200000, 'x'));
                [[maybe_unused]] const auto n = ::write(ready[1], "1", 1);
                if (ending.signal == 0)
                    std::exit(3);
                if (ending.fromAClosedPipe) {
                    int cut[2];
                    if (::pipe(cut) == 0) {
                        ::close(cut[0]);
                        [[maybe_unused]] const auto m = ::write(cut[1], "x", 1);
                    }
                    ::_exit(4);  // not reached: the write ends the process
                }
                for (;;)
                    ::pause();
            }
            ::close(ready[1]);
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            if (ending.signal != 0 && !ending.fromAClosedPipe) {
                if (named)  // the temporary beside the file while the child waits: what the clean-up must take
                    EXPECT_EQ(allEntries(dir).size(), 2) << allEntries(dir).join(u' ').toStdString();
                ::kill(child, ending.signal);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            if (ending.signal != 0) {
                EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << "signal " << ending.signal;
            } else {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
            }
            EXPECT_EQ(allEntries(dir), QStringList{QStringLiteral("Symulacja.ch")})
                << "signal " << ending.signal << (named ? " (named)" : "") << ": " << allEntries(dir).join(u' ').toStdString();
            EXPECT_EQ(readAll(path).bytes, QByteArray("old")) << "signal " << ending.signal;
        }
    }
}

// The clean-up on signals is the program's choice, made once in main: the
// writer itself leaves the process's signal handling as it finds it.
TEST(Files, WriterLeavesSignalHandlingToTheProgram)
{
    QTemporaryDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int guarded[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ};
        for (int signal : guarded)
            ::signal(signal, SIG_DFL);
        AtomicFile file(dir.filePath(QStringLiteral("a.ch")));
        if (!file.isOpen() || !file.write(QByteArray("x")) || !file.commit())
            ::_exit(100);
        for (int i = 0; i < int(std::size(guarded)); ++i) {
            struct sigaction now;
            if (::sigaction(guarded[i], nullptr, &now) != 0 || now.sa_handler != SIG_DFL)
                ::_exit(1 + i);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal number " << (WEXITSTATUS(status) - 1) << " in the list changed";
}

// After the rename the folder is synced, so that the new name is on the
// disk too. A device error there fails the commit (the file may not survive
// a power cut, and the user must hear it) although the new file is in place;
// a file system that cannot sync folders (EINVAL) is no failure.
TEST(Files, FolderIsSyncedAfterTheRename)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dane.ch2"));
    ASSERT_TRUE(writeFileAtomically(path, "old").ok);
    struct Case {
        int error;
        bool ok;
        QString reason;
    } const cases[] = {
        {0, true, {}},
        {EIO, false, QStringLiteral("błąd wejścia-wyjścia (")},
        {ENOSPC, false, QStringLiteral("brak miejsca na dysku (")},
        {EINVAL, true, {}},
    };
    for (const Case &c : cases) {
        g_watchedFile = QFile::encodeName(path);
        g_watchedAtFolderSync.clear();
        g_folderSyncs = 0;
        g_folderSyncError = c.error;
        const QByteArray bytes = QByteArray("new ") + QByteArray::number(c.error);
        const WriteResult result = writeFileAtomically(path, bytes);
        g_folderSyncError = 0;
        g_watchedFile.clear();
        EXPECT_EQ(result.ok, c.ok) << "errno " << c.error << ": " << result.error.toStdString();
        EXPECT_TRUE(result.error.startsWith(c.reason)) << result.error.toStdString();
        EXPECT_GE(g_folderSyncs.load(), 1) << "errno " << c.error;
        EXPECT_EQ(g_watchedAtFolderSync, bytes) << "synced before the rename";  // the new name is in place
        EXPECT_EQ(readAll(path).bytes, bytes);
    }
    EXPECT_EQ(allEntries(dir), QStringList{QStringLiteral("dane.ch2")});
}

// SIGKILL gives a writer no chance to clean up: what it was writing must
// not outlive it, or at least not the next write into the folder.
TEST(Files, KilledWritersLeaveNoTemporaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Symulacja.ch"));
    ASSERT_TRUE(writeFileAtomically(path, "old").ok);
    for (int run = 0; run < 10; ++run) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            auto *file = new AtomicFile(path);  // never destroyed
            file->write(QByteArray(1 << 20, 'x'));
            [[maybe_unused]] const auto n = ::write(ready[1], "1", 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    ASSERT_TRUE(writeFileAtomically(path, "new").ok);
    EXPECT_EQ(allEntries(dir), QStringList{QStringLiteral("Symulacja.ch")});
    EXPECT_EQ(readAll(path).bytes, QByteArray("new"));
}

// A writer killed on a file system without unnamed files leaves a named
// temporary; the next write into the folder removes it, but never a
// temporary another process still holds, nor a file of the user's that
// merely looks alike.
TEST(Files, NextWriteRemovesStaleTemporariesOnly)
{
    QTemporaryDir dir;
    const QStringList kept = {QStringLiteral("a.ch.backup"), QStringLiteral("a.ch.~abc12"), QStringLiteral("a.ch.~ab-123"),
                              QStringLiteral("b.ch.~Held01")};
    for (const QString &name : kept + QStringList{QStringLiteral("a.ch.~Stale1"), QStringLiteral("c.csv.~xYz789")}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    }
    // Another live writer: its lock is held by a child until told to end.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(done[1]);
        const int fd = ::open(QFile::encodeName(dir.filePath(QStringLiteral("b.ch.~Held01"))).constData(), O_RDWR);
        const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
        [[maybe_unused]] const auto n = ::write(ready[1], locked ? "1" : "0", 1);
        char byte;
        [[maybe_unused]] const auto m = ::read(done[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    char byte = 0;
    const bool held = ::read(ready[0], &byte, 1) == 1 && byte == '1';
    const WriteResult written = writeFileAtomically(dir.filePath(QStringLiteral("a.ch")), "new");
    ::close(done[1]);  // the child ends
    ::close(ready[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(held);
    ASSERT_TRUE(written.ok) << written.error.toStdString();
    QStringList expected = kept + QStringList{QStringLiteral("a.ch")};
    expected.sort();
    QStringList found = allEntries(dir);
    found.sort();
    EXPECT_EQ(found, expected);
}

} // namespace
