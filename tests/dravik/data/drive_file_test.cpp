// SPDX-License-Identifier: GPL-3.0-or-later
// The .ch2 drive data file: layout, round trip and refused files.
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_presets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

using namespace dravik;

namespace {

// Locale handed to exampleDriveData when the tests build the example record.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);

// ASSERT_* in a void helper returns only from the helper; the calling test records the failure and
// goes on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Every stored field with a value of its own, so a field written at the
// wrong place or with the wrong width shows.
DriveData distinctRecord()
{
    DriveData d;
    // f yields 2.25, 3.25, 4.25 and so on, every one exact in single precision, so each stored
    // float can be compared with EXPECT_EQ.
    float next = 1.25f;
    const auto f = [&next]() { return next += 1.0f; };
    for (float *field : {&d.Pn, &d.Uan, &d.Ian, &d.Pfn, &d.Ufn, &d.Ra, &d.Laa, &d.nn, &d.Jn, &d.A, &d.Ian0, &d.nn0,
                         &d.U1, &d.U2, &d.T, &d.IaLimit, &d.Rd1, &d.Rd2, &d.Rd3, &d.Rd4, &d.td1, &d.td2, &d.td3,
                         &d.td4, &d.LoadA, &d.LoadB, &d.LoadX, &d.LoadC, &d.LoadF, &d.Rh1, &d.Rh2, &d.Rh3, &d.th1,
                         &d.th2, &d.th3, &d.th, &d.UfStep, &d.TfStep, &d.RectAmplitude, &d.RectFrequency})
        *field = f();
    // Selectors within the accepted range (1 to 3 and up to 6) that differ from the start-up ones.
    d.ImaxIndex = 6;
    d.IminIndex = 1;
    d.Toff = 0.3; // narrowed to single in the file
    // More digits than a float holds, so it survives only if Eps is stored as a double.
    d.Eps = 0.0123456789012345;
    // Codes the windows can set, none of them the start-up value.
    d.LoadMode = LoadModes::Rectangular;
    d.SupplyMode = SupplyModes::CurrentLimit;
    d.ExcitationMode = ExcitationModes::SwitchOn;
    for (qint16 *flag : {&d.BrakingOn, &d.LoadPowerOn, &d.Rd2On, &d.Rd4On, &d.Rh1On, &d.Rh3On})
        *flag = kYes;
    d.LoadConstOn = kNo;
    return d;
}

// The coded (int16) fields of the record.
const struct IntField {
    // Byte offset of the little-endian int16 in the record.
    int offset;
    qint16 DriveData::*field;
} kIntFields[] = {
    {138, &DriveData::BrakingOn}, {140, &DriveData::LoadMode}, {142, &DriveData::LoadConstOn},
    {144, &DriveData::LoadPowerOn}, {146, &DriveData::LoadSineOn}, {148, &DriveData::Rd1On},
    {150, &DriveData::Rd2On},     {152, &DriveData::Rd3On},    {154, &DriveData::Rd4On},
    {156, &DriveData::Rh1On},     {158, &DriveData::Rh2On},    {160, &DriveData::Rh3On},
    {190, &DriveData::SupplyMode}, {192, &DriveData::ExcitationMode},
};

} // namespace

