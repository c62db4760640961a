// SPDX-License-Identifier: GPL-3.0-or-later
// dravik-cli --set NAME=VALUE: one field of the drive data, by its name in
// the .ch2 record, changed after --example or --data and checked as the
// data dialog checks it, run through the real tool.
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"

#include "support/cli_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef DRAVIK_CLI_PATH

namespace {

using namespace dravik;

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

QStringList words(const char *text) { return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts); }

class FieldSettingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.filePath(name); }
    testing_support::CliRun cli(const QStringList &args) const
    {
        return testing_support::runCli(QStringLiteral(DRAVIK_CLI_PATH), args, dir.path());
    }
};

// The drive the design writes holds each value set, in the file's units,
// read with a decimal comma or point; the last of two settings counts.
TEST_F(FieldSettingTest, ASetValueReachesTheDriveWritten)
{
    const struct {
        const char *sets;
        std::function<void(const DriveData &)> expect;
    } cases[] = {
        {"--set Ra=0,5", [](const DriveData &d) { EXPECT_EQ(d.Ra, 0.5f); }},
        {"--set Ra=0.45", [](const DriveData &d) { EXPECT_EQ(d.Ra, 0.45f); }},
        {"--set Pn=14000 --set Jn=1,5",
         [](const DriveData &d) {
             EXPECT_EQ(d.Pn, 14000.0f);
             EXPECT_EQ(d.Jn, 1.5f);
         }},
        {"--set Toff=4 --set Eps=0,0001",
         [](const DriveData &d) {
             EXPECT_EQ(d.Toff, 4.0);
             EXPECT_EQ(d.Eps, 0.0001);
         }},
        {"--set LoadMode=2 --set RectAmplitude=50 --set RectFrequency=2",
         [](const DriveData &d) {
             EXPECT_EQ(d.LoadMode, LoadModes::Rectangular);
             EXPECT_EQ(d.RectAmplitude, 50.0f);
             EXPECT_EQ(d.RectFrequency, 2.0f);
         }},
        {"--set nn=1400 --set nn=1450", [](const DriveData &d) { EXPECT_EQ(d.nn, 1450.0f); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sets);
        const QString out = path(QStringLiteral("zmieniony.ch2"));
        QFile::remove(out);
        const auto run = cli(words("design --example --locale pl_PL") + words(c.sets) + QStringList{"--output", out});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        DriveData written;
        written.resetToStartupDefaults(dir.path());
        ASSERT_TRUE(loadDriveDataFile(out, written));
        c.expect(written);
    }

    // After --data: the file's values stay where no --set changes them.
    DriveData example = exampleDriveData(dir.path(), kPolish);
    example.Uan = 230;
    const QString file = path(QStringLiteral("naped.ch2"));
    ASSERT_TRUE(saveDriveDataFile(file, example).ok);
    const QString out = path(QStringLiteral("z_pliku.ch2"));
    const auto run = cli({"design", "--data", file, "--set", "Ra=0,5", "--locale", "pl_PL", "--output", out});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    DriveData written;
    written.resetToStartupDefaults(dir.path());
    ASSERT_TRUE(loadDriveDataFile(out, written));
    EXPECT_EQ(written.Ra, 0.5f);
    EXPECT_EQ(written.Uan, 230.0f);
}

// An unknown name, an item that is no NAME=VALUE, a value the field cannot
// hold or the dialog refuses: exit status 2, a message naming the field, and
// neither the results file nor the drive file is written.
TEST_F(FieldSettingTest, RefusalsNameTheFieldAndWriteNothing)
{
    const struct {
        const char *args;
        int status;
        const char *message;
    } cases[] = {
        {"design --example --output wynik.ch2 --set Bogus=1", 2, "Nieznane pole w opcji --set: \"Bogus\" (dozwolone: Pn, Uan, Ian,"},
        {"design --example --output wynik.ch2 --set ra=1", 2, "Nieznane pole w opcji --set: \"ra\""},
        {"design --example --output wynik.ch2 --set DataEntered=0", 2, "Nieznane pole w opcji --set: \"DataEntered\""},
        {"design --example --output wynik.ch2 --set Ra", 2, "Opcja --set wymaga postaci NAZWA=WARTOŚĆ: \"Ra\"."},
        {"design --example --output wynik.ch2 --set Ra=abc", 2, "Wartość pola Ra nie jest liczbą: \"abc\"."},
        {"design --example --output wynik.ch2 --set Ra=0,5 --locale C", 2, "Wartość pola Ra nie jest liczbą: \"0,5\"."},
        {"design --example --output wynik.ch2 --set Pn=1e40", 2, "Wartość pola Pn jest za duża: 1e40."},
        {"design --example --output wynik.ch2 --set LoadMode=3", 2, "Pole LoadMode nie przyjmuje wartości 3 (dozwolone: od 1 do 2)."},
        {"design --example --output wynik.ch2 --set SupplyMode=2.5", 2, "Pole SupplyMode nie przyjmuje wartości 2.5 (dozwolone: od 1 do 3)."},
        {"design --example --output wynik.ch2 --set BrakingOn=1", 2, "Pole BrakingOn nie przyjmuje wartości 1 (dozwolone: -1 (tak) albo 0 (nie))."},
        {"design --example --output wynik.ch2 --set ImaxIndex=7", 2, "Pole ImaxIndex nie przyjmuje wartości 7 (dozwolone: od 1 do 6)."},
        {"design --example --output wynik.ch2 --set Ra=-1", 2, "Zmienna Ra musi zawierać się w przedziale (0 ; 10)"},
        {"simulate --example --set Bogus=1", 2, "Nieznane pole w opcji --set: \"Bogus\""},
        {"simulate --example --set Uan=0", 2, "Zmienna Uan musi zawierać się w przedziale (0 ; 1000)"},
        {"design --example --output wynik.ch2 --set", 1, "Opcja --set wymaga wartości."},
        {"csv --results a.ch --output a.csv --set Ra=1", 1, "Nieznana opcja: --set"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = cli(words(c.args));
        EXPECT_EQ(run.exitCode, c.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

} // namespace

#endif
