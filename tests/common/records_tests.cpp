/*
 * Tests the binary record layer and its file helpers. A RecordWriter builds a little-endian byte
 * buffer, writeFileAtomically stores it, readHead or readAll load it back with a status, and
 * RecordReader decodes the fields in the order they were written. Other tests check how head reads
 * report missing, short and unreadable files, that a failed write keeps the earlier file, and
 * which paths and patterns FileExists accepts.
 */
#include "common/records/files.h"
#include "common/records/record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace common::records;

namespace {

TEST(Records, WrittenRecordReadsBackByteForByte)
{
    RecordWriter writer;
    writer.putInt16(44);
    writer.putFloat(380.0f);
    writer.putDouble(0.001);
    writer.putText(QStringLiteral("Łódź"), 8);
    writer.putInt16(-1);
    // Each int16 takes 2 bytes, the float 4, the double 8 and the text its fixed width of 8, so 24
    // in all.
    ASSERT_EQ(writer.size(), 2 + 4 + 8 + 8 + 2);
    // Little-endian: 44 is 2C 00; -1 is FF FF; text padded with blanks.
    const QByteArray &bytes = writer.bytes();
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("2c00"));
    // The float follows the 2-byte int16 at offset 2, with its least significant byte first.
    EXPECT_EQ(bytes.mid(2, 4), QByteArray::fromHex("0000be43"));
    // The text starts at offset 14 = 2 + 4 + 8; its characters fill 4 bytes and blanks pad the
    // rest to 8.
    EXPECT_EQ(bytes.mid(14, 8), QByteArray("\xa3\xf3" "d\x9f    ", 8));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.bin"));
    ASSERT_TRUE(writeFileAtomically(path, bytes).ok);
    const ReadResult read = readHead(path, bytes.size());
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes, bytes);

    // The reader keeps its own position, so fields must be read back in the order they were
    // written.
    RecordReader reader(read.bytes);
    EXPECT_EQ(reader.int16(), 44);
    EXPECT_EQ(reader.float32(), 380.0f);
    EXPECT_EQ(reader.float64(), 0.001);
    // The padding blanks come back as part of the text.
    EXPECT_EQ(reader.text(8), QStringLiteral("Łódź    "));
    EXPECT_EQ(reader.int16(), -1);
    EXPECT_TRUE(reader.ok());
    // A read beyond the buffer returns zero and turns ok false.
    EXPECT_EQ(reader.float32(), 0.0f);  // past the end
    EXPECT_FALSE(reader.ok());
}

TEST(Records, HeadReadsDistinguishMissingShortAndUnreadable)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath(QStringLiteral("short.ch1"));
    ASSERT_TRUE(writeFileAtomically(shortFile, QByteArray("abc")).ok);

    // Asking for more bytes than the file's 3 gives TooShort, while asking for exactly 3 gives Ok.
    EXPECT_EQ(readHead(shortFile, 340).status, ReadStatus::TooShort);
    EXPECT_EQ(readHead(shortFile, 3).status, ReadStatus::Ok);
    EXPECT_EQ(readHead(dir.filePath(QStringLiteral("none.ch1")), 4).status, ReadStatus::Missing);
    // A folder exists but cannot be read as a file, so it is Unreadable rather than Missing.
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
    // The message begins with a leading space before its fixed wording.
    EXPECT_TRUE(writeFailureMessage(QStringLiteral("x.ch1"), missingFolder).startsWith(QStringLiteral(" Nie można zapisać")));
    // Writing over a folder fails too, and the old file beside it is untouched.
    EXPECT_FALSE(writeFileAtomically(dir.path(), "x").ok);
    // The earlier content survives both failed writes.
    EXPECT_EQ(readAll(path).bytes, QByteArray("old"));
}

TEST(Files, FileExistsSeesOrdinaryFilesOnly)
{
    QTemporaryDir dir;
    // On failure, the assertion inside the lambda ends only the lambda, not the test.
    auto touch = [&](const QString &name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    QDir(dir.path()).mkdir(QStringLiteral("sub.ch"));
    touch(QStringLiteral(".hidden.ch"));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral(".hidden.ch"))));
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("*.ch"))));   // a folder and a hidden file only
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("sub.ch"))));
    EXPECT_FALSE(FileExists(QString()));
    touch(QStringLiteral("run.ch"));
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("run.ch"))));
    // Wildcards in the name are matched against the folder's entries.
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("*.*"))));
    EXPECT_TRUE(FileExists(dir.filePath(QStringLiteral("r?n.ch"))));
    // Matching is case-sensitive here, so RUN.ch does not find run.ch.
    EXPECT_FALSE(FileExists(dir.filePath(QStringLiteral("RUN.ch"))));
}

} // namespace
