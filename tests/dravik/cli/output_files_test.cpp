// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli's outputs as a user meets them: what may not be replaced, an
// interrupted conversion, a file-size limit.
#include "dravik/simulation/results_file.h"

#include "support/cli_run.h"
#include "support/font_environment.h"
#include "support/raw_names.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#ifdef DRAVIK_CLI_PATH

namespace {

class CliOutputFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                          QDir::Name);
    }
    static mode_t nodeType(const QString &path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
    testing_support::CliRun run(const QStringList &args) const
    {
        return testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path());
    }
    void simulate() const { ASSERT_EQ(run({"simulate", "--example", "--folder", dir.path()}).exitCode, 0); }
};

} // namespace

// A FIFO, a device or a read-only file under an output name is refused with
// a message naming it, and stays what it was.
TEST_F(CliOutputFiles, SpecialAndReadOnlyOutputsAreRefused)
{
    simulate();
    const QString results = path("Symulacja.ch");
    const QString fifo = path("pipe.csv");
    const QString picture = path("pipe.png");
    for (const QString &name : {fifo, picture})
        ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0666), 0);
    const QString device = path("mynull");
    const bool root = ::geteuid() == 0;
    if (root) {  // the null device's numbers, made here and never under /dev
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    const QString readOnly = path("wyniki.csv");
    {
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);

    const struct {
        QStringList args;
        QString path;
        QString reason;
    } cases[] = {
        {{"csv", "--results", results, "--output", fifo}, fifo, "kolejką FIFO"},
        {{"csv", "--results", results, "--output", device}, device, "urządzeniem"},
        {{"chart", "--results", results, "--kind", "2", "--output", picture}, picture, "kolejką FIFO"},
        {{"csv", "--results", results, "--output", readOnly}, readOnly, "tylko do odczytu"},
    };
    for (const auto &c : cases) {
        if (c.path == device && !root)
            continue;  // only root makes device nodes
        const mode_t type = nodeType(c.path);
        const auto done = run(c.args);
        ASSERT_TRUE(done.finished);
        EXPECT_EQ(done.exitCode, 1) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(done.err.contains(c.reason) && done.err.contains(c.path)) << done.err.toStdString();
        EXPECT_EQ(nodeType(c.path), type) << c.path.toStdString();
    }
    QFile kept(readOnly);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    // The run's own results file, made read-only, is not replaced either.
    QFile original(results);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    ASSERT_EQ(::chmod(QFile::encodeName(results).constData(), 0444), 0);
    const auto again = run({"simulate", "--example", "--folder", dir.path()});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("tylko do odczytu")) && again.err.contains(results))
        << again.err.toStdString();
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    QStringList expected{"Symulacja.ch", "pipe.csv", "pipe.png", "wyniki.csv"};
    if (root)
        expected.append("mynull");
    QStringList found = entries();
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
}

// SIGINT, SIGTERM or SIGHUP in the middle of a conversion end it as before,
// without leaving its temporary file.
TEST_F(CliOutputFiles, InterruptedConversionLeavesNoTemporaryFile)
{
    // A results file long enough to be interrupted: a sparse gigabyte of
    // zero records behind the format mark.
    const QString results = path("Długi.ch");
    {
        QFile file(results);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const float mark = dravik::kResultsMark;
        file.write(reinterpret_cast<const char *>(&mark), 4);
        ASSERT_TRUE(file.resize(qint64(1) << 30));
    }
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.start(QStringLiteral(DRAVIK_CLI_PATH), {"csv", "--results", results, "--output", path("x.csv")});
        ASSERT_TRUE(cli.waitForStarted());
        // The conversion writes once it holds a file in the folder besides
        // the results (unnamed where the file system allows it).
        const QByteArray folder = QFile::encodeName(QDir(dir.path()).canonicalPath()) + '/';
        const auto writing = [&] {
            const QString fds = QStringLiteral("/proc/%1/fd").arg(cli.processId());
            for (const QString &fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
                const QByteArray target = QFile::encodeName(QFile::symLinkTarget(fds + u'/' + fd));
                if (target.startsWith(folder) && !target.endsWith("/D\xc5\x82ugi.ch"))
                    return true;
            }
            return false;
        };
        QElapsedTimer waited;
        waited.start();
        while (!writing() && waited.elapsed() < 30000)
            QThread::msleep(5);
        ASSERT_TRUE(writing()) << "no output file was opened";
        ::kill(pid_t(cli.processId()), signal);
        ASSERT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit) << "signal " << signal;
        EXPECT_EQ(cli.exitCode(), signal);
        EXPECT_EQ(entries(), QStringList{"Długi.ch"}) << "signal " << signal;
    }
}

