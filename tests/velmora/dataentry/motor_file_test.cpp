// SPDX-License-Identifier: GPL-3.0-or-later
// The .ch1 motor data file.
#include "velmora/velmora_fixture.h"

#include "velmora/dataentry/motor_file.h"

#include "common/text/windows1250.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>

using namespace velmora;
using namespace velmora::coretest;
using common::messages::Message;
using common::messages::MessageKind;

namespace {

// Reads the four bytes at offset as a little-endian word and copies its bits into a float with
// memcpy, so the check works on any host byte order without breaking aliasing rules.
float floatAt(const QByteArray &bytes, int offset)
{
    const quint32 raw = qFromLittleEndian<quint32>(bytes.constData() + offset);
    float value;
    std::memcpy(&value, &raw, sizeof value);
    return value;
}

// Creates or truncates the file at path and writes the bytes. It returns them unchanged, or an
// empty array when the file cannot be opened for writing.
QByteArray writeAndRead(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    file.close();
    return bytes;
}

} // namespace

// The record is 340 bytes: a 40-byte head and 300 bytes of notes. The head holds a 2-byte mark
// (0x2c 0x00), two floats at 2 and 6, a 16-bit pole count at 10, and seven floats from 12 to 36.
// That adds up as 2 + 8 + 2 + 28 = 40, so the notes start at offset 40.
TEST(MotorFile, ExampleMotorRecordLayout)
{
    const MotorRecord record = motorRecordFromFields(exampleMotorFields(polish()), polish());
    const QByteArray bytes = encodeMotorRecord(record);
    ASSERT_EQ(bytes.size(), 340);
    EXPECT_EQ(bytes.left(2), QByteArray::fromHex("2c00"));
    EXPECT_EQ(floatAt(bytes, 2), 380.0f);
    EXPECT_EQ(floatAt(bytes, 6), 50.0f);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 10), 2);
    EXPECT_EQ(floatAt(bytes, 12), 2.3f);
    EXPECT_EQ(floatAt(bytes, 16), 27.42f);  // millihenries, as typed
    EXPECT_EQ(floatAt(bytes, 20), 5.45f);
    // For the example fields the float at 24 carries the same value as the one at 16.
    EXPECT_EQ(floatAt(bytes, 24), 27.42f);
    EXPECT_EQ(floatAt(bytes, 28), 1000.0f);
    EXPECT_EQ(floatAt(bytes, 32), 300.0f);
    EXPECT_EQ(floatAt(bytes, 36), 0.0f);
    EXPECT_TRUE(bytes.mid(40).startsWith("Typ SZUe54b"));
    // "jałowego" in Windows-1250, then blanks up to the end of the record.
    EXPECT_TRUE(bytes.contains(QByteArray("ja\xb3owego")));
    // Each Windows-1250 character takes one byte, so the encoded notes' size is where the blank
    // padding starts. The padding runs to the 300th notes byte.
    const QByteArray notes = common::text::toWindows1250(record.notes);
    EXPECT_EQ(bytes.mid(40 + notes.size()), QByteArray(300 - notes.size(), ' '));
}

// The locale's decimal point is a dot, so "2.5" parses as two and a half. Half-to-even rounding
// turns 2.5 into 2 and 3.5 into 4, not 3 and 4.
TEST(MotorFile, PolesAreRoundedHalfToEvenWhenSaved)
{
    MotorFieldTexts t = exampleMotorFields(cLocale());
    t.p = QStringLiteral("2.5");
    EXPECT_EQ(motorRecordFromFields(t, cLocale()).p, 2);
    t.p = QStringLiteral("3.5");
    EXPECT_EQ(motorRecordFromFields(t, cLocale()).p, 4);
}

// Notes of 310 characters keep only their first 300 bytes, and the record stays exactly 340 bytes
// long.
TEST(MotorFile, LongNotesAreCutAt300)
{
    MotorRecord record;
    record.notes = QString(310, QLatin1Char('x'));
    const QByteArray bytes = encodeMotorRecord(record);
    ASSERT_EQ(bytes.size(), 340);
    EXPECT_EQ(bytes.mid(40), QByteArray(300, 'x'));
}

TEST(MotorFile, NoteLineBreaksAreStoredAsCrLf)
{
    // The notes box hands over bare line feeds; a stored CR LF stays as it is.
    for (const QString &notes : {QStringLiteral("Linia 1\nLinia 2"), QStringLiteral("Linia 1\r\nLinia 2")}) {
        MotorRecord record;
        record.notes = notes;
        const QByteArray bytes = encodeMotorRecord(record);
        ASSERT_EQ(bytes.size(), 340);
        // "Linia 1" (7) + CR LF (2) + "Linia 2" (7) makes 16 bytes either way. The bare LF is
        // widened and the existing pair is not doubled.
        EXPECT_EQ(bytes.mid(40, 16), QByteArray("Linia 1\r\nLinia 2"));
        // The notes occupy bytes 40 to 55, so blanks fill the remaining 340 − 56 = 284 bytes.
        EXPECT_EQ(bytes.mid(56), QByteArray(284, ' '));
    }
}

