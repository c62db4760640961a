// SPDX-License-Identifier: GPL-3.0-or-later
// velmora-cli: the shared data options and the compute command end to end.
#include "velmora/velmora_fixture.h"
#include "support/cli_run.h"
#include "support/font_environment.h"
#include "support/raw_names.h"
#include "support/version_check.h"

#include "velmora/cli/data_options.h"
#include "velmora/dataentry/motor_file.h"
#include "velmora/export/spreadsheet_export.h"
#include "velmora/model/characteristic_points.h"

#include "common/records/files.h"

#include <QFile>
#include <QImage>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::coretest;
using namespace velmora::cli;

namespace {

// Splits on spaces and drops empty pieces, so no argument built here can hold a space, and a
// trailing option such as "--step" gets no value token at all; temporary paths are therefore
// appended as separate list elements rather than passed through this helper.
QStringList words(const char *text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

TEST(CliDataOptions, ExampleFamilyIsComputedInTheChosenLocale)
{
    QLocale locale;
    int status = -1;
    // From 220 to 380 in steps of 40 gives 220, 260, 300, 340 and 380, which is five curves. The
    // ratio is written with the decimal comma of pl_PL, the locale named later in the same list.
    const auto model = loadComputedModel(
        words("--example --scenario Uf --from 220 --to 380 --step 40 --ratio 7,6 --locale pl_PL --kind 3"),
        &locale, &status);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(locale.language(), QLocale::Polish);
    EXPECT_EQ(model->Scenario, UfVaried);
    EXPECT_EQ(model->CurveCount, 5);
    // Family rows are looked up by curve number here, so index 5 is the fifth curve, while the
    // label list below is indexed from 0.
    EXPECT_GT(model->family.M[5][kPoints - 1], 0.0f);  // the run is complete: the fifth curve's standstill torque
    // The frequency in the label follows from voltage over ratio: 380 / 7.6 = 50 Hz. Both numbers
    // are printed with the Polish decimal comma and one decimal place.
    EXPECT_EQ(model->PrintCurveLabels[4], QStringLiteral("380,0 V; 50,0 Hz"));
    EXPECT_TRUE(model->DataEntered);
    EXPECT_EQ(model->CurveColours[3], qRgb(255, 0, 0));
}

// Status 1 marks a usage fault: an option is missing, unknown, conflicting or left without a
// value, the locale is unknown, or an argument stands alone. Status 2 marks data that parses but
// is refused: too many curves, a descending range, a step written with a comma under the C locale,
// or a motor file that cannot be read.
TEST(CliDataOptions, RefusalsAndTheirExitStatus)
{
    struct Case {
        const char *args;
        int status;
    };
    // 220 to 380 in steps of 4 is 41 curves, well over ten. A ratio is demanded for Uf and refused
    // for U. Both --example and --motor at once is a conflict, and so is neither of them.
    const Case cases[] = {
        {"--example --scenario U --from 220 --to 380 --step 4", 2},  // eleven or more curves
        {"--example --scenario U --from 380 --to 220 --step 40", 2},
        {"--example --scenario Uf --from 220 --to 380 --step 40", 1},  // no ratio
        {"--example --scenario f --from 30 --to 50 --step 10,0 --locale C", 2},
        {"--example --scenario X --from 1 --to 2 --step 1", 1},
        {"--scenario U --from 1 --to 2 --step 1", 1},
        {"--example --motor a.ch1 --scenario U --from 1 --to 2 --step 1", 1},
        {"--example --from 1 --to 2 --step 1", 1},
        {"--example --scenario U --from 1 --to 2 --step 1 --ratio 2", 1},
        {"--example --scenario U --from 1 --to 2 --step 1 --locale xx_QQ", 1},
        {"--example --scenario U --from 1 --to 2 --step", 1},
        {"--example --scenario U stray --from 1 --to 2 --step 1", 1},
        {"--motor /nonexistent/silnik.ch1 --scenario U --from 1 --to 2 --step 1", 2},
    };
    for (const Case &tc : cases) {
        int status = -1;
        QLocale locale;
        // Every refusal returns no model and still sets the status; streaming the arguments names
        // the failing case in the report.
        EXPECT_FALSE(loadComputedModel(words(tc.args), &locale, &status).has_value()) << tc.args;
        EXPECT_EQ(status, tc.status) << tc.args;
    }
}

// The end of a range is a curve even where the single-precision sum of the
// steps passes it; ten such curves are the most, as in the dialog.
TEST(CliDataOptions, TheEndOfARangeIsTheLastCurve)
{
    // In the second case, (10.3 - 10) / 0.1 = 3 steps, so there are four curves: 10, 10.1, 10.2
    // and 10.3, and the last must equal 10.3f exactly.
    const struct {
        const char *range;
        int curves;
        float last;
    } cases[] = {
        {"--scenario R2 --from 0.1 --to 1 --step 0.1", 10, 1.0f},
        {"--scenario f --from 10 --to 10.3 --step 0.1", 4, 10.3f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range);
        int status = -1;
        // "--locale C" makes the dots in "0.1" decimal points. The locale pointer may be null when
        // the caller does not want the chosen locale back.
        const auto model = loadComputedModel(words("--example --locale C") + words(c.range), nullptr, &status);
        ASSERT_TRUE(model.has_value());
        EXPECT_EQ(status, 0);
        ASSERT_EQ(model->CurveCount, c.curves);
        // FamilyValues is indexed by curve number, the same way as the family rows, so index
        // c.curves holds the last curve's value.
        EXPECT_EQ(model->FamilyValues[size_t(c.curves)], c.last);
    }
    int status = -1;
    // 0.1 to 1.1 in steps of 0.1 is eleven curves, one more than allowed, so the data is refused
    // with status 2.
    EXPECT_FALSE(loadComputedModel(words("--example --locale C --scenario R2 --from 0.1 --to 1.1 --step 0.1"), nullptr,
                                   &status));
    EXPECT_EQ(status, 2);
}

TEST(CliDataOptions, MotorFileGoesThroughTheChecksOfOk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The two files differ only in Rfe. Both are written through the C locale, so the field texts
    // use decimal dots.
    MotorFieldTexts fields = exampleMotorFields(QLocale::c());
    fields.Rfe = QStringLiteral("0");
    const QString weak = dir.filePath(QStringLiteral("weak.ch1"));
    ASSERT_TRUE(saveMotorFile(weak, motorRecordFromFields(fields, QLocale::c())).ok);
    fields.Rfe = QStringLiteral("370");
    const QString good = dir.filePath(QStringLiteral("good.ch1"));
    ASSERT_TRUE(saveMotorFile(good, motorRecordFromFields(fields, QLocale::c())).ok);

    int status = -1;
    QLocale locale;
    // 5 to 11 in steps of 1.5 gives 5, 6.5, 8, 9.5 and 11, the five curves checked below. en_US
    // makes "1.5" a decimal.
    const QStringList range = words("--scenario R2 --from 5 --to 11 --step 1.5 --locale en_US");
    // An Rfe of 0 passes the file format but fails the value checks, so the run stops with the
    // data status 2.
    EXPECT_FALSE(loadComputedModel(QStringList{"--motor", weak} + range, &locale, &status));
    EXPECT_EQ(status, 2);
    const auto model = loadComputedModel(QStringList{"--motor", good} + range, &locale, &status);
    ASSERT_TRUE(model);
    EXPECT_FLOAT_EQ(model->motor.Rfe, 370.0f);
    // L1 comes from the example fields and was never edited, so this checks that the file's other
    // fields survive the round trip as well.
    EXPECT_FLOAT_EQ(model->motor.L1, 0.02742f);
    EXPECT_EQ(model->CurveCount, 5);
}

TEST(CliDataOptions, UnknownOptionsAreNamed)
{
    // --colour belongs to no command, so parsing itself fails and names it.
    EXPECT_EQ(parseCliOptions(words("--example --scenario U --export a.xls --colour red")).error,
              QStringLiteral("Nieznana opcja: --colour"));
    // An option of another command is unknown to this one.
    const CliOptions options = parseCliOptions(words("--example --scenario U --export a.xls --size 1x1"));
    EXPECT_TRUE(options.error.isEmpty());
    // The parse accepted --size because some command knows it. The second step rejects any option
    // outside the list this command allows. startsWith is used because the message may go on after
    // the option's name.
    const auto unknown = findUnknownOption(options, {QStringLiteral("--export")});
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->startsWith(QStringLiteral("Nieznana opcja: --size"))) << unknown->toStdString();
    // "-5" after --from is taken as that option's value, not as an unknown option.
    EXPECT_FALSE(findUnknownOption(parseCliOptions(words("--example --from -5 --export a")), {"--export"}));
}

#ifdef VELMORA_CLI_PATH
// The compute command writes exactly what the program's export writes.
TEST(CliCompute, ExportMatchesTheEngineAndErrorsGoToStderr)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("wynik.xls"));
    // The built binary runs as a separate process, with the temporary folder as its working
    // directory, so relative output names land inside the folder.
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(VELMORA_CLI_PATH),
              QStringList{"compute"} + words("--example --scenario f --from 30 --to 50 --step 10 --locale pl_PL --export")
                  + QStringList{path});
    ASSERT_TRUE(cli.waitForFinished(60000));
    // Stderr is printed only when the exit code is wrong, to show why.
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    // 30 to 50 in steps of 10 is three curves. The expected bytes come from the in-process export
    // with the same data and locale, so the file must match byte for byte.
    const VelmoraModel model = computedModel(FVaried, {"30", "50", "10", {}}, polish());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), exportBytes(model, polish()));

    cli.start(QStringLiteral(VELMORA_CLI_PATH),
              QStringList{"compute"} + words("--example --scenario f --from 30 --to 50 --step 0 --export x.xls"));
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(cli.readAllStandardError()).contains(QStringLiteral("Krok f musi być większy od zera.")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.xls"))));

    // --help with no command exits 0 and must list the options of every command, compute, chart
    // and print alike.
    cli.start(QStringLiteral(VELMORA_CLI_PATH), {QStringLiteral("--help")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QString help = QString::fromUtf8(cli.readAllStandardOutput());
    for (const char *option : {"--example", "--motor", "--scenario", "--from", "--to", "--step", "--ratio",
                               "--locale", "--export", "--kind", "--size", "--output"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// Usage faults name the option: one missing, one no command knows (whatever
// follows it), one given twice.
TEST(CliCompute, UsageFaultsNameTheOption)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char *args;
        const char *message;
    } cases[] = {
        {"compute --example --scenario U --to 380 --step 40 --export a.xls", "Brak opcji --from."},
        {"compute --example --scenario U --from 220 --to 380 --export a.xls", "Brak opcji --step."},
        {"compute --example --scenario Uf --from 220 --to 380 --step 40 --export a.xls", "Brak opcji --ratio."},
        {"compute --example --scenario U --from 220 --to 380 --step 40 --export a.xls --bogus",
         "Nieznana opcja: --bogus"},
        {"chart --example --bogus 1 --scenario U --from 220 --to 380 --step 40 --kind 1 --output a.png",
         "Nieznana opcja: --bogus"},
        {"print --example --example --scenario U --from 220 --to 380 --step 40 --kind 1 --output a.pdf",
         "Opcja --example podana więcej niż raz."},
        {"chart --example --scenario U --from 220 --to 380 --step 40 --kind 1 --kind 2 --output a.png",
         "Opcja --kind podana więcej niż raz."},
    };
    // Each fault ends with status 1 and exactly one message line, and no file of any kind is left
    // in the folder.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), words(c.args), dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        // trimmed() drops the trailing newline, so the whole of stderr must equal the message.
        EXPECT_EQ(run.err.trimmed(), QString::fromUtf8(c.message)) << run.err.toStdString();
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
}

// The export's numbers take the separators of --locale, or without it of the
// environment's number locale (LC_NUMERIC over LANG), whatever the C
// library's locale, which Qt takes from the environment, writes.
TEST(CliCompute, ExportFollowsTheGivenLocaleNotTheCLibrarys)
{
    // --locale wins over the environment; without it, LC_NUMERIC wins over LANG. The first case
    // expects en_US output under a Polish environment, and the last expects C numbers under a
    // Polish LANG.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale polishLocale = polish();
    const QLocale cNumbers = QLocale::c();
    const struct {
        const char *lang;
        const char *numeric;  // LC_NUMERIC
        const char *locale;   // --locale, or nullptr
        const QLocale *expected;
    } cases[] = {
        {"pl_PL.UTF-8", "pl_PL.UTF-8", "en_US", &english},
        {"C.UTF-8", "C.UTF-8", "pl_PL", &polishLocale},
        {"C.UTF-8", "pl_PL.UTF-8", nullptr, &polishLocale},
        {"pl_PL.UTF-8", "C.UTF-8", nullptr, &cNumbers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("LANG=") + c.lang + " LC_NUMERIC=" + c.numeric + " --locale "
                     + (c.locale ? c.locale : "-"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL would override both variables set below, so it is removed for the cases to mean
        // anything.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.insert(QStringLiteral("LANG"), QLatin1String(c.lang));
        environment.insert(QStringLiteral("LC_NUMERIC"), QLatin1String(c.numeric));
        const QString path = dir.filePath(QStringLiteral("wynik.xls"));
        QStringList args = QStringList{"compute"} + words("--example --scenario f --from 30 --to 50 --step 10");
        if (c.locale)
            args << QStringLiteral("--locale") << QLatin1String(c.locale);
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH),
                                                 args + QStringList{QStringLiteral("--export"), path}, dir.path(),
                                                 environment);
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The expected model is built in the expected locale because the curve labels in the
        // export are locale-formatted text too.
        const VelmoraModel model = computedModel(FVaried, {"30", "50", "10", {}}, *c.expected);
        EXPECT_EQ(file.readAll(), exportBytes(model, *c.expected));
    }
}

// The summary in a Polish environment: decimal commas, the rated-speed
// columns with --nn, the numbers of the engine; a bad --nn is refused.
TEST(CliSummary, PrintsTheCharacteristicPointsInTheEnvironmentsLocale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL is set here on purpose: with no --locale, the summary must follow the environment.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("pl_PL.UTF-8"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("pl_PL.UTF-8"));
    const QStringList data = words("summary --example --scenario U --from 220 --to 380 --step 40");
    const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), data + words("--nn 1400"), QString(),
                                             environment);
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();

    // The same data and rated speed, 1400, are computed in-process; the tool's stdout must equal
    // that table joined with tabs.
    const VelmoraModel model = computedModel(UVaried, {"220", "380", "40", {}}, polish());
    const auto points = characteristicPoints(model, model.motor, model.ranges.ratio, 1400.0);
    EXPECT_EQ(run.out, tabSeparated(characteristicPointsTable(points, true, polish())));
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    // One header line plus the five curves from 220 to 380 in steps of 40 makes six lines.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("380,0 V\t"))) << lines[5].toStdString();
    // Twelve columns in the last row, once the rated-speed columns are included by passing true
    // above.
    EXPECT_EQ(lines[5].split(u'\t').size(), 12);

    // Text, zero and a negative speed are all refused with the data status 2, print nothing to
    // stdout, and give the same single message.
    for (const char *nn : {"abc", "0", "-1400"}) {
        const auto refused = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH),
                                                     data + QStringList{QStringLiteral("--nn"), QLatin1String(nn)},
                                                     QString(), environment);
        EXPECT_EQ(refused.exitCode, 2) << nn;
        EXPECT_TRUE(refused.out.isEmpty()) << nn;
        EXPECT_EQ(refused.err.trimmed(), QStringLiteral("Prędkość znamionowa --nn musi być liczbą większą od zera."));
    }
}

