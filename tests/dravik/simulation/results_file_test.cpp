// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/plotting/plot_fixtures.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

using namespace plotfix;
using dravik::ResultsReader;
using dravik::ResultsWriter;

// Two headers and three samples go through the writer and come back through the reader unchanged,
// each record being eight floats of 4 bytes stored least significant byte first; the last field,
// the float just above 100, checks that values keep their exact bits.
TEST(ResultsFile, RoundTripKeepsEveryFieldLittleEndian)
{
    ResultsFolder folder;
    // Field 1 is 1.5k - 2 and field 2 is 10.25k, so each of the three samples differs from the
    // others.
    const auto data = series(3, 0.006006f, [](int k, float) {
        return Sample{0, 1.5f * k - 2, 10.25f * k, 220, -3.5f, 1e-7f, 1.25f, std::nextafter(100.0f, 200.0f)};
    });
    const QString path = folder.write("Run.ch", header1(1.1f, 2.2f, 40, 3.3f, 4.4f), header2(0.5f, 1, 220, 0, 0), data);

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Five records, two headers plus three samples, at 32 bytes each.
    ASSERT_EQ(bytes.size(), 5 * 32);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("00009a42"));  // 77.0f, least significant byte first

    ResultsReader reader(path);
    ASSERT_TRUE(reader.isOpen());
    // The file has no partial record, so the whole-record count and the last record number agree
    // at 5.
    EXPECT_EQ(reader.recordCount(), 5);
    EXPECT_EQ(reader.lastRecordNumber(), 5);
    EXPECT_EQ(reader.read(1).value(), header1(1.1f, 2.2f, 40, 3.3f, 4.4f));
    EXPECT_EQ(reader.read(2).value(), header2(0.5f, 1, 220, 0, 0));
    // Out of order on purpose: reading by record number, not as a stream.
    for (int r : {5, 3, 4})
        EXPECT_EQ(reader.read(r).value(), data[r - 3]) << r;
    // Record numbers start at 1, so 0 and one past the last record both give an empty result.
    EXPECT_FALSE(reader.read(0));
    EXPECT_FALSE(reader.read(6));
}

