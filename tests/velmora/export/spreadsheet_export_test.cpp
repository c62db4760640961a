// SPDX-License-Identifier: GPL-3.0-or-later
// The spreadsheet export.
#include "velmora/velmora_fixture.h"

#include "velmora/dataentry/motor_file.h"
#include "velmora/export/spreadsheet_export.h"

#include "common/text/windows1250.h"

#include <QFile>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::coretest;

namespace {

// The file's lines without their CRLF endings; fails the test on a bare LF or CR.
QStringList linesOf(const QByteArray &bytes)
{
    const QString text = common::text::fromWindows1250(bytes);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last line end
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')));
    return lines;
}

} // namespace

TEST(SpreadsheetExport, LayoutOfAOneCurveFamily)
{
    VelmoraModel model = computedModel(UVaried, {"380", "400", "40", {}}, cLocale());
    ASSERT_EQ(model.CurveCount, 1);
    model.motor.Uwagi = QStringLiteral("  Uwagi o silniku  ");
    const QStringList lines = linesOf(exportBytes(model, cLocale()));
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines[0], QStringLiteral("n\tI1\tP1\tCosFi\tM\tP2\tEta"));
    EXPECT_EQ(lines[201], QString());

    // Every data line has seven values; point 0 is synchronous speed, point 199 standstill.
    for (int k = 0; k < kPoints; ++k)
        EXPECT_GE(lines[1 + k].split(QLatin1Char('\t')).size(), 7) << k;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,500.0\t")));
    EXPECT_TRUE(lines[200].startsWith(QStringLiteral("0.0\t")));
    EXPECT_EQ(lines[200].split(QLatin1Char('\t')).size(), 7);
    EXPECT_EQ(lines[1].split(QLatin1Char('\t')).size(), 7);

    // Points 1..12 of curve 1 carry the motor data in columns 9 to 11.
    const QString expected[] = {
        "U = \t380\tV",       "f = \t50\tHz",       "p = \t2",           "R1 = \t2.3\tOhm",
        "L1 = \t27.42\tmH",   "R2p = \t5.45\tOhm",  "L2p = \t27.42\tmH", "Rfe = \t1000\tOhm",
        "Lmi = \t300\tmH",    "dPmo = \t0\tW",      "Uwagi o silniku",   "U = Var",
    };
    for (int k = 1; k <= 12; ++k) {
        const QStringList columns = lines[1 + k].split(QLatin1Char('\t'));
        ASSERT_GE(columns.size(), 9) << k;
        EXPECT_EQ(columns[7], QString()) << k;
        EXPECT_EQ(columns.mid(8).join(QLatin1Char('\t')), expected[k - 1]) << k;
    }
    EXPECT_EQ(lines[14].split(QLatin1Char('\t')).size(), 7);

    // The values are the tables' values.
    const QStringList point50 = lines[51].split(QLatin1Char('\t'));
    EXPECT_FLOAT_EQ(point50[1].toFloat(), model.family.I1[1][50]);
    EXPECT_FLOAT_EQ(point50[4].toFloat(), model.family.M[1][50]);
    EXPECT_FLOAT_EQ(point50[6].toFloat(), model.family.Eta[1][50]);
}

TEST(SpreadsheetExport, MultiLineNotesBecomeFurtherCrLfRows)
{
    VelmoraModel model = computedModel(UVaried, {"380", "400", "40", {}}, cLocale());
    model.motor.Uwagi = QStringLiteral(" Linia 1\nLinia 2 ");  // as the notes box gives them
    const QStringList lines = linesOf(exportBytes(model, cLocale()));
    ASSERT_EQ(lines.size(), 203);
    EXPECT_TRUE(lines[12].endsWith(QStringLiteral("\t\tLinia 1")));
    EXPECT_EQ(lines[13], QStringLiteral("Linia 2"));
    EXPECT_TRUE(lines[14].endsWith(QStringLiteral("\t\tU = Var")));
}

// Notes from a .ch1 written by another editor: a tab would open a further
// column and a NUL byte would end up in the file. The motor file keeps them.
TEST(SpreadsheetExport, NotesLoseTheirTabsAndControlCharactersInTheFileOnly)
{
    VelmoraModel model = computedModel(UVaried, {"380", "400", "40", {}}, cLocale());
    const QString notes = QStringLiteral(" \tPomiar\t1") + QChar(0) + QStringLiteral("B\x01\r\nLinia 2\rLinia 3\x7f\x1b ");
    model.motor.Uwagi = notes;
    const QByteArray bytes = exportBytes(model, cLocale());
    EXPECT_FALSE(bytes.contains('\0'));
    const QStringList lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 204);
    EXPECT_EQ(lines[12].split(QLatin1Char('\t')).mid(7), QStringList({"", "Pomiar 1B"}));
    EXPECT_EQ(lines[13], QStringLiteral("Linia 2"));
    EXPECT_EQ(lines[14], QStringLiteral("Linia 3"));
    EXPECT_TRUE(lines[15].endsWith(QStringLiteral("\t\tU = Var")));
    for (const QString &line : lines)
        for (const QChar c : line)
            EXPECT_TRUE(c == u'\t' || c.category() != QChar::Other_Control) << line.toStdString();

    EXPECT_EQ(model.motor.Uwagi, notes);
    MotorRecord record;
    record.notes = notes;
    const auto back = decodeMotorRecord(encodeMotorRecord(record));
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->notes.startsWith(notes));
}

