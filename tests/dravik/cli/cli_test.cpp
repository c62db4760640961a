// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/cli/commands.h"
#include "dravik/data/drive_file.h"
#include "dravik/simulation/results_file.h"

#include "dravik/simulation/sim_fixtures.h"
#include "support/cli_run.h"
#include "support/version_check.h"
#include "support/current_folder.h"
#include "support/example_runs.h"
#include "dravik/plotting/charts.h"
#include "common/records/files.h"
#include "common/cli/output.h"

#include <QImage>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dravik;

namespace {

// Exercises the dravik command-line tool's simulate, csv, design and chart commands. Some tests
// call cli::runSimulate and cli::runCsv in process. Others, built only when DRAVIK_CLI_PATH is
// defined, start the built executable through testing_support helpers and check its exit code,
// stdout, stderr and the files it leaves. Tests work in the fixture's temporary folder, and many
// first run simulate --example so that later commands can read Symulacja.ch. Across the cases, 0
// marks success, 1 mostly marks refused arguments and read, write or memory failures, and 2 marks
// input files or locations that are rejected.
class SimCliTest : public ::testing::Test {
protected:
    // QTemporaryDir deletes its folder and contents when the fixture is destroyed, so each test
    // starts with an empty folder of its own; tests check isValid before relying on it.
    QTemporaryDir dir;
    // Builds a path inside the temporary folder; the named file does not have to exist yet.
    QString path(const QString &name) const { return dir.filePath(name); }
    // Returns bare names, not paths, of the regular *.ch files in the folder, so comparing with a
    // one-element list asserts that exactly that results file, and no other, is there.
    QStringList chFiles() const { return QDir(dir.path()).entryList({QStringLiteral("*.ch")}, QDir::Files); }
    void writeBytes(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        // An ASSERT inside a void helper only returns from the helper, so a failed open is
        // recorded as a failure but the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // WriteOnly truncates, so the file holds exactly these bytes afterwards, even if it
        // existed before.
        file.write(bytes);
    }
    QStringList csvLines(const QString &name) const
    {
        QFile file(path(name));
        // A missing or unreadable file gives an empty list instead of a failure here, so the
        // caller's size or content check is the one that fails.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after the final newline, so the list size is the
        // number of written lines.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

// Each case clears the old .ch files, runs simulate in process, and checks both the status and
// which results file, if any, appeared.
TEST_F(SimCliTest, SimulateChecksItsArgumentsAndData)
{
    ASSERT_TRUE(dir.isValid());
    // The example drive is saved as a valid data file, and the faulty variants below are copies of
    // it with one field changed.
    DriveData good = simtest::exampleDrive(dir.path());
    ASSERT_TRUE(saveDriveDataFile(path("good.ch2"), good).ok);
    DriveData late = good;
    late.Toff = 50; // refused by the Toff check
    ASSERT_TRUE(saveDriveDataFile(path("late.ch2"), late).ok);
    // A file with the data file's extension whose contents are 210 bytes of 'x' rather than the
    // saved format.
    writeBytes("foreign.ch2", QByteArray(210, 'x'));
    DriveData unknownSupply = good;
    unknownSupply.SupplyMode = 9; // no option button sets it
    ASSERT_TRUE(saveDriveDataFile(path("mode9.ch2"), unknownSupply).ok);
    DriveData unknownExcitation = good;
    // Another mode value outside the accepted set, which the cases expect to be refused with
    // status 2.
    unknownExcitation.ExcitationMode = 4;
    ASSERT_TRUE(saveDriveDataFile(path("field4.ch2"), unknownExcitation).ok);

    const QString folder = dir.path();
    // In the second case, the name " Próba_1.v2 " is expected to become Próba12.ch: the
    // surrounding spaces, the underscore and the period are gone. The name "__.." keeps nothing
    // under that rule and is refused with 2, as are bad data files and a missing folder. A missing
    // source, both sources at once, an option simulate does not take, a repeated option, or
    // --folder without a value ends with 1.
    struct Case {
        QStringList args;
        int status;
        QString file; // the results file expected afterwards, empty for none
    } cases[] = {
        {{"--example", "--folder", folder}, 0, "Symulacja.ch"},
        {{"--data", path("good.ch2"), "--name", " Próba_1.v2 ", "--folder", folder}, 0, "Próba12.ch"},
        {{"--data", path("late.ch2"), "--folder", folder}, 2, ""},
        {{"--data", path("foreign.ch2"), "--folder", folder}, 2, ""},
        {{"--data", path("mode9.ch2"), "--folder", folder}, 2, ""},
        {{"--data", path("field4.ch2"), "--folder", folder}, 2, ""},
        {{"--data", path("missing.ch2"), "--folder", folder}, 2, ""},
        {{"--example", "--name", "__..", "--folder", folder}, 2, ""},
        {{"--example", "--folder", path("no-such-folder")}, 2, ""},
        {{"--folder", folder}, 1, ""},
        {{"--example", "--data", path("good.ch2"), "--folder", folder}, 1, ""},
        {{"--example", "--steps", "5", "--folder", folder}, 1, ""},
        {{"--example", "--name", "Pierwsza", "--name", "Druga", "--folder", folder}, 1, ""},
        {{"--example", "--folder", folder, "--folder", path("no-such-folder")}, 1, ""},
        {{"--example", "--folder"}, 1, ""},
    };
    for (const Case &c : cases) {
        // Files from an earlier case are removed first, so the check below sees only what this
        // case wrote.
        for (const QString &f : chFiles())
            QFile::remove(path(f));
        // The joined arguments in the failure message show which case failed.
        EXPECT_EQ(cli::runSimulate(c.args), c.status) << c.args.join(' ').toStdString();
        const QStringList expected = c.file.isEmpty() ? QStringList{} : QStringList{c.file};
        EXPECT_EQ(chFiles(), expected) << c.args.join(' ').toStdString();
    }
}

// Started in a folder that no longer exists, simulate has no folder for its
// results file unless --folder names one.
TEST_F(SimCliTest, SimulateInADeletedFolderWritesNothingWithoutAFolder)
{
    ASSERT_TRUE(dir.isValid());
    // Notes whether the filesystem root already had a Symulacja.ch, so the later check catches
    // only a file that this run created there.
    const bool rootHadOne = QFileInfo::exists(QStringLiteral("/Symulacja.ch"));
    // The helper moves the process into a folder that is then gone; ok() reports whether that
    // worked.
    testing_support::InDeletedFolder deleted;
    ASSERT_TRUE(deleted.ok());
    // Without --folder there is no place to write, so the run is refused with 1 and the root gains
    // no file.
    EXPECT_EQ(cli::runSimulate({"--example"}), 1);
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/Symulacja.ch")), rootHadOne);
    // Naming a folder explicitly lets the same run succeed from the deleted working folder.
    EXPECT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    EXPECT_EQ(chFiles(), QStringList{QStringLiteral("Symulacja.ch")});
}

TEST_F(SimCliTest, CsvWritesEveryWholeDataRecord)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const QString results = path("Symulacja.ch");

    ASSERT_EQ(cli::runCsv({"--results", results, "--output", path("run.csv")}), 0);
    QStringList lines = csvLines("run.csv");
    // Every record is 32 bytes (eight 4-byte floats), and the first two records are not data, so a
    // file of N bytes gives one header line plus N/32 - 2 data lines.
    ASSERT_EQ(lines.size(), 1 + QFileInfo(results).size() / 32 - 2);
    EXPECT_EQ(lines.first(), QStringLiteral("t,ia,omega,u,Te,TL,if,Ea"));
    // Shortest round-trip text of the stored singles.
    ResultsReader reader(results);
    // The record at index 3 is the first data record, the one behind the first CSV line after the
    // header.
    const ResultsRecord third = *reader.read(3);
    const QStringList fields = lines.at(1).split(u',');
    ASSERT_EQ(fields.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(fields.at(i).toFloat(), third[i]) << "field " << i + 1;
    // The first time value is printed as a bare "0", with no decimals added.
    EXPECT_TRUE(fields.at(0) == QLatin1String("0"));

    // An interrupted writer: the record cut in the middle is left out; NaN passes through.
    QFile file(results);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 32 * 5 + 10 = 170 bytes: five whole records and 10 bytes of a sixth, like a writer stopped
    // part-way.
    QByteArray bytes = file.read(32 * 5 + 10);
    file.close();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Offset 32 * 3 + 4 = 100 is the second field (ia) of the fourth record, which is the second
    // data record.
    std::memcpy(bytes.data() + 32 * 3 + 4, &nan, 4);
    writeBytes("cut.ch", bytes);
    ASSERT_EQ(cli::runCsv({"--results", path("cut.ch"), "--output", path("cut.csv")}), 0);
    lines = csvLines("cut.csv");
    // The header plus data records 3, 4 and 5; the 10-byte tail is dropped.
    ASSERT_EQ(lines.size(), 1 + 3);
    EXPECT_TRUE(lines.at(2).split(u',').at(1).contains(QLatin1String("nan")));

    // Faults.
    writeBytes("foreign.ch", QByteArray(64, '\0'));
    // short.ch is the first 40 bytes: one record and part of the second, with no data record left.
    // foreign.ch is two records of zeros.
    writeBytes("short.ch", bytes.left(40));
    writeBytes("empty.ch", {});
    // Damaged, truncated, empty or missing input gives 2. An unwritable output folder, a missing
    // --output, or an option csv does not take (--kind) gives 1.
    struct Case {
        QStringList args;
        int status;
    } cases[] = {
        {{"--results", path("foreign.ch"), "--output", path("x.csv")}, 2},
        {{"--results", path("short.ch"), "--output", path("x.csv")}, 2},
        {{"--results", path("empty.ch"), "--output", path("x.csv")}, 2},
        {{"--results", path("missing.ch"), "--output", path("x.csv")}, 2},
        {{"--results", results, "--output", path("no-such-folder/x.csv")}, 1},
        {{"--results", results}, 1},
        {{"--results", results, "--output", path("x.csv"), "--kind", "2"}, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cli::runCsv(c.args), c.status) << c.args.join(' ').toStdString();
    // No failing case may leave x.csv behind, not even the ones refused while reading the
    // arguments.
    EXPECT_FALSE(QFileInfo::exists(path("x.csv")));
}

#ifdef DRAVIK_CLI_PATH
TEST_F(SimCliTest, VersionIsTheProjectsRelease)
{
    // Runs the built executable and checks its version output against the program name given here.
    testing_support::expectVersionOption(QStringLiteral(DRAVIK_CLI_PATH), QStringLiteral("dravik-cli"));
}

// Without a runtime folder in the environment Qt has its own say on stderr
// while it starts; the tool prints only what it means to.
TEST_F(SimCliTest, StderrHoldsOnlyTheToolsOwnMessagesWithoutARuntimeFolder)
{
    ASSERT_TRUE(dir.isValid());
    // The environment lacks the runtime-folder variable, the condition under which Qt writes its
    // own notes to stderr.
    const QProcessEnvironment environment = testing_support::environmentWithoutRuntimeFolder();
    const struct {
        QStringList args;
        int status;
        bool quiet;  // nothing at all on stderr
    } cases[] = {
        {{"--help"}, 0, true},
        {{"simulate", "--example", "--folder", dir.path()}, 0, true},
        {{"design", "--example"}, 0, true},
        {{"simulate", "--data", path("missing.ch2"), "--folder", dir.path()}, 2, false},
    };
    for (const auto &c : cases) {
        // Runs the executable in the temporary folder with this environment; the result carries
        // finished, exitCode, out and err.
        const auto run = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), c.args, dir.path(), environment);
        ASSERT_TRUE(run.finished);
        const QString &errors = run.err;
        EXPECT_EQ(run.exitCode, c.status) << c.args.join(u' ').toStdString() << "\n" << errors.toStdString();
        // No case, quiet or not, may let Qt's note about XDG_RUNTIME_DIR reach stderr.
        EXPECT_FALSE(errors.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << errors.toStdString();
        // Successful commands must print nothing to stderr; the refused one must still print its
        // message.
        if (c.quiet)
            EXPECT_TRUE(errors.isEmpty()) << c.args.join(u' ').toStdString() << ": " << errors.toStdString();
        else
            EXPECT_FALSE(errors.isEmpty()) << c.args.join(u' ').toStdString();
    }
}

// The tool speaks as the programs do, from the first column of the terminal,
// and writes its numbers in the locale it is given, or else the system's.
TEST_F(SimCliTest, MessagesStartAtTheirFirstWordAndNumbersFollowTheLocale)
{
    ASSERT_TRUE(dir.isValid());
    writeBytes("obcy.ch2", QByteArray(210, 'x'));
    // Files with the right extensions but contents that are not in either format, so their
    // refusals come from the format checks.
    writeBytes("obcy.ch", QByteArray(96, 'x'));
    // Each refusal comes from a different command or kind of fault, so every path that prints
    // messages is covered.
    const QStringList refusals[] = {
        {"simulate", "--data", path("brak.ch2"), "--folder", dir.path()},
        {"simulate", "--data", path("obcy.ch2"), "--folder", dir.path()},
        {"simulate", "--example", "--bogus"},
        {"design", "--example", "--imin", "9"},
        {"csv", "--results", path("obcy.ch"), "--output", path("x.csv")},
        {"chart", "--results", path("obcy.ch"), "--kind", "2", "--output", path("x.png")},
        {"nieznane"},
    };
    for (const QStringList &args : refusals) {
        const auto run = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_NE(run.exitCode, 0);
        // The message, without the usage that follows an unknown command.
        const QString message = run.err.section(QStringLiteral("\nUżycie:"), 0, 0);
        ASSERT_FALSE(message.isEmpty()) << args.join(u' ').toStdString();
        EXPECT_NE(message.front(), u' ') << message.toStdString();
        // No line may start with a space: each message line begins in the terminal's first column.
        EXPECT_FALSE(message.contains(QStringLiteral("\n "))) << message.toStdString();
    }

    const struct {
        const char *environmentLocale;
        const char *locale;  // --locale, none when empty
        const char *step;
        const char *resistor;
    } cases[] = {
        {"pl_PL.UTF-8", "", "h = 6,006006006 ms", "Rd1 = 0,"},
        {"C.UTF-8", "pl_PL", "h = 6,006006006 ms", "Rd1 = 0,"},
        {"pl_PL.UTF-8", "en_US", "h = 6.006006006 ms", "Rd1 = 0."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.environmentLocale) + " --locale " + c.locale);
        // All three variables are set, so the C library sees the same locale whichever one it
        // reads; LC_ALL takes precedence over the others.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LC_ALL", "LC_NUMERIC"})
            environment.insert(QLatin1String(name), QLatin1String(c.environmentLocale));
        QStringList locale;
        // An empty locale in the case means no --locale option is passed, so the environment alone
        // decides the number format.
        if (*c.locale)
            locale = QStringList{"--locale", c.locale};
        const auto simulated = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH),
                                                       QStringList{"simulate", "--example", "--folder", dir.path()} + locale,
                                                       dir.path(), environment);
        EXPECT_EQ(simulated.exitCode, 0) << simulated.err.toStdString();
        // The first case follows the environment; the other two show --locale winning over a C or
        // a Polish environment.
        EXPECT_TRUE(simulated.out.contains(QLatin1String(c.step))) << simulated.out.toStdString();
        const auto designed = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH),
                                                      QStringList{"design", "--example"} + locale, dir.path(), environment);
        EXPECT_EQ(designed.exitCode, 0) << designed.err.toStdString();
        EXPECT_TRUE(designed.out.contains(QLatin1String(c.resistor))) << designed.out.toStdString();
    }
}