// Under a file-size limit the run and the conversion report the failure
// (with exit code 1) instead of ending without a word.
TEST_F(CliOutputFiles, FileSizeLimitIsReported)
{
    simulate();
    const QString results = path("Symulacja.ch");
    ASSERT_TRUE(QFile::rename(results, path("Wzorzec.ch")));
    const QStringList commands[] = {
        {"simulate", "--example", "--folder", dir.path()},
        {"csv", "--results", path("Wzorzec.ch"), "--output", path("x.csv")},
    };
    for (const QStringList &args : commands) {
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        cli.setChildProcessModifier([] {
            const rlimit limit{16384, 16384};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        cli.start(QStringLiteral(DRAVIK_CLI_PATH), args);
        ASSERT_TRUE(cli.waitForFinished(60000));
        const QString errors = QString::fromUtf8(cli.readAllStandardError());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit) << args.first().toStdString();
        EXPECT_EQ(cli.exitCode(), 1) << args.first().toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("plik jest za duży"))) << errors.toStdString();
    }
    EXPECT_EQ(entries(), QStringList{"Wzorzec.ch"});
}

// A name in ISO-8859-2 ("ł" as the single byte B3) is not text under a UTF-8
// locale. Every file argument holding one - an output, an existing input, a
// folder - is refused with a message showing the bytes, and nothing is written
// under the name it would have been read as (B3 replaced by U+FFFD). A Polish
// name in UTF-8 is written under exactly its bytes.
TEST_F(CliOutputFiles, NamesNotInTheSystemEncodingAreRefusedNotRenamed)
{
    simulate();
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    QFile results(path("Symulacja.ch"));
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QByteArray resultsBytes = results.readAll();
    const QByteArray oldInput = folder + "wyniki_\xb3.ch";  // from an old archive
    ASSERT_TRUE(testing_support::writeUnderBytes(oldInput, resultsBytes));
    // The temporary folder's removal reads names as text and would miss it.
    const auto removeOldInput = qScopeGuard([&oldInput] { ::unlink(oldInput.constData()); });
    ASSERT_TRUE(testing_support::writeUnderBytes(folder + "wyniki_\xef\xbf\xbd.csv", "kept"));  // what B3 would be read as
    const QSet<QByteArray> before = testing_support::namesOnDisk(dir.path());

    const QByteArray good = folder + "Symulacja.ch";
    const struct {
        QList<QByteArray> args;
        const char *shown;
    } cases[] = {
        {{"csv", "--results", good, "--output", "wyniki_\xb3.csv"}, "„wyniki_\\xB3.csv” (opcja --output)"},
        {{"csv", "--results", good, "--output", folder + "wyniki_\xb3.csv"}, "wyniki_\\xB3.csv” (opcja --output)"},
        {{"csv", "--results", "wyniki_\xb3.ch", "--output", "nowy.csv"}, "„wyniki_\\xB3.ch” (opcja --results)"},
        {{"chart", "--results", good, "--kind", "2", "--output", "wykres_\xb3.png"}, "„wykres_\\xB3.png”"},
        {{"chart", "--results", good, "--kind", "2", "--compare", "wyniki_\xb3.ch", "--output", "w.png"},
         "(opcja --compare)"},
        {{"simulate", "--example", "--folder", folder + "katalog_\xb3"}, "katalog_\\xB3” (opcja --folder)"},
        {{"design", "--example", "--output", "rozruch_\xb3.ch2"}, "„rozruch_\\xB3.ch2”"},
    };
    for (const auto &c : cases) {
        const QString shown = QString::fromUtf8(c.shown);
        const auto run = testing_support::runCliBytes(QStringLiteral(DRAVIK_CLI_PATH), c.args, dir.path());
        EXPECT_EQ(run.exitCode, 1) << shown.toStdString();
        EXPECT_TRUE(run.err.contains(shown)) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("ISO-8859-2"))) << run.err.toStdString();
        EXPECT_EQ(testing_support::namesOnDisk(dir.path()), before) << shown.toStdString();
    }
    QFile kept(path(QString::fromUtf8("wyniki_\xef\xbf\xbd.csv")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    const auto polish = testing_support::runCliBytes(QStringLiteral(DRAVIK_CLI_PATH),
                                                     {"csv", "--results", good, "--output", "wyniki_\xc5\x82.csv"},
                                                     dir.path());
    EXPECT_EQ(polish.exitCode, 0) << polish.err.toStdString();
    EXPECT_TRUE(testing_support::namesOnDisk(dir.path()).contains("wyniki_\xc5\x82.csv"));
}

// With no font to write captions with, a chart is refused with a message and
// no file; csv draws no text and is written as before.
TEST_F(CliOutputFiles, ChartWithoutAFontIsRefused)
{
    simulate();
    const testing_support::FontEnvironment noFonts({});
    ASSERT_TRUE(noFonts.ok());
    const QString results = path("Symulacja.ch");
    const auto chart = testing_support::runCli(
        QStringLiteral(DRAVIK_CLI_PATH), {"chart", "--results", results, "--kind", "2", "--output", path("w.png")},
        dir.path(), noFonts.environment());
    EXPECT_EQ(chart.exitCode, 1);
    EXPECT_TRUE(chart.err.contains(QStringLiteral("Brak czcionki do napisów"))) << chart.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("w.png")));
    const auto csv = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH),
                                             {"csv", "--results", results, "--output", path("w.csv")}, dir.path(),
                                             noFonts.environment());
    EXPECT_EQ(csv.exitCode, 0) << csv.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("w.csv")));
}

#endif