// What the notes box lets through is exactly what the record holds whole.
TEST(MotorFile, NotesThatFitAreStoredWhole)
{
    // Each 'ż' is one byte in Windows-1250, so the lengths below count bytes directly. The second
    // case is 99 + 2 + 99 + 2 + 90 + 2 = 294, which leaves 6 of the 20 typed 'a'. In the fourth
    // case 299 'x' leave one byte, and a line break needs two, so it is dropped together with the
    // 'A' after it.
    const QString line(99, u'ż');
    const struct {
        QString typed;
        QString kept;
    } cases[] = {
        {QString(310, u'x'), QString(300, u'x')},
        // Three line breaks take six bytes: 294 characters of text fit.
        {line + u'\n' + line + u'\n' + line.left(90) + u'\n' + QString(20, u'a'),
         line + u'\n' + line + u'\n' + line.left(90) + u'\n' + QString(6, u'a')},
        // Stored CR LF pairs count the same; 3 × 98 + 4 bytes fit whole.
        {line.left(98) + QStringLiteral("\r\n") + line.left(98) + QStringLiteral("\r\n") + line.left(98),
         line.left(98) + QStringLiteral("\r\n") + line.left(98) + QStringLiteral("\r\n") + line.left(98)},
        // A line break that would need the last byte alone is left out, not halved.
        {QString(299, u'x') + QStringLiteral("\nA"), QString(299, u'x')},
        {QStringLiteral("krótko\n"), QStringLiteral("krótko\n")},
    };
    // For each case the kept text must equal the expected text and fit the notes field by stored
    // length. Encoding then decoding it must give the same text, with CR LF line breaks and blank
    // padding to the full field.
    for (const auto &c : cases) {
        const QString kept = notesThatFit(c.typed);
        EXPECT_EQ(kept, c.kept) << c.typed.size();
        EXPECT_LE(storedNotesLength(kept), kMotorNotesSize);
        MotorRecord record;
        record.notes = kept;
        const std::optional<MotorRecord> back = decodeMotorRecord(encodeMotorRecord(record));
        ASSERT_TRUE(back.has_value());
        QString withCrLf = kept;
        // All CR LF pairs are first folded to LF and then every LF becomes CR LF. Stored pairs are
        // therefore not turned into CR CR LF.
        withCrLf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
        // Every character here is one byte, so the character count of withCrLf is also its byte
        // count. The padding is kMotorNotesSize minus it.
        EXPECT_EQ(back->notes, withCrLf + QString(kMotorNotesSize - withCrLf.size(), u' ')) << c.typed.size();
    }
    // a (1) + LF stored as CR LF (2) + b (1) + CR LF (2) + c (1) = 7 bytes.
    EXPECT_EQ(storedNotesLength(QStringLiteral("a\nb\r\nc")), 7);
}

TEST(MotorFile, SaveAndLoadRoundTripByteForByte)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("silnik.ch1"));
    MotorFieldTexts fields = exampleMotorFields(polish());
    fields.Rfe = QStringLiteral("0");  // saving accepts it; "OK" will not
    fields.Uwagi = QStringLiteral("Łódź: żółć  ");
    // A falsy result means no fault was found under the Saving check, so Rfe = 0 gets through.
    ASSERT_FALSE(validateMotorFields(fields, polish(), MotorCheck::Saving));
    const QByteArray saved = encodeMotorRecord(motorRecordFromFields(fields, polish()));
    ASSERT_TRUE(saveMotorFile(path, motorRecordFromFields(fields, polish())).ok);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file on disk must be exactly the encoded record, with nothing added before or after it.
    EXPECT_EQ(file.readAll(), saved);
    file.close();

    const auto loaded = loadMotorFile(path);
    ASSERT_TRUE(std::holds_alternative<MotorRecord>(loaded));
    const MotorRecord &record = std::get<MotorRecord>(loaded);
    EXPECT_EQ(encodeMotorRecord(record), saved);
    EXPECT_EQ(record.notes.size(), 300);  // the record holds the padding
    EXPECT_TRUE(record.notes.startsWith(QStringLiteral("Łódź: żółć  ")));

    // The loaded fields read back to the same numbers, and "OK" refuses the
    // Rfe. The notes come without the blanks that pad them (the typed ones
    // at their end go with them), so the box has room for more.
    const MotorFieldTexts shown = motorFieldsFromRecord(record, polish());
    // The number shows with the Polish decimal comma, and the millihenry value comes back as
    // typed.
    EXPECT_EQ(shown.L1, QStringLiteral("27,42"));
    EXPECT_EQ(shown.Uwagi, QStringLiteral("Łódź: żółć"));
    // Re-encoding the shown fields restores the trimmed blanks as padding, so the bytes match the
    // saved file exactly.
    EXPECT_EQ(encodeMotorRecord(motorRecordFromFields(shown, polish())), saved);
    // The Running check treats the range as open, (0 ; 5000), so Rfe = 0 is refused here.
    const auto fault = validateMotorFields(shown, polish(), MotorCheck::Running);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, QStringLiteral(" Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)"));
}