// Help and version lost on a full device are a failure with a message.
TEST(CliCompute, LostStandardOutputIsAFailure)
{
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        // Writes to /dev/full fail with "no space left on device", so the help or version text
        // cannot be delivered and the run must report it and exit 1.
        const auto run = testing_support::runCliWithOutputTo(QStringLiteral("/dev/full"), QStringLiteral(VELMORA_CLI_PATH),
                                                             {QString::fromLatin1(option)});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("Błąd zapisu na standardowe wyjście: brak miejsca na dysku")))
            << run.err.toStdString();
    }
}

// A motor file the disk fails to deliver is a failed run, not a foreign file.
TEST(CliCompute, ReadErrorOfTheMotorFileIsAFailure)
{
    QTemporaryDir dir;
    // 340 zero bytes make a file that exists and has a size; the environment below makes reading
    // it fail, and the test checks that the error names the file.
    ASSERT_TRUE(common::records::writeFileAtomically(dir.filePath(QStringLiteral("silnik.ch1")), QByteArray(340, '\0')).ok);
    const auto run = testing_support::runCli(
        QStringLiteral(VELMORA_CLI_PATH),
        {"compute", "--motor", dir.filePath(QStringLiteral("silnik.ch1")), "--scenario", "U", "--from", "220", "--to",
         "380", "--step", "40", "--export", dir.filePath(QStringLiteral("w.xls"))},
        dir.path(), testing_support::environmentWithReadFailure(QStringLiteral("silnik.ch1"), 100));
    ASSERT_TRUE(run.finished);
    // Status 1 is a failure of the run, unlike the data status 2 a malformed motor file would
    // give. The export is never created.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Nie można odczytać pliku")) && run.err.contains(QStringLiteral("silnik.ch1")))
        << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("w.xls"))));
}

