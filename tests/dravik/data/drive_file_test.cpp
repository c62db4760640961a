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

using namespace dravik;

namespace {

const QLocale kPolish(QLocale::Polish, QLocale::Poland);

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
    float next = 1.25f;
    const auto f = [&next]() { return next += 1.0f; };
    for (float *field : {&d.Pn, &d.Uan, &d.Ian, &d.Pfn, &d.Ufn, &d.Ra, &d.Laa, &d.nn, &d.Jn, &d.A, &d.Ian0, &d.nn0,
                         &d.U1, &d.U2, &d.T, &d.IaLimit, &d.Rd1, &d.Rd2, &d.Rd3, &d.Rd4, &d.td1, &d.td2, &d.td3,
                         &d.td4, &d.LoadA, &d.LoadB, &d.LoadX, &d.LoadC, &d.LoadF, &d.Rh1, &d.Rh2, &d.Rh3, &d.th1,
                         &d.th2, &d.th3, &d.th, &d.UfStep, &d.TfStep, &d.RectAmplitude, &d.RectFrequency})
        *field = f();
    d.ImaxIndex = 6;
    d.IminIndex = 1;
    d.Toff = 0.3; // narrowed to single in the file
    d.Eps = 0.0123456789012345;
    qint16 code = 1;
    for (qint16 *field : {&d.BrakingOn, &d.LoadMode, &d.LoadConstOn, &d.LoadPowerOn, &d.LoadSineOn, &d.Rd1On,
                          &d.Rd2On, &d.Rd3On, &d.Rd4On, &d.Rh1On, &d.Rh2On, &d.Rh3On, &d.SupplyMode,
                          &d.ExcitationMode})
        *field = code++;
    return d;
}

} // namespace

TEST(DriveFile, FieldsSitAtTheirOffsets)
{
    const DriveData d = distinctRecord();
    const QByteArray bytes = encodeDriveData(d);
    ASSERT_EQ(bytes.size(), kDriveFileBytes);
    const auto int16At = [&](int at) { return qFromLittleEndian<qint16>(bytes.constData() + at); };
    const auto floatAt = [&](int at) { return qFromLittleEndian<float>(bytes.constData() + at); };

    EXPECT_EQ(int16At(0), 122);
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
    const struct {
        int offset;
        qint16 DriveData::*field;
    } ints[] = {
        {138, &DriveData::BrakingOn}, {140, &DriveData::LoadMode}, {142, &DriveData::LoadConstOn},
        {144, &DriveData::LoadPowerOn}, {146, &DriveData::LoadSineOn}, {148, &DriveData::Rd1On},
        {150, &DriveData::Rd2On},     {152, &DriveData::Rd3On},    {154, &DriveData::Rd4On},
        {156, &DriveData::Rh1On},     {158, &DriveData::Rh2On},    {160, &DriveData::Rh3On},
        {190, &DriveData::SupplyMode}, {192, &DriveData::ExcitationMode},
    };
    DriveData back;
    ASSERT_TRUE(decodeDriveData(bytes, back));
    for (const auto &c : floats) {
        EXPECT_EQ(floatAt(c.offset), d.*c.field) << "offset " << c.offset;
        EXPECT_EQ(back.*c.field, d.*c.field) << "offset " << c.offset;
    }
    for (const auto &c : ints) {
        EXPECT_EQ(int16At(c.offset), d.*c.field) << "offset " << c.offset;
        EXPECT_EQ(back.*c.field, d.*c.field) << "offset " << c.offset;
    }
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
    EXPECT_EQ(QFile(path).size(), kDriveFileBytes);

    DriveData loaded;
    loaded.ResetToStartupDefaults(QStringLiteral("/elsewhere"));
    ASSERT_TRUE(loadDriveDataFile(path, loaded));
    EXPECT_EQ(encodeDriveData(loaded), encodeDriveData(saved));
    EXPECT_EQ(loaded.Toff, 6.0);
    EXPECT_EQ(loaded.Eps, 0.001);
    EXPECT_EQ(loaded.IminIndex, 1.0f);
    EXPECT_EQ(loaded.Rd1, 0.67141f);
    EXPECT_EQ(loaded.DataEntered, kYes);
    // What the file does not hold stays as it was.
    DriveData fresh;
    fresh.ResetToStartupDefaults(QStringLiteral("/elsewhere"));
    EXPECT_EQ(loaded.WorkFolder, fresh.WorkFolder);
    EXPECT_TRUE(loaded.ResultsName.isEmpty());
    EXPECT_EQ(loaded.Ifn, 0.0f);

    // Distinct values survive too, Toff through its single-precision form.
    const DriveData distinct = distinctRecord();
    DriveData back;
    ASSERT_TRUE(decodeDriveData(encodeDriveData(distinct), back));
    EXPECT_EQ(encodeDriveData(back), encodeDriveData(distinct));
    EXPECT_EQ(back.Toff, double(0.3f));
    EXPECT_EQ(back.Eps, distinct.Eps);
}

TEST(DriveFile, NonFiniteValuesDoNotBreakTheRecord)
{
    DriveData d;
    d.Toff = 1e300;
    d.Eps = std::nan("");
    d.Pn = -std::numeric_limits<float>::infinity();
    DriveData back;
    ASSERT_TRUE(decodeDriveData(encodeDriveData(d), back));
    EXPECT_TRUE(std::isinf(back.Toff));
    EXPECT_TRUE(std::isnan(back.Eps));
    EXPECT_EQ(back.Pn, d.Pn);
}

TEST(DriveFile, ForeignShortAndMissingFilesAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray good = encodeDriveData(exampleDriveData(dir.path(), kPolish));
    QByteArray resultsHeader(64, '\0');
    qToLittleEndian(77.0f, resultsHeader.data());
    QByteArray wrongMark = good;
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
        if (c.bytes)
            writeBytes(path, *c.bytes);
        DriveData d;
        d.ResetToStartupDefaults(dir.path());
        d.Pn = 4321;
        const QByteArray before = encodeDriveData(d);
        EXPECT_FALSE(loadDriveDataFile(path, d));
        EXPECT_EQ(encodeDriveData(d), before);
        EXPECT_EQ(d.DataEntered, kNo);
    }

    // A longer file with the mark reads its first record.
    const QString longer = dir.filePath(QStringLiteral("longer.ch2"));
    writeBytes(longer, good + QByteArray(50, '\x7f'));
    DriveData d;
    EXPECT_TRUE(loadDriveDataFile(longer, d));
    EXPECT_EQ(encodeDriveData(d), good);
}

TEST(DriveFile, FailedSaveIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto result = saveDriveDataFile(dir.filePath(QStringLiteral("no/such/folder/x.ch2")),
                                          exampleDriveData(dir.path(), kPolish));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
