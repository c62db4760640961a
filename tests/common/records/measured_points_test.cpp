// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/records/measured_points.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace common::records;

namespace {

// The axis column n is required, plus at least one of M and I1, as the refusal message for a file
// lacking them spells out. Most cases below read with this need.
const MeasuredNeed kSpeedTorque{{QStringLiteral("n")}, {QStringLiteral("M"), QStringLiteral("I1")}};

MeasuredRead readBytes(const QByteArray &bytes, const MeasuredNeed &need = kSpeedTorque)
{
    // QBuffer takes a non-const pointer, so the const input is copied first. The name "pomiar.csv"
    // is what every message and fileName below carries.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readMeasuredPoints(buffer, QStringLiteral("pomiar.csv"), need);
}

// NaN stands for a missing measurement and compares equal to NaN here.
void expectColumn(const MeasuredPoints &points, const QString &name, const std::vector<float> &expected)
{
    // column() gives null for a name that was not kept. The ASSERT stops the test here instead of
    // dereferencing it.
    const std::vector<float> *column = points.column(name);
    ASSERT_NE(column, nullptr) << name.toStdString();
    ASSERT_EQ(column->size(), expected.size()) << name.toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        // NaN never equals itself, so a missing value is checked with isnan instead of
        // EXPECT_FLOAT_EQ.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(std::isnan((*column)[i])) << name.toStdString() << " " << i;
        else
            EXPECT_FLOAT_EQ((*column)[i], expected[i]) << name.toStdString() << " " << i;
    }
}

} // namespace