TEST(CliCompute, VersionIsTheProjectsRelease)
{
    testing_support::expectVersionOption(QStringLiteral(VELMORA_CLI_PATH), QStringLiteral("velmora-cli"));
}

// A chart or a printout never replaces the motor file it was drawn from,
// whatever the motor file is called.
TEST(CliCompute, ChartAndPrintRefuseToOverwriteTheMotorFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The same valid motor bytes are used for both the --motor input and the --output target, so
    // both names point at one file.
    const QByteArray motor = encodeMotorRecord(motorRecordFromFields(exampleMotorFields(QLocale::c()), QLocale::c()));
    for (const char *command : {"chart", "print"}) {
        const QString path = dir.filePath(QStringLiteral("silnik.png"));
        // The file is rewritten before each command, so print is tested on the original bytes even
        // if chart had damaged them.
        ASSERT_TRUE(common::records::writeFileAtomically(path, motor).ok);
        const auto run = testing_support::runCli(
            QStringLiteral(VELMORA_CLI_PATH),
            QStringList{QString::fromLatin1(command), QStringLiteral("--motor"), path}
                + words("--scenario U --from 220 --to 380 --step 40 --kind 1 --output") + QStringList{path});
        ASSERT_TRUE(run.finished);
        EXPECT_NE(run.exitCode, 0) << command;
        EXPECT_TRUE(run.err.contains(QStringLiteral("--motor"))) << command;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The motor file's bytes must be unchanged after the refusal.
        EXPECT_EQ(file.readAll(), motor) << command;
    }
}