// A disk that fails part-way through a file: no command passes what it read
// off as the whole file, each says why and ends with status 1.
TEST_F(SimCliTest, ReadErrorsAreFailuresNotResults)
{
    ASSERT_TRUE(dir.isValid());
    // Creates Symulacja.ch, 1002 records of 32 bytes, that is 32064 bytes, so offsets 16000 and
    // 20000 fall inside it and 0 fails at the first byte.
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    ASSERT_TRUE(saveDriveDataFile(path("naped.ch2"), simtest::exampleDrive(dir.path())).ok);
    const struct {
        QStringList args;
        const char *failingFile;
        qint64 after;
        QString output;  // must not be written; empty for none
    } cases[] = {
        {{"csv", "--results", path("Symulacja.ch"), "--output", path("dane.csv")}, "Symulacja.ch", 16000, path("dane.csv")},
        {{"csv", "--results", path("Symulacja.ch"), "--output", path("dane.csv")}, "Symulacja.ch", 0, path("dane.csv")},
        {{"chart", "--results", path("Symulacja.ch"), "--kind", "2", "--output", path("w.png")}, "Symulacja.ch", 20000,
         path("w.png")},
        {{"chart", "--results", path("Symulacja.ch"), "--kind", "1", "--output", path("w.svg")}, "Symulacja.ch", 20000,
         path("w.svg")},
        {{"design", "--data", path("naped.ch2")}, "naped.ch2", 100, {}},
        {{"simulate", "--data", path("naped.ch2"), "--name", "Inna", "--folder", dir.path()}, "naped.ch2", 100,
         path("Inna.ch")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString() + " / " + std::to_string(c.after));
        const auto run = testing_support::runCli(
            QStringLiteral(DRAVIK_CLI_PATH), c.args, dir.path(),
            testing_support::environmentWithReadFailure(QString::fromLatin1(c.failingFile), c.after));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        // The message must start with the read-failure text and name the file that failed.
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Nie można odczytać pliku ")) && run.err.contains(c.failingFile))
            << run.err.toStdString();
        // Nothing on stdout may report a saved file after a failed read.
        EXPECT_FALSE(run.out.contains(QStringLiteral("Zapisano"))) << run.out.toStdString();
        // The design case writes no file, so it has no output to check for.
        if (!c.output.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(c.output));
    }
    // The same reads without the failure: the failing point lies past the end.
    const auto whole = testing_support::runCli(
        QStringLiteral(DRAVIK_CLI_PATH), {"csv", "--results", path("Symulacja.ch"), "--output", path("dane.csv")},
        dir.path(), testing_support::environmentWithReadFailure(QStringLiteral("Symulacja.ch"), 1 << 30));
    // 1 << 30 bytes is far past the file's end, so the reads complete and the conversion succeeds.
    EXPECT_EQ(whole.exitCode, 0) << whole.err.toStdString();
    // One header line plus the 1000 data records.
    EXPECT_EQ(csvLines("dane.csv").size(), 1001);
}