TEST(SpreadsheetExport, PolishSpeedsAndLineCount)
{
    const VelmoraModel model = computedModel(FVaried, {"30", "50", "10", {}}, polish());
    const QByteArray bytes = exportBytes(model, polish());
    const QStringList lines = linesOf(bytes);
    ASSERT_EQ(lines.size(), 1 + 3 * 201);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("900,0\t"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1 + 2 * 201].startsWith(QStringLiteral("1") + kNbsp + QStringLiteral("500,0\t")));
    EXPECT_EQ(lines[201], QString());
    EXPECT_EQ(lines[402], QString());
    // The no-break space of the grouping is byte A0 in Windows-1250.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n1\xa0" "500,0\t")));
    // The motor frequency is the last curve's.
    EXPECT_EQ(lines[3].split(QLatin1Char('\t')).mid(8), QStringList({"f = ", "50", "Hz"}));
    EXPECT_EQ(lines[9].split(QLatin1Char('\t')).mid(8), QStringList({"Rfe = ", "1000", "Ohm"}));
    EXPECT_EQ(lines[6].split(QLatin1Char('\t')).mid(8), QStringList({"L1 = ", "27,42", "mH"}));
}

TEST(SpreadsheetExport, NegativesAndNaNAreWrittenAsZero)
{
    MotorFieldTexts motor = exampleMotorFields(cLocale());
    motor.dPmo = QStringLiteral("450");
    // A first curve at 0 V (which the data checks refuse, so it is set here).
    VelmoraModel model = acceptedModel(UVaried, {"190", "380", "190", {}}, cLocale(), motor);
    model.FamilyValues[1] = 0;
    FamilyComputation(model, cLocale()).runToEnd();
    ASSERT_LT(model.family.M[2][0], 0.0f);
    ASSERT_TRUE(std::isnan(model.family.CosFi[1][5]));
    ASSERT_TRUE(std::isinf(model.family.Eta[1][5]));
    const QStringList lines = linesOf(exportBytes(model, cLocale()));
    ASSERT_EQ(lines.size(), 1 + 2 * 201);
    // Curve 2 at synchronous speed: torque and output power are the (negative) losses.
    const QStringList synchronous = lines[1 + 201].split(QLatin1Char('\t'));
    EXPECT_EQ(synchronous[4], QStringLiteral("0"));
    EXPECT_EQ(synchronous[5], QStringLiteral("0"));
    EXPECT_EQ(synchronous[6], QStringLiteral("0"));
    // Curve 1 at 0 V: no current, power factor NaN, efficiency minus infinity.
    const QStringList dead = lines[1 + 5].split(QLatin1Char('\t'));
    EXPECT_EQ(dead.mid(1, 6), QStringList({"0", "0", "0", "0", "0", "0"}));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("NaN")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Inf")));
}

TEST(SpreadsheetExport, FileNameAndAtomicWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    VelmoraModel model = computedModel(UfVaried, {"220", "380", "40", "7.6"}, cLocale());
    model.WorkFolder = dir.path() + QLatin1Char('/');
    model.ScenarioLabel = QStringLiteral(" U = Var; f = Var ");
    const QString path = exportFilePath(model);
    EXPECT_EQ(path, dir.path() + QStringLiteral("/Velmora_U = Var; f = Var.xls"));

    // An older file of that name is replaced.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    const ExportResult result = writeExport(model, cLocale(), path);
    ASSERT_TRUE(result.ok);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), exportBytes(model, cLocale()));

    const ExportResult failed = writeExport(model, cLocale(), dir.filePath(QStringLiteral("missing/x.xls")));
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.errorMessage.isEmpty());
}

// After a run U, f or R2 of the motor hold the last curve's value; the
// motor block names the motor as entered all the same.
TEST(SpreadsheetExport, TheMotorBlockShowsTheMotorsOwnSupplyAndRotor)
{
    const struct {
        int16_t kind;
        RangeFieldTexts range;
    } cases[] = {
        {UVaried, {"300", "340", "20", {}}},
        {FVaried, {"30", "40", "10", {}}},
        {UfVaried, {"220", "300", "40", "7.6"}},
        {R2Varied, {"6", "8", "1", {}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        const VelmoraModel model = computedModel(c.kind, c.range, cLocale());
        const QStringList lines = linesOf(exportBytes(model, cLocale()));
        ASSERT_GT(lines.size(), 7);
        EXPECT_TRUE(lines[2].endsWith(QStringLiteral("\t\tU = \t380\tV"))) << lines[2].toStdString();
        EXPECT_TRUE(lines[3].endsWith(QStringLiteral("\t\tf = \t50\tHz"))) << lines[3].toStdString();
        EXPECT_TRUE(lines[7].endsWith(QStringLiteral("\t\tR2p = \t5.45\tOhm"))) << lines[7].toStdString();
    }
}