// The printed page as a PDF reader sees it (pdftotext -bbox): the speed
// labels stand centred under the columns at 0, 1/4, 1/2, 3/4 and 1 of the
// frame (0.1 to 0.9 of the sheet, which the CLI prints without margins).
TEST(CliPrint, SpeedLabelsStandUnderTheirColumnsOnEverySheet)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The test needs an external reader of PDF text positions, so it is skipped where there is
    // none.
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("wydruk.pdf"));
    // These expressions pick the page width and each word's box out of the XHTML that pdftotext
    // -bbox writes.
    static const QRegularExpression pageWidth(QStringLiteral("<page width=\"([0-9.]+)\""));
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    // 72 points to the inch over 25.4 mm gives about 2.83 points per millimetre, the tolerance for
    // each label's centre.
    constexpr double kMillimetre = 72.0 / 25.4;  // points
    // Two papers, two orientations and two resolutions make eight PDFs, each rewritten to the same
    // path.
    for (const char *paper : {"A4", "Letter"}) {
        for (const char *orientation : {"portrait", "landscape"}) {
            for (const char *dpi : {"300", "600"}) {
                SCOPED_TRACE(std::string(paper) + " " + orientation + " " + dpi + " dpi");
                const auto run = testing_support::runCli(
                    QStringLiteral(VELMORA_CLI_PATH),
                    words("print --example --scenario U --from 300 --to 380 --step 20 --kind 1 --locale C --page")
                        + QStringList{QString::fromLatin1(paper), QStringLiteral("--orientation"),
                                      QString::fromLatin1(orientation), QStringLiteral("--dpi"),
                                      QString::fromLatin1(dpi), QStringLiteral("--output"), pdf});
                ASSERT_TRUE(run.finished);
                ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
                const auto reader = testing_support::runCli(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
                ASSERT_TRUE(reader.finished);
                const auto width = pageWidth.match(reader.out);
                ASSERT_TRUE(width.hasMatch());
                const double sheet = width.captured(1).toDouble();
                // The speed row: the line that holds "1500".
                std::vector<std::pair<QString, double>> line;  // text, centre
                double rowTop = -1;
                // The top edge of the "1500" label marks the speed row. Each match overwrites
                // rowTop, so the last "1500" in reading order is the one used.
                for (const auto &m : word.globalMatch(reader.out)) {
                    if (m.captured(4) == QLatin1String("1500"))
                        rowTop = m.captured(2).toDouble();
                }
                ASSERT_GE(rowTop, 0);
                // Words within half a point of that top edge form the row; each centre is the mean
                // of xMin and xMax. The order of the list is pdftotext's reading order.
                for (const auto &m : word.globalMatch(reader.out)) {
                    if (std::abs(m.captured(2).toDouble() - rowTop) < 0.5)
                        line.emplace_back(m.captured(4), (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2);
                }
                // From 0 to 1500 in quarters: 1500 / 4 = 375, then 750 and 1125; the unit comes
                // sixth and its position is not checked.
                const char *expected[] = {"0.0", "375", "750", "1125", "1500", "o/m"};
                ASSERT_EQ(line.size(), 6u);
                for (size_t q = 0; q < 5; ++q) {
                    EXPECT_EQ(line[q].first, QString::fromLatin1(expected[q]));
                    // The frame spans 0.1 to 0.9 of the sheet, so quarter q sits at 0.1 + 0.2q. On
                    // A4 portrait, about 595 pt wide, q = 2 gives about 298 pt.
                    const double column = sheet * (0.1 + 0.2 * double(q));
                    EXPECT_NEAR(line[q].second, column, kMillimetre) << expected[q];
                }
            }
        }
    }
}

// Without a runtime folder in the environment Qt has its own say on stderr
// while it starts; the tool prints only what it means to.
TEST(CliCompute, StderrHoldsOnlyTheToolsOwnMessagesWithoutARuntimeFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QProcessEnvironment environment = testing_support::environmentWithoutRuntimeFolder();
    const struct {
        QStringList args;
        int status;
        // The three successful cases expect stderr to be exactly empty; the failing case only has
        // to contain the step message.
        const char *stderrText;  // all of stderr, or nullptr when it only has to name the fault
    } cases[] = {
        {{QStringLiteral("--help")}, 0, ""},
        {QStringList{"compute"} + words("--example --scenario U --from 220 --to 380 --step 40 --export w.xls"), 0, ""},
        {QStringList{"chart"} + words("--example --scenario U --from 220 --to 380 --step 40 --kind 1 --output m.png"),
         0, ""},
        {QStringList{"compute"} + words("--example --scenario U --from 220 --to 380 --step 0 --export x.xls"), 2,
         nullptr},
    };
    for (const auto &c : cases) {
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), c.args, dir.path(), environment);
        ASSERT_TRUE(run.finished);
        const QString &errors = run.err;
        EXPECT_EQ(run.exitCode, c.status) << c.args.join(u' ').toStdString() << "\n" << errors.toStdString();
        // No run may pass Qt's complaint about the missing variable through to stderr.
        EXPECT_FALSE(errors.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << errors.toStdString();
        if (c.stderrText)
            EXPECT_EQ(errors, QString::fromUtf8(c.stderrText)) << c.args.join(u' ').toStdString();
        else
            EXPECT_TRUE(errors.contains(QStringLiteral("Krok U musi być większy od zera."))) << errors.toStdString();
    }
}