// A picture larger than the memory the process may take is a failure with
// a message, not an abort, and leaves no file behind.
TEST_F(SimCliTest, OutOfMemoryIsReportedNotAnAbort)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const struct {
        const char *size;
        const char *output;
        bool mustFail;  // else it may also succeed within the limit
    } cases[] = {
        {"10000x10000", "duzy.png", true},
        {"4000x4000", "duzy.svg", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.output);
        QProcess cli;
        cli.setWorkingDirectory(dir.path());
        // Qt runs this modifier in the child between fork and exec, so only the tool's process
        // gets the address-space limit, not the test.
        cli.setChildProcessModifier([] {
            // 450000 * 1024 = 460,800,000 bytes, used as both the soft and the hard limit.
            const rlimit limit{450000 * 1024, 450000 * 1024};
            ::setrlimit(RLIMIT_AS, &limit);
        });
        cli.start(QStringLiteral(DRAVIK_CLI_PATH), {"chart", "--results", path("Symulacja.ch"), "--kind", "2", "--size",
                                                    c.size, "--output", path(c.output)});
        // Allows up to 120 seconds for drawing under the limit.
        ASSERT_TRUE(cli.waitForFinished(120000));
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        // A normal exit rules out an abort or a crash signal, which is what the test is about.
        ASSERT_EQ(cli.exitStatus(), QProcess::NormalExit) << err.toStdString();
        // The SVG case may fit under the limit and succeed; if it fails, it must fail the same way
        // as the PNG case.
        if (c.mustFail || cli.exitCode() != 0) {
            EXPECT_EQ(cli.exitCode(), 1) << err.toStdString();
            EXPECT_TRUE(err.contains(QStringLiteral("za mało pamięci"))) << err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(path(c.output)));
        }
        EXPECT_EQ(chFiles(), QStringList{"Symulacja.ch"});
        // Hidden is included so that a leftover dot-file, such as a partly written temporary file,
        // would change the count: only Symulacja.ch and a successful output may remain.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), QFileInfo::exists(path(c.output)) ? 2 : 1);
    }
