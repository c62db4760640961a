// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli design --output and the drive files of dravik-cli: a designed
// drive is written with its steps and contactor times, and a saved drive
// file is accepted back whatever digits its values have.
#include "dravik/cli/commands.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"
#include "dravik/design/starter_design.h"

#include "support/cli_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dravik;

namespace {

// Locale of the in-process example data and design, so the expected values are built the way the
// pl_PL runs build theirs.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);

// Each test gets its own temporary folder, and cli runs the built tool with that folder as its
// working directory, so relative output names land in it and are removed with it.
class DesignCliTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    testing_support::CliRun cli(const QStringList &args) const
    {
        return testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path());
    }
};

TEST_F(DesignCliTest, OutputWritesTheDesignedDriveAndSimulateAcceptsIt)
{
    const QString designed = path(QStringLiteral("dobrany.ch2"));
    // Multiples 1 for both Imin and Imax; with these the design must choose two steps.
    const auto run = cli({"design", "--example", "--imin", "1", "--imax", "1", "--locale", "pl_PL", "--output", designed});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Liczba stopni rozruchowych m = 2")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Zapisano dane napędu z dobranymi stopniami do ")));
    // The size must equal one whole drive record, kDriveFileBytes, neither short nor padded.
    ASSERT_EQ(QFileInfo(designed).size(), kDriveFileBytes);

    DriveData written;
    // Startup defaults come first, so the comparison does not depend on what a bare DriveData
    // holds in fields the file leaves alone.
    written.resetToStartupDefaults(dir.path());
    ASSERT_TRUE(loadDriveDataFile(designed, written));
    DriveData example = exampleDriveData(dir.path(), kPolish);
    // Expected values are recomputed in-process from the same example and multiples, and the exact
    // equality below means the file keeps every bit of each float.
    const StarterDesign design = designStarter(iminMultiple(1), imaxMultiple(1), example, kPolish);
    ASSERT_EQ(design.m, 2);
    transferStarterResistances(design, example);
    // With m = 2 the first two starting steps are on and the third is off.
    EXPECT_EQ(written.Rd1On, kYes);
    EXPECT_EQ(written.Rd2On, kYes);
    EXPECT_EQ(written.Rd3On, kNo);
    EXPECT_EQ(written.Rd1, design.Rstep[0]);
    EXPECT_EQ(written.td1, design.td[0]);
    EXPECT_EQ(written.td2, design.td[1]);
    EXPECT_EQ(written.IminIndex, 1.0f);
    EXPECT_EQ(written.ImaxIndex, 1.0f);
    EXPECT_EQ(written.Pn, example.Pn);

    // The tool takes its own file, and runs it.
    for (const char *locale : {"pl_PL", "en_US", "C"}) {
        // The written file is read back by simulate under three locales, so reading it must not
        // depend on the decimal separator.
        const auto again = cli({"simulate", "--data", designed, "--folder", dir.path(), "--locale", locale});
        EXPECT_EQ(again.exitCode, 0) << locale << again.err.toStdString();
    }
}

TEST_F(DesignCliTest, OutputIsRefusedWhereNothingCanBeTransferred)
{
    DriveData example = exampleDriveData(dir.path(), kPolish);
    const QString input = path(QStringLiteral("napęd.ch2"));
    ASSERT_TRUE(saveDriveDataFile(input, example).ok);
    // Bytes of the --data file before the runs, or empty if it cannot be opened.
    const QByteArray before = [&] {
        QFile file(input);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Status 2 is expected for a design the data cannot take or an output naming the input, and 1
    // for a folder that does not exist.
    const struct {
        QStringList args;
        int status;
        QString message;  // a whole line's beginning
    } cases[] = {
        // Imin 1,3 and Imax 1,6: eight steps.
        {{"design", "--example", "--imin", "1", "--imax", "6", "--output", path("osiem.ch2")}, 2,
         QStringLiteral("Nie wprowadzono: dane napędu mają tylko 4 stopnie rozruchowe.")},
        {{"design", "--data", input, "--output", input}, 2,
         QStringLiteral("Plik %1 jest plikiem danych --data; nie zapisano go.").arg(input)},
        {{"design", "--example", "--output", path("brak/d.ch2")}, 1, QStringLiteral("Nie można zapisać pliku: ")},
    };
    for (const auto &c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.exitCode, c.status) << c.args.join(' ').toStdString();
        // Each message starts a line of its own, at its first word.
        EXPECT_TRUE((QLatin1Char('\n') + run.err).contains(QLatin1Char('\n') + c.message))
            << run.err.toStdString();
        // No run may report a save.
        EXPECT_FALSE(run.out.contains(QStringLiteral("Zapisano"))) << run.out.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path("osiem.ch2")));
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The input is byte-identical, so naming it as --output did not overwrite it.
    EXPECT_EQ(file.readAll(), before);
}

// Values with more digits than the dialog's display patterns show (Pn
// 0,12 kW, Ian 67,74 A) come back exactly and pass the checks.
TEST_F(DesignCliTest, ASavedDriveFileIsAcceptedWithEveryDigitItHolds)
{
    DriveData drive = exampleDriveData(dir.path(), kPolish);
    // Pn is in the file's units: 120 here is the 0,12 kW named above.
    drive.Pn = 120;
    drive.Ian = 67.74f;
    drive.LoadA = 0.76f;
    const QString file = path(QStringLiteral("maly.ch2"));
    ASSERT_TRUE(saveDriveDataFile(file, drive).ok);
    for (const char *locale : {"pl_PL", "en_US"}) {
        // Both design and simulate must read the file under either locale and exit with code 0.
        const auto run = cli({"design", "--data", file, "--locale", locale});
        EXPECT_EQ(run.exitCode, 0) << locale << run.err.toStdString();
        const auto simulated = cli({"simulate", "--data", file, "--folder", dir.path(), "--locale", locale});
        EXPECT_EQ(simulated.exitCode, 0) << locale << simulated.err.toStdString();
    }
}

} // namespace