// The tool never shows a window: a platform named for a display that is not
// there, or none at all, does not stop it from drawing.
TEST(CliCompute, DrawsWhateverPlatformTheEnvironmentNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString data = QStringLiteral("--example --scenario U --from 220 --to 380 --step 40 ");
    // The empty platform name and "xcb" are both tried, with no display in the environment.
    for (const QString &platform : {QString(), QStringLiteral("xcb")}) {
        const QProcessEnvironment environment = testing_support::environmentWithPlatformWithoutDisplay(platform);
        for (const QString &command : {QStringLiteral("chart ") + data + QStringLiteral("--kind 1 --output m.png"),
                                       QStringLiteral("print ") + data + QStringLiteral("--kind 2 --output p.pdf"),
                                       QStringLiteral("compute ") + data + QStringLiteral("--export w.xls")}) {
            const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH),
                                                     words(command.toUtf8().constData()), dir.path(), environment);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 0) << "QT_QPA_PLATFORM=" << platform.toStdString() << " "
                                       << command.toStdString() << "\n" << run.err.toStdString();
        }
        // Each file is removed after being checked, so the second platform's pass must write it
        // again rather than leave the first pass's file in place.
        for (const char *name : {"m.png", "p.pdf", "w.xls"}) {
            EXPECT_GT(QFileInfo(dir.filePath(QLatin1String(name))).size(), 0) << name;
            EXPECT_TRUE(QFile::remove(dir.filePath(QLatin1String(name)))) << name;
        }
    }
}
#endif