#endif
}

// What a command prints is its product: output lost on a full device is a
// failure with a message, as the system's own tools report it. A command
// that printed nothing keeps its own status.
TEST_F(SimCliTest, LostStandardOutputIsAFailure)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{"--help"}, 1},
        {{"--version"}, 1},
        {{"design", "--example"}, 1},
        {{"simulate", "--example", "--folder", dir.path()}, 1},
        {{"design", "--data", path("missing.ch2")}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // Sends the tool's stdout to /dev/full, where every write fails with "no space left on
        // device".
        const auto run = testing_support::runCliWithOutputTo(QStringLiteral("/dev/full"), QStringLiteral(DRAVIK_CLI_PATH),
                                                             c.args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        // The write-error message must appear exactly in the cases that expect status 1; design
        // with a missing data file prints nothing to stdout, so it keeps its own 2 and gets no
        // such message.
        EXPECT_EQ(run.err.contains(QStringLiteral("Błąd zapisu na standardowe wyjście: brak miejsca na dysku")),
                  c.status == 1)
            << run.err.toStdString();
    }
    // Control case: the same help sent to an ordinary file succeeds and is over 1000 bytes long.
    const auto written = testing_support::runCliWithOutputTo(path("pomoc.txt"), QStringLiteral(DRAVIK_CLI_PATH),
                                                             {"--help"}, dir.path());
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_GT(QFileInfo(path("pomoc.txt")).size(), 1000);
}