TEST(DriveFile, FieldsSitAtTheirOffsets)
{
    const DriveData d = distinctRecord();
    const QByteArray bytes = encodeDriveData(d);
    // Every record has the same fixed size, whatever the values.
    ASSERT_EQ(bytes.size(), kDriveFileBytes);
    // The file is little-endian on every host, so values are read at byte offsets and never by
    // casting the buffer.
    const auto int16At = [&](int at) { return qFromLittleEndian<qint16>(bytes.constData() + at); };
    const auto floatAt = [&](int at) { return qFromLittleEndian<float>(bytes.constData() + at); };

    // The first two bytes hold the mark 122 that identifies a drive data file.
    EXPECT_EQ(int16At(0), 122);
    // Eps is a double at bytes 54 to 61; Toff sits just before it as a float at 50 to 53, so nn0
    // ends at 49 and U1 starts at 62.
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData() + 54), d.Eps);
    EXPECT_EQ(floatAt(50), 0.3f);

    // The whole layout, field by field.
    const struct {
        int offset;
        float DriveData::*field;
    } floats[] = {
        {2, &DriveData::Pn},       {6, &DriveData::Uan},     {10, &DriveData::Ian},    {14, &DriveData::Pfn},
        {18, &DriveData::Ufn},     {22, &DriveData::Ra},     {26, &DriveData::Laa},    {30, &DriveData::nn},
        {34, &DriveData::Jn},      {38, &DriveData::A},      {42, &DriveData::Ian0},   {46, &DriveData::nn0},
        {62, &DriveData::U1},      {66, &DriveData::U2},     {70, &DriveData::T},      {74, &DriveData::IaLimit},
        {78, &DriveData::Rd1},     {82, &DriveData::Rd2},    {86, &DriveData::Rd3},    {90, &DriveData::Rd4},
        {94, &DriveData::td1},     {98, &DriveData::td2},    {102, &DriveData::td3},   {106, &DriveData::td4},
        {110, &DriveData::LoadA},  {114, &DriveData::LoadB}, {118, &DriveData::LoadX}, {122, &DriveData::LoadC},
        {126, &DriveData::LoadF},  {130, &DriveData::ImaxIndex}, {134, &DriveData::IminIndex},
        {162, &DriveData::Rh1},    {166, &DriveData::Rh2},   {170, &DriveData::Rh3},   {174, &DriveData::th1},
        {178, &DriveData::th2},    {182, &DriveData::th3},   {186, &DriveData::th},    {194, &DriveData::UfStep},
        {198, &DriveData::TfStep}, {202, &DriveData::RectAmplitude}, {206, &DriveData::RectFrequency},
    };
    DriveData back;
    ASSERT_TRUE(decodeDriveData(bytes, back));
    for (const auto &c : floats) {
        // Each float is checked twice, once in the bytes and once after decoding, so an offset
        // mistake in either the writer or the reader shows.
        EXPECT_EQ(floatAt(c.offset), d.*c.field) << "offset " << c.offset;
        EXPECT_EQ(back.*c.field, d.*c.field) << "offset " << c.offset;
    }

    // The coded fields: written where they belong, each with a value of its
    // own; read back one at a time, as only the known codes read.
    DriveData codes;
    // Codes 1 to 14, one per coded field, show where each one is written; most of them are not
    // valid codes, which is why decoding is tested one field at a time below.
    qint16 code = 1;
    for (const IntField &c : kIntFields)
        codes.*c.field = code++;
    const QByteArray codeBytes = encodeDriveData(codes);
    const DriveData base; // start-up codes: flags 0 or -1, modes 1
    for (const IntField &c : kIntFields) {
        EXPECT_EQ(qFromLittleEndian<qint16>(codeBytes.constData() + c.offset), codes.*c.field) << "offset " << c.offset;
        QByteArray one = encodeDriveData(base);
        // Flips a flag between kNo and kYes and turns a mode of 1 into 2, so each patched record
        // still holds a known code.
        const qint16 other = base.*c.field == kNo ? kYes : base.*c.field == kYes ? kNo : qint16(2);
        // Only this field changes in an otherwise valid start-up record.
        qToLittleEndian(other, one.data() + c.offset);
        DriveData read;
        ASSERT_TRUE(decodeDriveData(one, read)) << "offset " << c.offset;
        EXPECT_EQ(read.*c.field, other) << "offset " << c.offset;
        // Encoding again gives exactly the patched bytes, so decoding changed no other field.
        EXPECT_EQ(encodeDriveData(read), one) << "offset " << c.offset;
    }
}