// This test calls the option code in-process, so it runs even where no binary path is defined.
TEST(CliDataOptions, MotorFileMustBeAnOrdinaryFileThatNoOutputReplaces)
{
    QTemporaryDir dir;
    const QString motor = dir.filePath(QStringLiteral("m.ch1"));
    ASSERT_TRUE(common::records::writeFileAtomically(motor, QByteArray(340, '\0')).ok);
    // "sub" must exist, both so that "sub/../m.ch1" resolves to the motor file and as the folder
    // case below.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    const QStringList args = {QStringLiteral("--motor"), motor, QStringLiteral("--scenario"), QStringLiteral("U")};

    // The same file under another text of its path is still the motor file.
    EXPECT_TRUE(outputOverwritesInput(args, motor).has_value());
    EXPECT_TRUE(outputOverwritesInput(args, dir.filePath(QStringLiteral("sub/../m.ch1"))).has_value());
    EXPECT_FALSE(outputOverwritesInput(args, dir.filePath(QStringLiteral("m.xls"))).has_value());
    // Without --motor there is no input to protect, so no output can overwrite it.
    EXPECT_FALSE(outputOverwritesInput(words("--example --scenario U"), motor).has_value());

    // A FIFO is refused at once instead of waiting for a writer; a folder is
    // named as a folder, not as a missing file.
    const QString fifo = dir.filePath(QStringLiteral("fifo.ch1"));
    // A reader opening a FIFO blocks until a writer appears, so the FIFO must be refused before
    // any open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &input : {fifo, dir.filePath(QStringLiteral("sub"))}) {
        QLocale locale;
        int status = -1;
        const auto model = loadComputedModel({QStringLiteral("--motor"), input, QStringLiteral("--scenario"),
                                              QStringLiteral("U"), QStringLiteral("--from"), QStringLiteral("220"),
                                              QStringLiteral("--to"), QStringLiteral("380"), QStringLiteral("--step"),
                                              QStringLiteral("40")},
                                             &locale, &status);
        EXPECT_FALSE(model.has_value()) << input.toStdString();
        // The FIFO and the folder are both refused as data, with status 2 and no model.
        EXPECT_EQ(status, 2) << input.toStdString();
    }
    EXPECT_TRUE(common::records::inputFileProblem(fifo).contains(QStringLiteral("FIFO")));
}

#ifdef VELMORA_CLI_PATH
// An export or a chart never turns a FIFO or a device into an ordinary file,
// nor replaces a file its user made read-only; the refusal names the file.
TEST(CliCompute, OutputsNeverReplaceSpecialOrReadOnlyFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("pipe.xls"));
    // The FIFO is made writable by everyone, so only the tool's own check can stop the export from
    // writing into it or replacing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString readOnly = dir.filePath(QStringLiteral("wykres.png"));
    ASSERT_TRUE(common::records::writeFileAtomically(readOnly, "kept").ok);
    // The read-only file is written first, then its mode is set to 0444.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QStringList scenario = words("--example --scenario U --from 220 --to 380 --step 40");
    const struct {
        QStringList args;
        QString path;
        mode_t type;
        QString reason;
    } cases[] = {
        {QStringList{"compute"} + scenario + QStringList{"--export", fifo}, fifo, S_IFIFO, "kolejką FIFO"},
        {QStringList{"chart"} + scenario + QStringList{"--kind", "1", "--output", readOnly}, readOnly, S_IFREG,
         "tylko do odczytu"},
    };
    for (const auto &c : cases) {
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), c.args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_NE(run.exitCode, 0) << c.path.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason) && run.err.contains(c.path)) << run.err.toStdString();
        struct stat st;
        // lstat reports the entry itself, so a FIFO replaced by a renamed regular file would show
        // up here as S_IFREG.
        ASSERT_EQ(::lstat(QFile::encodeName(c.path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.path.toStdString();
    }
    QFile kept(readOnly);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
    // Only the FIFO and the read-only file remain, hidden entries included, so a refused run
    // leaves no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
              2);
}