// The chart's file line writes its size with a period in every locale; the
// axis labels follow --locale, whatever the C library's locale (which Qt takes
// from the environment) says.
TEST_F(SimCliTest, ChartNumbersFollowTheGivenLocaleNotTheEnvironment)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const struct {
        const char *environmentLocale;
        const char *locale;  // --locale
        const char *axisEnd;
    } cases[] = {
        {"pl_PL.UTF-8", "en_US", ">6.00 {s}<"},
        {"pl_PL.UTF-8", "pl_PL", ">6,00 {s}<"},
        {"C.UTF-8", "pl_PL", ">6,00 {s}<"},
        {"pl_PL.UTF-8", "C", ">6.00 {s}<"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.environmentLocale) + " --locale " + c.locale);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANG", "LC_ALL", "LC_NUMERIC"})
            environment.insert(QLatin1String(name), QLatin1String(c.environmentLocale));
        const QString picture = path(QStringLiteral("wykres.svg"));
        // The picture is removed before each case, so an earlier case's SVG cannot satisfy the
        // checks.
        QFile::remove(picture);
        const auto run = testing_support::runCli(
            QStringLiteral(DRAVIK_CLI_PATH),
            {"chart", "--results", path("Symulacja.ch"), "--kind", "2", "--locale", c.locale, "--output", picture},
            dir.path(), environment);
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(file.readAll());
        // 32064 bytes shown as 32.064 kB with a period, the same in every case, and 1000 data
        // records.
        EXPECT_TRUE(svg.contains(QStringLiteral("    (32.064 kB; Ilość danych: 1000)</text>")));
        // The axis end uses the --locale decimal separator; C gives a period even in a Polish
        // environment.
        EXPECT_TRUE(svg.contains(QLatin1String(c.axisEnd)));
    }
}

// An option's value is whatever follows it, "-h" included; an option or a
// flag given twice is refused, not read once; an unknown option is named as
// unknown whatever follows it.
TEST_F(SimCliTest, OptionValuesAreValuesAndRepeatsAreRefused)
{
    ASSERT_TRUE(dir.isValid());
    const struct {
        QStringList args;
        int status;
        const char *file;     // the results file afterwards, "" for none
        const char *message;  // on stderr when refused
    } cases[] = {
        {{"simulate", "--example", "--name", "-h", "--folder", dir.path()}, 0, "-h.ch", ""},
        {{"simulate", "--example", "--name", "A", "--name", "B", "--folder", dir.path()}, 1, "",
         "Opcja --name podana więcej niż raz."},
        {{"simulate", "--example", "--example", "--folder", dir.path()}, 1, "", "Opcja --example podana więcej niż raz."},
        {{"design", "--example", "--imin", "1", "--imin", "3"}, 1, "", "Opcja --imin podana więcej niż raz."},
        {{"csv", "--results", path("a.ch"), "--results", path("b.ch"), "--output", path("x.csv")}, 1, "",
         "Opcja --results podana więcej niż raz."},
        {{"simulate", "--example", "--folder", dir.path(), "--bogus"}, 1, "", "Nieznana opcja: --bogus"},
        {{"simulate", "--example", "--bogus", "--folder", dir.path()}, 1, "", "Nieznana opcja: --bogus"},
    };
    // The first case takes "-h" as the value of --name and writes "-h.ch". The rest are refused
    // with 1 and the exact message given in the case.
    for (const auto &c : cases) {
        // Results files from earlier cases are removed so each case's file check stands alone.
        for (const QString &f : chFiles())
            QFile::remove(path(f));
        const auto run = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), c.args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status) << c.args.join(u' ').toStdString() << "\n" << run.err.toStdString();
        // No case, refused or not, may print the usage text to stdout.
        EXPECT_FALSE(run.out.contains(QStringLiteral("Użycie"))) << c.args.join(u' ').toStdString();
        EXPECT_EQ(chFiles(), *c.file ? QStringList{QString::fromUtf8(c.file)} : QStringList{})
            << c.args.join(u' ').toStdString();
        if (c.status != 0) {
            // After trimming, a refusal's stderr must be exactly the one expected line.
            EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.message)) << run.err.toStdString();
        }
    }
    // Help is still there where it is asked for.
    const auto help = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), {"simulate", "--example", "-h"}, dir.path());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("Użycie")));
    EXPECT_TRUE(chFiles().isEmpty());
}