// A value no window can set (a mode, a check box, a design selector) makes
// the file a foreign one: refused as a whole, the data left as they were.
TEST(DriveFile, UnknownCodesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = encodeDriveData(exampleDriveData(dir.path(), kPolish));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int offset;
        bool isFloat;
        float value;
    };
    // Each case gives an offset, whether it is patched as a float or as an int16, and the value
    // written there; from the last block, modes 1 to 3, load modes 1 to 2, IminIndex 1 to 3 and
    // ImaxIndex up to 6 are accepted, and fractions and NaN are not.
    std::vector<Case> cases = {
        {190, false, 0},   {190, false, 4},   {190, false, 9}, {190, false, -1}, // SupplyMode
        {192, false, 0},   {192, false, 4},   {192, false, -1},                  // ExcitationMode
        {140, false, 0},   {140, false, 3},   {140, false, -1},                  // LoadMode
        {134, true, 0},    {134, true, 4},    {134, true, 1.5f}, {134, true, nan}, // IminIndex
        {130, true, 0},    {130, true, 7},    {130, true, 2.5f}, {130, true, -4},  // ImaxIndex
    };
    // Every flag below offset 190 apart from LoadMode at 140 also gets four values outside -1 and
    // 0.
    for (const IntField &c : kIntFields)
        if (c.offset != 140 && c.offset < 190) // the flags: only -1 and 0
            for (const float value : {1.0f, 2.0f, -2.0f, 32767.0f})
                cases.push_back({c.offset, false, value});

    const QString path = dir.filePath(QStringLiteral("kody.ch2"));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " value " << c.value);
        QByteArray bytes = good;
        if (c.isFloat)
            qToLittleEndian(c.value, bytes.data() + c.offset);
        else
            qToLittleEndian(qint16(c.value), bytes.data() + c.offset);
        writeBytes(path, bytes);
        DriveData d;
        // Loaded into a record at start-up values, so any partial change shows when it is encoded
        // again.
        d.resetToStartupDefaults(dir.path());
        const QByteArray before = encodeDriveData(d);
        EXPECT_FALSE(loadDriveDataFile(path, d));
        EXPECT_EQ(encodeDriveData(d), before);
        // A refused file never marks the data as entered.
        EXPECT_EQ(d.DataEntered, kNo);
    }

    // The last code of each kind is still known.
    QByteArray last = good;
    // The highest accepted value of each kind: supply 3, excitation 3, load 2, IminIndex 3,
    // ImaxIndex 6.
    qToLittleEndian(qint16(3), last.data() + 190);
    qToLittleEndian(qint16(3), last.data() + 192);
    qToLittleEndian(qint16(2), last.data() + 140);
    qToLittleEndian(3.0f, last.data() + 134);
    qToLittleEndian(6.0f, last.data() + 130);
    DriveData d;
    ASSERT_TRUE(decodeDriveData(last, d));
    EXPECT_EQ(encodeDriveData(d), last);
}

TEST(DriveFile, SaveThenOpenRestoresEveryStoredField)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("naped.ch2"));
    // A longer file of the same name is replaced, not overwritten in part.
    writeBytes(path, QByteArray(1000, 'x'));

    DriveData saved = exampleDriveData(dir.path(), kPolish);
    saved.IminIndex = 1; // the design selectors travel with the file
    ASSERT_TRUE(saveDriveDataFile(path, saved).ok);
    // Exactly kDriveFileBytes, so the old 1000-byte file was truncated and left no tail.
    EXPECT_EQ(QFile(path).size(), kDriveFileBytes);

    DriveData loaded;
    // The work folder is set to another path first, to show that loading leaves it as it was.
    loaded.resetToStartupDefaults(QStringLiteral("/elsewhere"));
    ASSERT_TRUE(loadDriveDataFile(path, loaded));
    EXPECT_EQ(encodeDriveData(loaded), encodeDriveData(saved));
    EXPECT_EQ(loaded.Toff, 6.0);
    // Exact equality holds because Eps is stored as a double and 6.0 is exact as a float.
    EXPECT_EQ(loaded.Eps, 0.001);
    EXPECT_EQ(loaded.IminIndex, 1.0f);
    EXPECT_EQ(loaded.Rd1, 0.67141f);
    // Only a successful load marks the data as entered.
    EXPECT_EQ(loaded.DataEntered, kYes);
    // What the file does not hold stays as it was.
    DriveData fresh;
    fresh.resetToStartupDefaults(QStringLiteral("/elsewhere"));
    EXPECT_EQ(loaded.WorkFolder, fresh.WorkFolder);
    EXPECT_TRUE(loaded.ResultsName.isEmpty());
    // Ifn is derived and not stored, so loading leaves it at 0.
    EXPECT_EQ(loaded.Ifn, 0.0f);

    // Distinct values survive too, Toff through its single-precision form.
    const DriveData distinct = distinctRecord();
    DriveData back;
    ASSERT_TRUE(decodeDriveData(encodeDriveData(distinct), back));
    EXPECT_EQ(encodeDriveData(back), encodeDriveData(distinct));
    // Toff comes back as the float nearest 0.3 widened to double, not as 0.3 itself.
    EXPECT_EQ(back.Toff, double(0.3f));
    EXPECT_EQ(back.Eps, distinct.Eps);
}