// A motor file or an output named in ISO-8859-2 ("ł" as the byte B3) is not
// text under a UTF-8 locale: velmora-cli refuses the name with a message
// showing its bytes, instead of reading or writing the file it would read the
// name as (B3 replaced by U+FFFD). A Polish name in UTF-8 is used as it is.
TEST(CliCompute, NamesNotInTheSystemEncodingAreRefusedNotRenamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder name is used as bytes so that names which are not valid UTF-8 can be joined to it
    // unchanged.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray motor = encodeMotorRecord(motorRecordFromFields(exampleMotorFields(QLocale::c()), QLocale::c()));
    const QByteArray oldMotor = folder + "silnik_\xb3.ch1";
    ASSERT_TRUE(testing_support::writeUnderBytes(oldMotor, motor));
    // The temporary folder's removal reads names as text and would miss it.
    const auto removeOldMotor = qScopeGuard([&oldMotor] { ::unlink(oldMotor.constData()); });
    // This file already has the name the lossy reading of "wykres_\xb3.png" would produce; it must
    // survive every refused run with its content intact.
    ASSERT_TRUE(testing_support::writeUnderBytes(folder + "wykres_\xef\xbf\xbd.png", "kept"));
    // Names are taken as raw bytes, so a file created or renamed under an undecodable name is
    // still caught.
    const QSet<QByteArray> before = testing_support::namesOnDisk(dir.path());

    const QList<QByteArray> scenario = {"--scenario", "U", "--from", "220", "--to", "380", "--step", "40"};
    const QList<QByteArray> example = QList<QByteArray>{"--example"} + scenario;
    const struct {
        QList<QByteArray> args;
        const char *shown;
    } cases[] = {
        {QList<QByteArray>{"chart"} + example + QList<QByteArray>{"--kind", "1", "--output", "wykres_\xb3.png"},
         "„wykres_\\xB3.png” (opcja --output)"},
        {QList<QByteArray>{"compute"} + example + QList<QByteArray>{"--export", folder + "rodzina_\xb3.xls"},
         "rodzina_\\xB3.xls” (opcja --export)"},
        {QList<QByteArray>{"compute", "--motor", "silnik_\xb3.ch1"} + scenario + QList<QByteArray>{"--export", "r.xls"},
         "„silnik_\\xB3.ch1” (opcja --motor)"},
        {QList<QByteArray>{"print"} + example + QList<QByteArray>{"--kind", "2", "--output", "strona_\xb3.pdf"},
         "„strona_\\xB3.pdf”"},
    };
    for (const auto &c : cases) {
        const QString shown = QString::fromUtf8(c.shown);
        const auto run = testing_support::runCliBytes(QStringLiteral(VELMORA_CLI_PATH), c.args, dir.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << shown.toStdString();
        EXPECT_TRUE(run.err.contains(shown) && run.err.contains(QStringLiteral("ISO-8859-2"))) << run.err.toStdString();
        // A refusal must leave the set of names on disk exactly as it was: nothing created,
        // renamed or removed.
        EXPECT_EQ(testing_support::namesOnDisk(dir.path()), before) << shown.toStdString();
    }
    QFile kept(dir.filePath(QString::fromUtf8("wykres_\xef\xbf\xbd.png")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));

    // The same chart with the name in UTF-8 succeeds and writes a file under exactly those bytes.
    const auto polish = testing_support::runCliBytes(
        QStringLiteral(VELMORA_CLI_PATH),
        QList<QByteArray>{"chart"} + example + QList<QByteArray>{"--kind", "1", "--output", "wykres_\xc5\x82.png"},
        dir.path());
    EXPECT_EQ(polish.exitCode, 0) << polish.err.toStdString();
    EXPECT_TRUE(testing_support::namesOnDisk(dir.path()).contains("wykres_\xc5\x82.png"));
}

// Without a face that can write the captions (no fonts at all, or only one
// without Latin and Polish letters) chart and print say so and write nothing,
// instead of a chart captioned with empty boxes; compute draws no text and
// goes on. Any face with the letters will do.
TEST(CliCompute, ChartsNeedAFaceWithThePolishLetters)
{
    // Fixed system font paths; a case built on a font that is not installed is skipped below.
    const QString droid = QStringLiteral("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
    const QString dejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const QStringList scenario = words("--example --scenario U --from 220 --to 380 --step 40");
    const struct {
        QStringList fonts;
        const char *command;
        const char *output;
        int status;
    } cases[] = {
        {{}, "chart", "wykres.png", 1},
        {{}, "print", "strona.pdf", 1},
        {{}, "compute", "rodzina.xls", 0},
        {{droid}, "chart", "wykres.svg", 1},
        {{dejaVu}, "print", "strona.png", 0},
    };
    for (const auto &c : cases) {
        if (!c.fonts.isEmpty() && !QFile::exists(c.fonts.front()))
            continue;  // the font this case is made of is not installed here
        // The run's environment is limited to the listed fonts, an empty list meaning none.
        const testing_support::FontEnvironment fonts(c.fonts);
        ASSERT_TRUE(fonts.ok());
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString command = QString::fromLatin1(c.command);
        const QString output = dir.filePath(QString::fromLatin1(c.output));
        const QStringList args = QStringList{command} + scenario
                                 + (command == QLatin1String("compute") ? QStringList{"--export", output}
                                                                        : QStringList{"--kind", "1", "--output", output});
        const auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), args, dir.path(), fonts.environment());
        const std::string label = (command + QLatin1Char(' ') + c.fonts.join(QLatin1Char(','))).toStdString();
        ASSERT_TRUE(run.finished) << label;
        EXPECT_EQ(run.exitCode, c.status) << label << run.err.toStdString();
        // The font message appears exactly in the failing cases and nowhere else.
        EXPECT_EQ(run.err.contains(QStringLiteral("Brak czcionki do napisów")), c.status == 1) << label;
        // The output exists exactly when the run succeeded.
        EXPECT_EQ(QFile::exists(output), c.status == 0) << label;
    }
}
#endif