// The tool never shows a window: a platform named for a display that is not
// there, or none at all, does not stop it from drawing.
TEST_F(SimCliTest, DrawsWhateverPlatformTheEnvironmentNames)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    // An empty QString and "xcb" are the two platform settings tried; the helper pairs each with
    // no display, and the failure message shows it as QT_QPA_PLATFORM.
    for (const QString &platform : {QString(), QStringLiteral("xcb")}) {
        const QProcessEnvironment environment = testing_support::environmentWithPlatformWithoutDisplay(platform);
        const QStringList commands[] = {
            {"chart", "--results", path("Symulacja.ch"), "--kind", "2", "--output", path("wykres.png")},
            {"design", "--example"},
            {"simulate", "--example", "--name", "Druga", "--folder", dir.path()},
        };
        for (const QStringList &args : commands) {
            const auto run = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path(), environment);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 0) << "QT_QPA_PLATFORM=" << platform.toStdString() << " "
                                       << args.join(u' ').toStdString() << "\n" << run.err.toStdString();
        }
        EXPECT_GT(QFileInfo(path("wykres.png")).size(), 0) << platform.toStdString();
        // Removing the files, and checking that they existed, makes the next platform's runs
        // create them again.
        EXPECT_TRUE(QFile::remove(path("wykres.png")));
        EXPECT_TRUE(QFile::remove(path("Druga.ch")));
    }
}
#endif

TEST_F(SimCliTest, OutputsNeverReplaceTheirInputs)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const QString results = path("Symulacja.ch");
    QFile original(results);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    // sub must exist for sub/../Symulacja.ch to resolve to the results file.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // A symbolic link gives the results file a second name for the alias case.
    ASSERT_TRUE(QFile::link(results, path("alias.ch")));

    // The same file under another text of its path is the same file.
    EXPECT_EQ(cli::runCsv({"--results", results, "--output", results}), 2);
    EXPECT_EQ(cli::runCsv({"--results", results, "--output", path("sub/../Symulacja.ch")}), 2);
    EXPECT_EQ(cli::runCsv({"--results", path("alias.ch"), "--output", results}), 2);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The results file is byte for byte as before, so a refusal left no partial write.
    EXPECT_EQ(original.readAll(), before);
    original.close();

    // A run whose results file would be its own data file.
    ASSERT_TRUE(saveDriveDataFile(path("Dane.ch"), simtest::exampleDrive(dir.path())).ok);
    // --name Dane in that folder would make Dane.ch, which is the data file itself, so the run is
    // refused with 2.
    EXPECT_EQ(cli::runSimulate({"--data", path("Dane.ch"), "--name", "Dane", "--folder", dir.path()}), 2);
    DriveData reloaded;
    // The data file still loads, so the refused run did not overwrite it.
    EXPECT_TRUE(loadDriveDataFile(path("Dane.ch"), reloaded));
}

TEST_F(SimCliTest, InputsMustBeOrdinaryFiles)
{
    const QString fifo = path("fifo.ch");
    // A named pipe with mode 0600; opening it for reading would block until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    writeBytes("plain.txt", "x");
    // A folder whose name looks like a results file.
    QDir(dir.path()).mkdir(QStringLiteral("folder.ch"));
    // Each refusal comes at once: nothing waits for a writer of the FIFO.
    struct Case {
        QStringList args;
        bool csv;
    } cases[] = {
        {{"--results", fifo, "--output", path("x.csv")}, true},
        {{"--results", path("folder.ch"), "--output", path("x.csv")}, true},
        {{"--results", "/dev/zero", "--output", path("x.csv")}, true},
        {{"--data", fifo, "--folder", dir.path()}, false},
        {{"--example", "--folder", path("plain.txt")}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.csv ? cli::runCsv(c.args) : cli::runSimulate(c.args), 2) << c.args.join(' ').toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("x.csv")));

    // A sparse file longer than any run writes is refused before it is read.
    writeBytes("huge.ch", QByteArray(64, '\0'));
    {
        QFile huge(path("huge.ch"));
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite));
        const float mark = kResultsMark;
        huge.write(reinterpret_cast<const char *>(&mark), 4);
        // 64 << 30 bytes is 64 GiB: a 64-byte file with the results mark at offset 0, then
        // extended so most of it is a hole that takes little disk. The braces close the file
        // before the run.
        ASSERT_TRUE(huge.resize(qint64(64) << 30));
    }
    // Refused with 2 by its size, with no output written.
    EXPECT_EQ(cli::runCsv({"--results", path("huge.ch"), "--output", path("x.csv")}), 2);
    EXPECT_FALSE(QFileInfo::exists(path("x.csv")));
}