TEST(DriveFile, NonFiniteValuesDoNotBreakTheRecord)
{
    DriveData d;
    // 1e300 is too large for a float, so narrowing it into the file gives infinity.
    d.Toff = 1e300;
    d.Eps = std::nan("");
    d.Pn = -std::numeric_limits<float>::infinity();
    DriveData back;
    ASSERT_TRUE(decodeDriveData(encodeDriveData(d), back));
    EXPECT_TRUE(std::isinf(back.Toff));
    EXPECT_TRUE(std::isnan(back.Eps));
    // Negative infinity fits in a float and comes back exactly.
    EXPECT_EQ(back.Pn, d.Pn);
}

TEST(DriveFile, ForeignShortAndMissingFilesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = encodeDriveData(exampleDriveData(dir.path(), kPolish));
    // 64 zero bytes beginning with 77.0f, so the first two bytes are not the mark.
    QByteArray resultsHeader(64, '\0');
    qToLittleEndian(77.0f, resultsHeader.data());
    QByteArray wrongMark = good;
    // Byte 1 is the high byte of the little-endian mark, so setting it to 1 makes the mark read
    // 378.
    wrongMark[1] = 1; // 122 + 256

    const struct {
        const char *name;
        std::optional<QByteArray> bytes; // nullopt: no file at all
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(kDriveFileBytes - 1)},
        {"mark only", good.left(2)},
        {"results file", resultsHeader + QByteArray(200, '\0')},
        {"wrong mark", wrongMark},
        {"text", QByteArray(300, 'z')},
        {"missing", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name) + QStringLiteral(".ch2"));
        // The "missing" case writes no file at all.
        if (c.bytes)
            writeBytes(path, *c.bytes);
        DriveData d;
        d.resetToStartupDefaults(dir.path());
        // A non-default Pn, so any field that a refused load overwrote would show in the
        // comparison.
        d.Pn = 4321;
        const QByteArray before = encodeDriveData(d);
        EXPECT_FALSE(loadDriveDataFile(path, d));
        EXPECT_EQ(encodeDriveData(d), before);
        EXPECT_EQ(d.DataEntered, kNo);
    }

    // A longer file with the mark reads its first record.
    const QString longer = dir.filePath(QStringLiteral("longer.ch2"));
    // The 50 bytes after the first record are ignored.
    writeBytes(longer, good + QByteArray(50, '\x7f'));
    DriveData d;
    EXPECT_TRUE(loadDriveDataFile(longer, d));
    EXPECT_EQ(encodeDriveData(d), good);
}

TEST(DriveFile, FailedSaveIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent folders do not exist, and the save does not create them.
    const auto result = saveDriveDataFile(dir.filePath(QStringLiteral("no/such/folder/x.ch2")),
                                          exampleDriveData(dir.path(), kPolish));
    EXPECT_FALSE(result.ok);
    // A failed save also carries a message that can be shown.
    EXPECT_FALSE(result.error.isEmpty());
}