// --measured lays the file's points over the picture and the page; a file
// that cannot be used is named with its fault, and nothing is written.
TEST(CliChart, MeasuredPointsAreDrawnAndUnusableFilesWriteNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The lambda uses EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in
    // a function that returns void.
    const auto write = [&](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(common::records::writeFileAtomically(path, bytes).ok);
        return path;
    };
    // Semicolon-separated columns n and M with Polish decimal commas ("10,5"), giving four points.
    const QString good = write("pomiar.csv", "n;M\n0;8\n500;10,5\n1000;12\n1400;9\n");
    const QStringList family = words("--example --scenario U --from 300 --to 380 --step 20 --kind 1 --locale pl_PL");
    // Counts pixels of either of two orange shades, ignoring alpha, as a measure of how much
    // measured-point marking was drawn.
    const auto orangePixels = [](const QString &path) {
        const QImage image(path);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xffffff;
                count += c == (qRgb(255, 160, 0) & 0xffffff) || c == (qRgb(215, 95, 0) & 0xffffff);
            }
        return count;
    };
    for (const char *command : {"chart", "print"}) {
        SCOPED_TRACE(command);
        const QString plain = dir.filePath(QStringLiteral("bez.png"));
        const QString marked = dir.filePath(QStringLiteral("z.png"));
        const QStringList head = QStringList{QString::fromLatin1(command)} + family
                                 + (QLatin1String(command) == QLatin1String("print") ? words("--dpi 96") : QStringList());
        auto run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH), head + QStringList{"--output", plain});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        run = testing_support::runCli(QStringLiteral(VELMORA_CLI_PATH),
                                      head + QStringList{"--measured", good, "--output", marked});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
        // A picture without --measured has no orange at all, so every orange pixel in the marked
        // picture belongs to the points or the legend.
        EXPECT_EQ(orangePixels(plain), 0);
        // Four crosses of nine pixels and the legend.
        EXPECT_GT(orangePixels(marked), 4 * 9);
    }

    struct Case {
        const char *what;
        QString measured;
        int exitCode;
        QString message;
    };
    const QString output = dir.filePath(QStringLiteral("wykres.png"));
    // The first file has the letter O in "5OO", on row 3 counting the header as row 1. The second
    // lacks M, which a --kind 1 chart needs. The last case names the measured file itself as the
    // output.
    const Case cases[] = {
        {"a damaged line", write("zly.csv", "n;M\n0;1\n5OO;2\n"), 2,
         QStringLiteral("Plik pomiarów zly.csv, wiersz 3: „5OO” w kolumnie n nie jest liczbą.")},
        {"no column of the chart", write("prad.csv", "n;I1\n0;1\n"), 2,
         QStringLiteral("Plik pomiarów prad.csv nie ma kolumn, których potrzebuje ten wykres: n i M. "
                        "Kolumny pliku: n, I1.")},
        {"no such file", dir.filePath(QStringLiteral("brak.csv")), 2, QStringLiteral("brak.csv")},
        {"the picture would replace it", output, 1, QStringLiteral("jest plikiem pomiarów --measured")},
    };
    // The output path is given measured-file content, so the last case's --measured and --output
    // name the same file.
    write("wykres.png", "n;M\n0;1\n");
    for (const Case &c : cases) {
        for (const char *command : {"chart", "print"}) {
            SCOPED_TRACE(std::string(c.what) + " " + command);
            // Only the overwrite case writes to the measured file itself. The data faults use a
            // fresh name, which must still not exist after the refusal.
            const QString target = c.exitCode == 1 ? output : dir.filePath(QStringLiteral("nowy.png"));
            const auto run = testing_support::runCli(
                QStringLiteral(VELMORA_CLI_PATH),
                QStringList{QString::fromLatin1(command)} + family + QStringList{"--measured", c.measured, "--output", target});
            EXPECT_EQ(run.exitCode, c.exitCode);
            EXPECT_TRUE(run.err.contains(c.message)) << qPrintable(run.err);
            if (c.exitCode == 1) {
                QFile kept(output);
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), QByteArray("n;M\n0;1\n"));
            } else {
                EXPECT_FALSE(QFileInfo::exists(target));
            }
        }
    }
}
