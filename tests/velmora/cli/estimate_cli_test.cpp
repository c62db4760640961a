// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli estimate run end to end: the .ch1 it writes, the table it
// prints, and the refusals that write nothing.
#include "velmora/estimate/known_motor.h"
#include "support/cli_run.h"

#include "velmora/dataentry/motor_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::estimate;
using namespace velmora::estimatetest;

namespace {

// Prepends the "estimate" subcommand to the given arguments and runs the tool at VELMORA_CLI_PATH,
// passing folder to the run, then returns its exit code and captured stdout and stderr.
testing_support::CliRun runEstimate(const QString &folder, const QStringList &args)
{
    return testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), QStringList{QStringLiteral("estimate")} + args,
                                   folder);
}

// Creates or truncates the file and writes the bytes. ASSERT_TRUE returns only from this helper,
// so a failed open does not stop the calling test by itself.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A number as a student types it: with a decimal comma.
QByteArray typed(double value) { return QByteArray::number(value, 'g', 10).replace('.', ','); }

QByteArray testsFile(const LabTests &t)
{
    QByteArray text = "# pomiary silnika 11 kW\nU = " + typed(t.U) + "\nf = " + typed(t.f) + "\np = "
                      + QByteArray::number(t.p) + "\npolaczenie = D\nRdc = " + typed(t.Rdc) + "\n";
    for (const NoLoadPoint &point : t.noLoad)
        text += "U0 = " + typed(point.U0) + "\nI0 = " + typed(point.I0) + "\nP0 = " + typed(point.P0) + "\n";
    text += "Uz = " + typed(t.Uz) + "\nIz = " + typed(t.Iz) + "\nPz = " + typed(t.Pz) + "\nfz = " + typed(t.fz)
            + "\nklasa = B\n";
    return text;
}

QByteArray catalogueFile(const Catalogue &k)
{
    return "Pn = " + typed(k.Pn) + "\nUn = " + typed(k.Un) + "\nIn = " + typed(k.In) + "\nfn = " + typed(k.fn)
           + "\nnn = " + typed(k.nn) + "\neta = " + typed(k.eta) + "\ncosfi = " + typed(k.cosfi)
           + "\nMk/Mn = " + typed(k.MkMn) + "\nMr/Mn = " + typed(*k.MrMn) + "\nIr/In = " + typed(*k.IrIn)
           + "\npolaczenie = D\nklasa = B\n";
}

} // namespace

// For each kind of input the test writes the text, runs the tool with pl_PL, and compares the
// saved .ch1 and the printed table with what the library gives for the same bytes.
TEST(CliEstimate, WritesTheEstimatedMotorAndPrintsTheTableInTheLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const MotorData known = knownMotor();
    struct Case {
        const char *option, *fileName;
        QByteArray text;
        const char *row;  // a row of the table
    };
    const Case cases[] = {
        {"--tests", "pomiary.txt", testsFile(labTests(known, {420, 400, 250}, 90, 50)), "Moc zwarcia Pz [W]"},
        {"--catalogue", "katalog.txt", catalogueFile(catalogue(known)), "Przeciążalność Mk/Mn"},
    };
    for (const Case &tc : cases) {
        const QString input = dir.filePath(QString::fromUtf8(tc.fileName));
        writeFile(input, tc.text);
        const QString output = dir.filePath(QStringLiteral("silnik.ch1"));
        // Removing the output first means a file left by the previous case cannot satisfy the load
        // check below.
        QFile::remove(output);
        const testing_support::CliRun run = runEstimate(dir.path(), {QString::fromUtf8(tc.option), input, QStringLiteral("--output"),
                                                 output, QStringLiteral("--locale"), QStringLiteral("pl_PL")});
        ASSERT_EQ(run.exitCode, 0) << tc.option << run.err.toStdString();

        // The file holds the engine's estimate of the same text, its notes the origin and the file.
        const auto expected = std::string(tc.option) == "--tests"
                                  ? estimateFromTests(std::get<LabTests>(parseTests(tc.text)))
                                  : estimateFromCatalogue(std::get<Catalogue>(parseCatalogue(tc.text)));
        // std::get throws if the engine refused the text, so both case texts must be ones the
        // estimator accepts.
        const Estimate &e = std::get<Estimate>(expected);
        const auto loaded = loadMotorFile(output);
        ASSERT_TRUE(std::holds_alternative<MotorRecord>(loaded)) << tc.option;
        const MotorRecord &r = std::get<MotorRecord>(loaded);
        // The record the tool should have saved. Each circuit value is compared exactly, not
        // within a tolerance.
        const MotorRecord want = estimateRecord(e);
        EXPECT_EQ(r.R1, want.R1);
        EXPECT_EQ(r.L1, want.L1);
        EXPECT_EQ(r.R2, want.R2);
        EXPECT_EQ(r.L2, want.L2);
        EXPECT_EQ(r.Rfe, want.Rfe);
        EXPECT_EQ(r.Lmi, want.Lmi);
        EXPECT_EQ(r.dPmo, want.dPmo);
        EXPECT_EQ(r.p, 2);
        // Only the input's file name follows the origin, not its full path.
        EXPECT_TRUE(r.notes.startsWith(e.origin + QStringLiteral(" (plik %1)").arg(QString::fromUtf8(tc.fileName))))
            << r.notes.toStdString();

        // Every figure is a row; numbers with the Polish decimal comma, none with a point.
        for (const Figure &f : e.figures)
            EXPECT_TRUE(run.out.contains(f.name)) << f.name.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(tc.row)));
        // At least one number carries a comma, and no digit-point-digit appears anywhere in
        // stdout.
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\\d,\\d"))));
        EXPECT_FALSE(run.out.contains(QRegularExpression(QStringLiteral("\\d\\.\\d")))) << run.out.toStdString();
        // The circuit printed reads back as the file holds it, to the seven digits the data dialog shows.
        for (const auto &[name, stored] : {std::pair{"R1", r.R1}, std::pair{"L2", r.L2}, std::pair{"Rfe", r.Rfe}}) {
            // The value is taken from "NAME = " up to the next space, so a unit after it is left
            // out.
            const QRegularExpressionMatch printed =
                QRegularExpression(QStringLiteral("\\n%1 = (\\S+) ").arg(QLatin1String(name))).match(run.out);
            ASSERT_TRUE(printed.hasMatch()) << name;
            // Parsed with the Polish locale so the comma reads as the decimal separator. The
            // tolerance is relative: a stored 2.0 allows 2e-6.
            EXPECT_NEAR(QLocale(QLocale::Polish, QLocale::Poland).toDouble(printed.captured(1)), stored, 1e-6 * stored)
                << name;
        }
    }
}