TEST(MeasuredPoints, ReadsEveryWrittenFormat)
{
    const float nan = std::nanf("");
    struct Case {
        const char *what;
        QByteArray bytes;
        std::vector<float> n, M;
    };
    // Every row is read with kSpeedTorque, and only n and M are compared, whatever separator,
    // decimal mark, line end or grouping the bytes use.
    const Case cases[] = {
        {"semicolons, decimal comma", "n;M\n0;1,5\n1450;-2,25\n", {0, 1450}, {1.5f, -2.25f}},
        {"semicolons, decimal point", "n;M\n0;1.5\n1450;-2.25\n", {0, 1450}, {1.5f, -2.25f}},
        {"commas, decimal point", "n,M\n0,1.5\n1450,-2.25\n", {0, 1450}, {1.5f, -2.25f}},
        {"tabs, decimal comma, CRLF", "n\tM\r\n0\t1,5\r\n1450\t-2,25\r\n", {0, 1450}, {1.5f, -2.25f}},
        {"tabs, decimal point, no last line end", "n\tM\n0\t1.5\n1450\t-2.25", {0, 1450}, {1.5f, -2.25f}},
        {"a decimal mark shown only on a later line", "n;M\n0;1\n1450;2,5\n", {0, 1450}, {1, 2.5f}},
        {"comments, blank lines, a byte order mark",
         "\xEF\xBB\xBF# stanowisko 2\n\n  n ; M \n# po rozruchu\n0;1,5\n\n   \n1450;2\n",
         {0, 1450}, {1.5f, 2}},
        {"quoted names with units, other case", "\"N [obr/min]\";\"m (Nm)\"\n\"0\";\"1,5\"\n", {0}, {1.5f}},
        {"exponents and plus signs", "n;M\n+1e3;2,5E-1\n", {1000}, {0.25f}},
        {"thousands grouped by blanks (UTF-8 and Windows-1250 no-break spaces)",
         "n;M\n1 450;1\n1\xC2\xA0" "450;2\n1\xA0" "450,5;3\n", {1450, 1450, 1450.5f}, {1, 2, 3}},
        {"a missing value, a row of separators, a row with no value at all",
         "n;I1;M\n0;1;\n;;\n5;;\n10;2;3\n", {0, 10}, {nan, 3}},
        {"cells past the header and columns no chart uses",
         "uwagi;n;M\ntekst;0;1;U = ;380;V\n;1450;2\n", {0, 1450}, {1, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // In the missing-value case, "0;1;" is kept because I1 has a value, so M gets NaN there.
        // ";;" and "5;;" hold no value beyond the axis and are dropped, leaving n as {0, 10}.
        const MeasuredRead read = readBytes(c.bytes);
        ASSERT_TRUE(read.points) << read.problem.toStdString();
        EXPECT_EQ(read.points->fileName, QStringLiteral("pomiar.csv"));
        expectColumn(*read.points, QStringLiteral("n"), c.n);
        expectColumn(*read.points, QStringLiteral("M"), c.M);
    }
}

TEST(MeasuredPoints, ReadsTheProgramsOwnExports)
{
    // The spreadsheet export of a family: tabs, decimal commas, grouped
    // speeds, motor data past the header, an empty line after each curve.
    const QByteArray family = "n\tI1\tP1\tCosFi\tM\tP2\tEta\r\n"
                              "0\t12,5\t1\xA0" "200\t0,3\t25,5\t0\t0\r\n"
                              "1\xA0" "425\t4,1\t2\xA0" "500\t0,8\t10,25\t2\xA0" "100\t0,84\t\tU = \t380\tV\r\n"
                              "\r\n";
    const MeasuredRead velmora = readBytes(family, {{QStringLiteral("n")},
                                                    {QStringLiteral("M"), QStringLiteral("Eta"), QStringLiteral("CosFi")}});
    ASSERT_TRUE(velmora.points) << velmora.problem.toStdString();
    // names lists the axis first, then the value columns in the order the need gives them, not the
    // file's order (CosFi precedes M in the file). I1, P1 and P2 are not kept.
    EXPECT_EQ(velmora.points->names, (QStringList{"n", "M", "Eta", "CosFi"}));
    expectColumn(*velmora.points, QStringLiteral("n"), {0, 1425});
    expectColumn(*velmora.points, QStringLiteral("M"), {25.5f, 10.25f});
    expectColumn(*velmora.points, QStringLiteral("CosFi"), {0.3f, 0.8f});

    // The CSV conversion of a run: commas, shortest round-trip numbers.
    const QByteArray run = "t,ia,omega,u,Te,TL,if,Ea\n0,0,0,220,0,5,1,0\n0.001,12.5,0.25,220,3.75,5,1,1e-2\n";
    const MeasuredRead dravik = readBytes(run, {{QStringLiteral("t")}, {QStringLiteral("ia"), QStringLiteral("omega"),
                                                                         QStringLiteral("Ea")}});
    ASSERT_TRUE(dravik.points) << dravik.problem.toStdString();
    expectColumn(*dravik.points, QStringLiteral("t"), {0, 0.001f});
    expectColumn(*dravik.points, QStringLiteral("ia"), {0, 12.5f});
    expectColumn(*dravik.points, QStringLiteral("Ea"), {0, 0.01f});
    // A path in the torque-speed plane needs both of its quantities.
    const MeasuredRead path = readBytes(run, {{QStringLiteral("omega"), QStringLiteral("Te")}, {}});
    ASSERT_TRUE(path.points) << path.problem.toStdString();
    expectColumn(*path.points, QStringLiteral("Te"), {0, 3.75f});
}

TEST(MeasuredPoints, RefusesADamagedFileNamingWhatIsWrong)
{
    struct Case {
        const char *what;
        QByteArray bytes;
        QString message;
    };
    // Every message starts with a blank and counts rows as lines of the file, comments and blank
    // lines included. So "1;x" after a comment, a blank line and the header is row 4.
    const Case cases[] = {
        {"text for a number", "n;M\n0;1,5\nabc;2\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 3: „abc” w kolumnie n nie jest liczbą.")},
        {"lines counted with comments and blank ones", "# stanowisko\n\nn;M\n1;x\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 4: „x” w kolumnie M nie jest liczbą.")},
        {"a point after commas", "n;M\n0;1,5\n1;2.5\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 3: w liczbie „2.5” (kolumna M) jest kropka dziesiętna, "
                        "a wcześniejsze liczby pliku mają przecinek.")},
        {"a comma after points", "n\tM\n0\t1.5\n1\t2,5\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 3: w liczbie „2,5” (kolumna M) jest przecinek dziesiętny, "
                        "a wcześniejsze liczby pliku mają kropkę.")},
        {"both marks in one number", "n;M\n1.234,5;1\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: „1.234,5” w kolumnie n nie jest liczbą.")},
        {"a decimal comma in a comma-separated file spills into the next column", "n,M\n0,1,5\n1,x\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 3: „x” w kolumnie M nie jest liczbą.")},
        {"no value of the axis", "n;M\n;1\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: brak wartości w kolumnie n.")},
        {"infinity", "n;M\n0;inf\n", QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: „inf” w kolumnie M nie jest liczbą.")},
        {"not a number", "n;M\n0;nan\n", QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: „nan” w kolumnie M nie jest liczbą.")},
        {"beyond single precision", "n;M\n1e39;1\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: „1e39” w kolumnie n nie jest liczbą.")},
        {"numbers where the header belongs", "0;1,5\n1;2\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 1: zamiast nagłówka z nazwami kolumn "
                        "(n i co najmniej jednej z: M, I1) są liczby.")},
        {"a column named twice", "n;M;m\n0;1;2\n",
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 1: kolumna M występuje w nagłówku dwa razy.")},
        {"no column of the chart", "n;P1;P2\n0;1;2\n",
         QStringLiteral(" Plik pomiarów pomiar.csv nie ma kolumn, których potrzebuje ten wykres: "
                        "n i co najmniej jednej z: M, I1. Kolumny pliku: n, P1, P2.")},
        {"values without their axis", "t;M\n0;1\n",
         QStringLiteral(" Plik pomiarów pomiar.csv nie ma kolumn, których potrzebuje ten wykres: "
                        "n i co najmniej jednej z: M, I1. Kolumny pliku: t, M.")},
        {"only comments", "# nic\n\n",
         QStringLiteral(" Plik pomiarów pomiar.csv jest pusty: brak nagłówka z nazwami kolumn.")},
        {"a header alone", "n;M\n\n# koniec\n",
         QStringLiteral(" Plik pomiarów pomiar.csv nie ma pod nagłówkiem żadnego wiersza z liczbami.")},
        {"a binary file", "n;M\n" + QByteArray(3 << 20, '\x01'),
         QStringLiteral(" Plik pomiarów pomiar.csv, wiersz 2: wiersz jest dłuższy niż 1048576 bajtów; "
                        "to nie jest plik CSV z liczbami.")},
    };
    // The decimal mark is fixed by the first number that shows one: "1,5" on row 2 makes the point
    // in "2.5" on row 3 a fault. A number carrying both marks is not read as a number at all.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // In the comma-separated case, "0,1,5" splits into three cells and the third lies past the
        // header, so the first fault appears only at "x" on row 3.
        const MeasuredRead read = readBytes(c.bytes);
        EXPECT_FALSE(read.points);
        // The binary case is a single line of 3 << 20 bytes, three times the 1048576-byte limit
        // its message names, so it is refused at row 2.
        EXPECT_EQ(read.problem, c.message);
    }
    // For a need whose second list is empty, the message names its columns plainly, without "co
    // najmniej jednej z", followed by the file's own columns.
    const MeasuredRead path = readBytes("t,ia\n0,1\n", {{QStringLiteral("omega"), QStringLiteral("Te")}, {}});
    EXPECT_EQ(path.problem, QStringLiteral(" Plik pomiarów pomiar.csv nie ma kolumn, których potrzebuje ten wykres: "
                                           "omega, Te. Kolumny pliku: t, ia."));
}

TEST(MeasuredPoints, ReadsAFileByItsPathAndNamesItWithoutItsFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stanowisko.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("n;M\n0;1,5\n");
    file.close();
    const MeasuredRead read = readMeasuredPoints(path, kSpeedTorque);
    ASSERT_TRUE(read.points);
    // When read by path, the points are named after the file alone, without the temporary folder.
    EXPECT_EQ(read.points->fileName, QStringLiteral("stanowisko.csv"));

    const MeasuredRead missing = readMeasuredPoints(dir.filePath(QStringLiteral("brak.csv")), kSpeedTorque);
    EXPECT_FALSE(missing.points);
    // The problem for a missing file names that file, so the user can see which path failed.
    EXPECT_TRUE(missing.problem.contains(QStringLiteral("brak.csv"))) << missing.problem.toStdString();
    // A folder given as the path yields no points and a non-empty problem.
    const MeasuredRead folder = readMeasuredPoints(dir.path(), kSpeedTorque);
    EXPECT_FALSE(folder.points);
    EXPECT_FALSE(folder.problem.isEmpty());
}