#ifdef DRAVIK_CLI_PATH
// --compare lays a second run over the time functions: both runs' curves,
// the scales of both, the second file line; it is refused for other charts
// and, like --results, for a file that is missing, no results file or the
// output itself.
TEST_F(SimCliTest, ChartComparesTwoRunsAndRefusesWhatItCannotCompare)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const QString example = path("Symulacja.ch");
    // Writes a second example run, here called Ograniczenie, and returns its path, or an empty one
    // on failure.
    const QString limited = vdtest::writeExampleRun(dir.path(), QStringLiteral("Ograniczenie"), true);
    ASSERT_FALSE(limited.isEmpty());
    // Each call removes the output first and charts kind 2 of the example in pl_PL; extra options
    // come after --output.
    const auto chart = [&](const QStringList &extra, const QString &output) {
        QFile::remove(output);
        return testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH),
                                       QStringList{"chart", "--results", example, "--kind", "2", "--locale", "pl_PL",
                                                   "--output", output} + extra,
                                       dir.path());
    };
    const auto readText = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    // The electrical top the limited run alone has, more current than the example's.
    const auto topOf = [&](const QString &results) {
        ChartInput in;
        in.width = 15360;
        in.height = 11520;
        in.measure = [](const QString &, common::drawing::FontRole) { return QSizeF(100, 200); };
        in.locale = QLocale(QLocale::Polish, QLocale::Poland);
        ResultsFileSource records(results);
        const common::drawing::Drawing d = drawTimeFunctions(records, nullptr, in, curveFlags(PlotSelection{})).drawing;
        return d.findLabel(QStringLiteral("Lbl(13)"))->text.section(u'\n', 1);
    };
    const QString limitedTop = topOf(limited);
    // The two runs' labels differ, so finding limitedTop in the comparison shows the second run's
    // scale is drawn.
    ASSERT_NE(limitedTop, topOf(example));

    const auto svgRun = chart({"--compare", limited}, path("porownanie.svg"));
    ASSERT_TRUE(svgRun.finished);
    ASSERT_EQ(svgRun.exitCode, 0) << svgRun.err.toStdString();
    const QString svg = readText(path("porownanie.svg"));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Plik z danymi: ") + QFileInfo(example).absoluteFilePath()));
    // Both file lines carry absolute paths, and the compared run's line is followed by four spaces
    // and the opening bracket of its size.
    EXPECT_TRUE(svg.contains(QStringLiteral(">Porównanie (linie przerywane): ") + QFileInfo(limited).absoluteFilePath()
                             + QStringLiteral("    (")));
    EXPECT_TRUE(svg.contains(u'>' + limitedTop + u'<')) << qPrintable(limitedTop);
    EXPECT_TRUE(svg.contains(QStringLiteral(">6,00 {s}<")));
    // The comma operator first draws sam.svg, without --compare, and then reads it.
    const QString aloneSvg = (chart({}, path("sam.svg")), readText(path("sam.svg")));
    EXPECT_FALSE(aloneSvg.contains(QStringLiteral("Porównanie")));
    // The comparison must draw more path and polyline elements than the single run.
    EXPECT_GT(svg.count(QStringLiteral("<path")) + svg.count(QStringLiteral("<polyline")),
              aloneSvg.count(QStringLiteral("<path")) + aloneSvg.count(QStringLiteral("<polyline")));

    // PNG: the compared run adds pixels of speed and current, which take
    // other paths than the example's (its constant load runs along the
    // example's own and is mostly covered by the example's current).
    ASSERT_EQ(chart({"--compare", limited}, path("porownanie.png")).exitCode, 0);
    ASSERT_EQ(chart({}, path("sam.png")).exitCode, 0);
    const QImage both(path("porownanie.png")), alone(path("sam.png"));
    // With no --size the PNG is 1024x768.
    ASSERT_EQ(both.size(), QSize(1024, 768));
    for (const QRgb colour : {0xff00ffffu, 0xff00ff00u}) {
        const auto count = [colour](const QImage &image) {
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += (image.pixel(x, y) | 0xff000000) == colour;
            return n;
        };
        // For each colour the comparison must add more than 200 pixels.
        EXPECT_GT(count(both), count(alone) + 200) << std::hex << colour;
    }
    ASSERT_EQ(chart({"--compare", limited}, path("porownanie.pdf")).exitCode, 0);
    EXPECT_GT(QFileInfo(path("porownanie.pdf")).size(), 0);

    // Refusals: nothing written, a message saying why.
    writeBytes("obcy.ch", QByteArray(96, 'x'));
    // The expected text is built with the same helpers the tool uses for a missing input, so it
    // matches whatever they produce.
    const QString missingProblem = common::records::inputFileProblem(path("brak.ch"));
    const struct {
        QStringList args;
        QString output;
        int status;
        QString message;
    } refusals[] = {
        {{"--compare", limited, "--kind", "1"}, path("x.svg"), 1, QStringLiteral("Opcja --compare PLIK.ch dotyczy tylko wykresu 2")},
        {{"--compare", path("brak.ch")}, path("x.svg"), 2, common::cli::messageForTerminal(missingProblem)},
        {{"--compare", path("obcy.ch")}, path("x.svg"), 2, QStringLiteral("Niewłaściwy format pliku!")},
        {{"--compare", path("ten.svg")}, path("ten.svg"), 2, QStringLiteral("jest plikiem danych --compare; nie zapisano go.")},
    };
    // The resistor powers of a run without starting resistors: nothing to
    // draw, refused; the run with them draws.
    for (const auto &[results, status] : {std::pair{limited, 1}, std::pair{example, 0}}) {
        const QString output = path("moce.png");
        QFile::remove(output);
        const auto run = testing_support::runCli(
            QStringLiteral(DRAVIK_CLI_PATH),
            {"chart", "--results", results, "--kind", "3", "--locale", "pl_PL", "--output", output}, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, status) << run.err.toStdString();
        EXPECT_EQ(QFileInfo::exists(output), status == 0);
        EXPECT_EQ(run.err.trimmed(), status == 0 ? QString() : kNoStartingStepsText.trimmed());
    }
    for (const auto &c : refusals) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QStringList args = {"chart", "--results", example, "--output", c.output};
        args += c.args;
        // Kind 2 is added unless the case gives its own, as the --kind 1 refusal does.
        if (!args.contains(QStringLiteral("--kind")))
            args += {"--kind", "2"};
        // ten.svg exists beforehand, so the refusal can be checked to leave its contents
        // untouched.
        if (c.output == path("ten.svg"))
            writeBytes("ten.svg", "<svg/>");
        const auto run = testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        if (c.output == path("ten.svg"))
            EXPECT_EQ(readText(c.output), QStringLiteral("<svg/>"));
        else
            EXPECT_FALSE(QFileInfo::exists(c.output));
    }
}
#endif