// While a writer is open, its records are kept away from the results name; a writer destroyed
// without commit, or one that discards, leaves no file at all, hidden ones included.
TEST(ResultsFile, UnfinishedRunIsNeverSeenUnderTheResultsName)
{
    ResultsFolder folder;
    const QString path = folder.path("Symulacja.ch");
    {
        ResultsWriter writer(path);
        writer.writeRecord(header1());
        writer.writeRecord(header2());
        EXPECT_EQ(writer.recordsWritten(), 2);
        // No visible .ch file exists yet, whatever name the records in progress are held under.
        EXPECT_TRUE(folder.dir().entryList({"*.ch"}, QDir::Files).isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
    // An uncommitted writer leaves nothing behind at all.
    EXPECT_TRUE(folder.dir().entryList(QDir::Files | QDir::Hidden).isEmpty());

    ResultsWriter discarded(path);
    discarded.writeRecord(header1());
    discarded.discard();
    // Once discarded, the writer's commit reports failure.
    EXPECT_FALSE(discarded.commit());
    EXPECT_TRUE(folder.dir().entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ResultsFile, SecondRunWithTheSameNameReplacesTheFirst)
{
    ResultsFolder folder;
    folder.write("A.ch", header1(), header2(), series(10, 0.1f, [](int, float) { return Sample{}; }));
    const QString path = folder.write("A.ch", header1(), header2(), series(2, 0.1f, [](int, float) {
        return Sample{0, 7, 0, 0, 0, 0, 0, 0};
    }));
    // Listing hidden files too shows that neither run left anything besides the one results file.
    EXPECT_EQ(folder.dir().entryList(QDir::Files | QDir::Hidden), QStringList{"A.ch"});
    ResultsReader reader(path);
    // Two headers plus the second run's two samples; record 4 is the last sample, whose field 1 is
    // 7, not the first run's zero.
    EXPECT_EQ(reader.recordCount(), 4);
    EXPECT_EQ(reader.read(4).value()[1], 7.0f);
}

TEST(ResultsFile, WriterInAMissingFolderReportsTheFailure)
{
    ResultsFolder folder;
    // The parent folder does not exist, so the writer never opens: writes are not counted, commit
    // fails and an error text is set.
    ResultsWriter writer(folder.path("no-such-folder/Run.ch"));
    EXPECT_FALSE(writer.isOpen());
    writer.writeRecord(header1());
    EXPECT_EQ(writer.recordsWritten(), 0);
    EXPECT_FALSE(writer.commit());
    EXPECT_FALSE(writer.errorString().isEmpty());
}

TEST(ResultsFile, RecordCountsOfCutFiles)
{
    struct Case {
        int bytes;
        int count;  // whole records
        // For example, 112 bytes is 3.5 records, giving count 3 and last 4; 80 bytes is 2.5,
        // giving count 2 and last 2.
        int last;   // N of the charts: length / 32 rounded half to even
    } cases[] = {
        {0, 0, 0}, {15, 0, 0}, {16, 0, 0}, {17, 0, 1}, {64 + 15, 2, 2},
        {64 + 16, 2, 2}, {96 + 16, 3, 4}, {64 + 17, 2, 3}, {96, 3, 3},
    };
    ResultsFolder folder;
    for (const Case &c : cases) {
        QByteArray bytes(c.bytes, '\0');
        const QString path = folder.writeBytes(QStringLiteral("cut%1.ch").arg(c.bytes), bytes);
        ResultsReader reader(path);
        EXPECT_EQ(reader.recordCount(), c.count) << c.bytes;
        EXPECT_EQ(reader.lastRecordNumber(), c.last) << c.bytes;
        // The partial record is not readable; the whole ones are.
        EXPECT_FALSE(reader.read(c.count + 1)) << c.bytes;
        if (c.count > 0) {
            EXPECT_TRUE(reader.read(c.count)) << c.bytes;
        }
    }
    // A file that is absent gives a closed reader with no last record and nothing to read.
    ResultsReader missing(folder.path("missing.ch"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.lastRecordNumber(), 0);
    EXPECT_FALSE(missing.read(1));
}

// Records come from the file in blocks: reads across block edges, backwards
// and after a jump must still return each record's own values, and a file
// cut short while it is read must lose only the records past the cut.
TEST(ResultsFile, BlockReadsReturnEveryRecordAndReportAFileCutWhileRead)
{
    constexpr int count = 5000;
    QByteArray bytes(count * 32, '\0');
    for (int r = 1; r <= count; ++r)
        for (int f = 0; f < 8; ++f)
            qToLittleEndian<float>(float(r) + 0.125f * float(f), bytes.data() + (r - 1) * 32 + 4 * f);
    ResultsFolder folder;
    const QString path = folder.writeBytes(QStringLiteral("long.ch"), bytes);
    const auto expected = [](int r) {
        dravik::ResultsRecord rec;
        for (int f = 0; f < 8; ++f)
            rec[size_t(f)] = float(r) + 0.125f * float(f);
        return rec;
    };

    ResultsReader reader(path);
    ASSERT_TRUE(reader.isOpen());
    for (int r = 1; r <= count; ++r)
        ASSERT_EQ(reader.read(r).value(), expected(r)) << r;
    // Reads jump backwards, forwards and to numbers on either side of multiples of 2048.
    for (int r : {count, 1, 2049, 2048, 4097, 3, count - 1, 2})
        EXPECT_EQ(reader.read(r).value(), expected(r)) << r;
    EXPECT_FALSE(reader.read(count + 1));
    EXPECT_TRUE(reader.readProblem().isEmpty());

    // Cut to 4500 records behind the open reader's back, half-way through.
    ASSERT_EQ(reader.read(2000).value(), expected(2000));
    // Truncates the file to 4500 records while the reader stays open.
    ASSERT_TRUE(QFile::resize(path, 4500 * 32));
    // Every record before the cut is still returned and no problem is reported.
    for (int r = 2000; r <= 4500; ++r)
        ASSERT_EQ(reader.read(r).value(), expected(r)) << r;
    EXPECT_TRUE(reader.readProblem().isEmpty());
    EXPECT_FALSE(reader.read(4501));
    // Reading a record past the cut fails and fills readProblem with the shortened-file message.
    EXPECT_FALSE(reader.read(count));
    EXPECT_EQ(reader.readProblem(),
              QStringLiteral(" Nie można odczytać pliku %1: plik skrócił się w trakcie odczytu.").arg(path));
    // Records before the cut stay readable after the problem is reported.
    EXPECT_EQ(reader.read(4499).value(), expected(4499));
}