TEST(MotorFile, ForeignShortEmptyOrMissingFilesAreFormatFaults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = encodeMotorRecord(motorRecordFromFields(exampleMotorFields(cLocale()), cLocale()));
    QByteArray foreign = good;
    // The first mark byte changes from 0x2c (44) to 45. The loader reads this as another file kind
    // even though the length is right.
    foreign[0] = 45;
    const std::pair<const char *, QByteArray> files[] = {
        {"empty.ch1", QByteArray()},
        {"short.ch1", good.left(339)},
        {"foreign.ch1", foreign},
        {"mark-only.ch1", QByteArray::fromHex("2c00")},
    };
    for (const auto &[name, bytes] : files) {
        const QString path = dir.filePath(QLatin1String(name));
        writeAndRead(path, bytes);
        const auto loaded = loadMotorFile(path);
        ASSERT_TRUE(std::holds_alternative<Message>(loaded)) << name;
        const Message &fault = std::get<Message>(loaded);
        // Every bad file gets the same text, title and Error kind, whatever the cause.
        EXPECT_EQ(fault.text, QStringLiteral(" Niewłaściwy format pliku!"));
        EXPECT_EQ(fault.title, QStringLiteral(" Błąd pliku."));
        EXPECT_EQ(fault.kind, MessageKind::Error);
    }
    const QString missing = dir.filePath(QStringLiteral("missing.ch1"));
    EXPECT_TRUE(std::holds_alternative<Message>(loadMotorFile(missing)));
    EXPECT_FALSE(QFile::exists(missing));  // looking never creates the file

    // A longer file is read by its first 340 bytes.
    const QString longer = dir.filePath(QStringLiteral("longer.ch1"));
    writeAndRead(longer, good + QByteArray("trailing garbage"));
    const auto loaded = loadMotorFile(longer);
    ASSERT_TRUE(std::holds_alternative<MotorRecord>(loaded));
    // The bytes after the first 340 are ignored, and the decoded record re-encodes to the good
    // bytes.
    EXPECT_EQ(encodeMotorRecord(std::get<MotorRecord>(loaded)), good);
}

TEST(MotorFile, FailedSaveIsReportedAndLeavesTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The path has folders that do not exist, so the file cannot be opened for writing.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/silnik.ch1"));
    const auto result = saveMotorFile(path, MotorRecord{});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    // A failed save must not create the file or a partial copy of it.
    EXPECT_FALSE(QFile::exists(path));
}

// Each case has notes text and the start of the expected fault text, or nullptr when every
// character has a Windows-1250 byte. The third case names φ only once, though it is typed twice.
// The last case names the character outside the basic plane as a whole, not as its two UTF-16
// halves.
TEST(MotorFile, NotesTheFileCannotHoldAreNamedBeforeSaving)
{
    const struct {
        const char *notes;
        const char *named;  // nullptr: the notes fit
    } cases[] = {
        {"Łódź, żółć, ąęś; 50 Hz – 2 × 3 „pomiar” €", nullptr},
        {"kąt φ = 30°", " Znaku φ w uwagach"},
        {"φ, ω i znowu φ", " Znaków φ, ω w uwagach"},
        {"silnik \xF0\x9F\x94\xA7", " Znaku \xF0\x9F\x94\xA7 w uwagach"},  // beyond the basic plane, whole
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.notes);
        // The literals are UTF-8 byte strings, so they are decoded before the check.
        const std::optional<Message> fault = notesCharacterFault(QString::fromUtf8(c.notes));
        ASSERT_EQ(fault.has_value(), c.named != nullptr);
        if (!fault)
            continue;
        EXPECT_TRUE(fault->text.startsWith(QString::fromUtf8(c.named))) << fault->text.toStdString();
        EXPECT_TRUE(fault->text.contains(QStringLiteral("Windows-1250")));
        EXPECT_EQ(fault->kind, MessageKind::Error);
        // The fault points at page 1 and at the TxtUwagi field, the notes box.
        EXPECT_EQ(fault->page, 1);
        EXPECT_EQ(fault->field, QStringLiteral("TxtUwagi"));
    }
}