#ifdef DRAVIK_CLI_PATH
// --measured lays a recorded run (here the run's own CSV conversion) over the
// charts it fits; a file that does not fit or is damaged is named with its
// fault and no picture is written.
TEST_F(SimCliTest, ChartLaysMeasuredPointsOverTheChartsTheyFit)
{
    ASSERT_EQ(cli::runSimulate({"--example", "--folder", dir.path()}), 0);
    const QString results = path("Symulacja.ch");
    // The run's own CSV conversion serves as the measured data laid over the charts.
    ASSERT_EQ(cli::runCsv({"--results", results, "--output", path("run.csv")}), 0);
    const auto chart = [&](const QString &kind, const QString &measured, const QString &output,
                           const QStringList &more = {}) {
        return testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH),
                                       QStringList{"chart", "--results", results, "--kind", kind, "--measured",
                                                   measured, "--output", output} + more,
                                       dir.path());
    };
    // Counts the pixels whose RGB is 0xffa000, taken here as the measured points' colour; alpha is
    // ignored.
    const auto measuredPixels = [](const QString &file) {
        const QImage image(file);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += (image.pixel(x, y) & 0xffffff) == 0xffa000;
        return count;
    };
    for (const char *kind : {"1", "2", "4", "5"}) {
        SCOPED_TRACE(kind);
        const QString output = path(QStringLiteral("k%1.png").arg(QLatin1String(kind)));
        const auto run = chart(QString::fromLatin1(kind), path("run.csv"), output);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Each fitting kind must draw over 1000 such pixels.
        EXPECT_GT(measuredPixels(output), 1000);
    }

    // Semicolon-separated with decimal commas; the third line's ia value "x" is not a number.
    writeBytes("zly.csv", "t;ia\n0;1\n0,1;x\n");
    // Holds only t and Te, so curves or charts that need ia, omega or other columns cannot use it.
    writeBytes("pola.csv", "t;Te\n0;1\n");
    struct Case {
        const char *what;
        QString kind, measured;
        QStringList more;
        int exitCode;
        QString message;
    };
    // Unfitting or damaged files give 2 with a message naming the file and its fault; kind 3 gives
    // 1 because --measured does not apply to it.
    const Case cases[] = {
        {"a damaged line", "2", path("zly.csv"), {}, 2,
         QStringLiteral("Plik pomiarów zly.csv, wiersz 3: „x” w kolumnie ia nie jest liczbą.")},
        {"no column of the shown curves", "2", path("pola.csv"), {"--curves", "ia,omega"}, 2,
         QStringLiteral("Plik pomiarów pola.csv nie ma kolumn, których potrzebuje ten wykres: t i co najmniej "
                        "jednej z: ia, omega. Kolumny pliku: t, Te.")},
        {"a path without its speed", "1", path("pola.csv"), {}, 2,
         QStringLiteral("potrzebuje ten wykres: omega, Te. Kolumny pliku: t, Te.")},
        {"no such file", "2", path("brak.csv"), {}, 2, QStringLiteral("brak.csv")},
        {"the starting resistor powers", "3", path("run.csv"), {}, 1,
         QStringLiteral("Opcja --measured PLIK.csv dotyczy wykresów 1, 2, 4 i 5.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = chart(c.kind, c.measured, path("nowy.png"), c.more);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        // No refused case may create the picture.
        EXPECT_FALSE(QFileInfo::exists(path("nowy.png")));
    }
    // The picture never replaces the measurement.
    writeBytes("pomiar.png", "t,ia\n0,1\n");
    // The measured file also named as the output is refused with 2, and its CSV text survives
    // unchanged.
    const auto overwrite = chart("2", path("pomiar.png"), path("pomiar.png"));
    EXPECT_EQ(overwrite.exitCode, 2);
    EXPECT_TRUE(overwrite.err.contains(QStringLiteral("jest plikiem danych --measured"))) << overwrite.err.toStdString();
    EXPECT_EQ(csvLines("pomiar.png"), (QStringList{"t,ia", "0,1"}));
}
#endif