TEST(CliEstimate, RefusalsNameTheFaultAndWriteNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A single no-load point at 400 keeps the line numbers the messages name: Rdc on 6, klasa on
    // 14.
    const QByteArray tests = testsFile(labTests(knownMotor(), {400}, 90, 50));
    const QByteArray catalogue = catalogueFile(estimatetest::catalogue(knownMotor()));
    struct Case {
        const char *option;
        QByteArray text;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {"--tests", QByteArray(tests).replace("Rdc = ", "Rdc = x"), 2, "wiersz 6: Rdc"},
        {"--tests", QByteArray(tests).replace("klasa = B", "klasa = Q"), 2, "wiersz 14: klasa"},
        {"--tests", QByteArray(tests).replace("Uz = ", "# Uz = "), 2, "brak wartości Uz"},
        {"--tests", QByteArray(tests).replace("Rdc = ", "Rdc = 20"), 2, "Rdc/2"},  // inconsistent, no circuit
        {"--catalogue", QByteArray(catalogue).replace("eta = ", "eta = 1"), 2, "wiersz 6: eta"},
        {"--catalogue", QByteArray(catalogue).replace("Mk/Mn = ", "Mk/Mn ~ "), 2, "wiersz 8:"},
        {"--catalogue", QByteArray(catalogue).replace("nn = ", "nn = 15"), 2, "nn"},
    };
    int index = 0;
    for (const Case &tc : cases) {
        // The pre-increment gives 1-based names, dane1.txt to dane7.txt, so every case has its own
        // input.
        const QString input = dir.filePath(QStringLiteral("dane%1.txt").arg(++index));
        writeFile(input, tc.text);
        // All cases share one output name. Nothing should ever create it, so the existence check
        // stays meaningful from case to case.
        const QString output = dir.filePath(QStringLiteral("silnik.ch1"));
        const testing_support::CliRun run = runEstimate(dir.path(), {QString::fromUtf8(tc.option), input, QStringLiteral("--output"), output});
        EXPECT_EQ(run.exitCode, tc.status) << tc.message << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(tc.message))) << tc.message << " / " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << tc.message;
        EXPECT_FALSE(QFile::exists(output)) << tc.message;
    }

    // Usage faults and a missing input file.
    const QString input = dir.filePath(QStringLiteral("dobre.txt"));
    // A valid tests file, so these faults come only from the arguments or the file paths.
    writeFile(input, tests);
    const struct {
        QStringList args;
        int status;
        const char *message;
    } usage[] = {
        {{"--tests", input, "--catalogue", input, "--output", "x.ch1"}, 1, "--tests"},
        {{"--tests", input}, 1, "--output"},
        {{"--tests", input, "--output", "x.ch1", "--example"}, 1, "--example"},
        {{"--tests", dir.filePath("brak.txt"), "--output", "x.ch1"}, 2, "brak.txt"},
        {{"--tests", input, "--output", input}, 2, "nie zapisano"},
    };
    // Argument faults (both inputs, no --output, an unknown option) exit with 1. A missing input
    // or an output naming the input exits with 2.
    for (const auto &tc : usage) {
        const testing_support::CliRun run = runEstimate(dir.path(), tc.args);
        EXPECT_EQ(run.exitCode, tc.status) << tc.message << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(tc.message))) << tc.message << " / " << run.err.toStdString();
        // x.ch1 is a relative name. The check looks for it in dir, the folder passed to each run.
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.ch1"))));
    }
    QFile file(input);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Reading the input back shows the refusal left it byte for byte as written.
    EXPECT_EQ(file.readAll(), tests);  // the input named as output is left as it was
}
