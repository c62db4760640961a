// SPDX-License-Identifier: GPL-3.0-or-later
// The example drive of "Dane przykładowe" as OK commits it, and the dialog's
// view of committed data (what it shows on opening and what OK reads back).
#include "dravik/data/drive_checks.h"
#include "dravik/data/drive_file.h"
#include "dravik/data/drive_form.h"
#include "dravik/data/drive_presets.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace dravik::names;

namespace {

// The Polish locale writes decimals with a comma ("67,7") and the English one with a point, so
// each test sees both the formatting and the parsing of form text follow the locale.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

} // namespace

TEST(ExampleData, CommittedRecordInEveryLocale)
{
    // QLocale::c() is included as well, so the committed record must not depend on the locale at
    // all: the same floats come out whichever separator OK read.
    for (const QLocale &locale : {kPolish, kEnglish, QLocale::c()}) {
        SCOPED_TRACE(locale.name().toStdString());
        const DriveData d = exampleDriveData(QStringLiteral("/tmp/work"), locale);
        // Exact float comparison: the text OK parses must round to the same float as each literal,
        // not just a nearby one.
        EXPECT_EQ(d.Pn, 13000.0f);
        EXPECT_EQ(d.Uan, 220.0f);
        EXPECT_EQ(d.Ian, 67.7f);
        EXPECT_EQ(d.Pfn, 186.0f);
        EXPECT_EQ(d.Ufn, 110.0f);
        EXPECT_EQ(d.Ra, 0.4f);
        EXPECT_EQ(d.Laa, 0.02f);
        EXPECT_EQ(d.nn, 1500.0f);
        EXPECT_EQ(d.Jn, 1.2f);
        EXPECT_EQ(d.A, 100.0f);
        EXPECT_EQ(d.Ian0, 0.0f);
        EXPECT_EQ(d.nn0, 0.0f);
        EXPECT_EQ(d.SupplyMode, SupplyModes::Nominal);
        EXPECT_EQ(d.ExcitationMode, ExcitationModes::SteadyNominal);
        EXPECT_EQ(d.Rd1On, kYes);
        EXPECT_EQ(d.Rd2On, kYes);
        EXPECT_EQ(d.Rd3On, kNo);
        EXPECT_EQ(d.Rd4On, kNo);
        EXPECT_EQ(d.Rd1, 0.67141f);
        EXPECT_EQ(d.Rd2, 0.40569f);
        EXPECT_EQ(d.td1, 1.76f);
        EXPECT_EQ(d.td2, 2.82f);
        // Toff and Eps are doubles, so they are compared with double literals rather than float
        // ones.
        EXPECT_EQ(d.Toff, 6.0);
        EXPECT_EQ(d.Eps, 0.001);
        EXPECT_EQ(d.LoadMode, LoadModes::TorqueLaw);
        EXPECT_EQ(d.LoadConstOn, kYes);
        EXPECT_EQ(d.LoadPowerOn, kNo);
        EXPECT_EQ(d.LoadSineOn, kNo);
        // The A field holds the rated torque, which OK commits over the 0 written at once.
        EXPECT_EQ(d.LoadA, 82.76f);
        EXPECT_EQ(d.BrakingOn, kNo);
        EXPECT_EQ(d.Rh1On, kNo);
        EXPECT_EQ(d.DataEntered, kYes);
        EXPECT_EQ(d.ResultsName, QStringLiteral("Symulacja"));
        // OK derived the dependent quantities (their values are tested with DriveData).
        EXPECT_NEAR(d.Ifn, 1.691f, 0.0005f);
        EXPECT_FLOAT_EQ(d.Lff, 2.0f);
    }
}

// The button writes part of the record at once and fills the form with the rest, which only OK
// commits.
TEST(ExampleData, ButtonWritesAtOnceBeforeOk)
{
    // Fields are set to values that differ from what the button writes, so each expectation below
    // proves an overwrite.
    DriveData d;
    d.resetToStartupDefaults(QStringLiteral("/tmp"));
    d.Rh2On = kYes;
    d.LoadA = 5;
    d.SupplyMode = SupplyModes::CurrentLimit;
    DriveForm form = driveFormFromData(d, kPolish);
    // Form entries the example does not use; the button must clear them.
    form.setChecked(indexed(CheckRh, 2), true);
    form.setText(Txtth, QStringLiteral("1"));
    applyExampleData(form, d, kPolish);

    EXPECT_EQ(d.DataEntered, kYes);
    EXPECT_EQ(d.Toff, 6.0);
    EXPECT_EQ(d.Eps, 0.001);
    EXPECT_EQ(d.LoadA, 0.0f);
    EXPECT_EQ(d.Rh2On, kNo);
    EXPECT_EQ(d.SupplyMode, SupplyModes::Nominal);
    // Pn is still the startup value, because rated data go only into the form.
    EXPECT_EQ(d.Pn, 0.0f) << "rated data wait for OK";

    EXPECT_EQ(form.text(TxtIan), QStringLiteral("67,7"));
    EXPECT_EQ(form.text(indexed(TxtRd, 1)), QStringLiteral("0,67141"));
    EXPECT_EQ(form.text(TxtEps), QStringLiteral("0,001"));
    EXPECT_EQ(form.text(TxtLoadA), QStringLiteral("82,76"));
    // The example has no third starting step, so its field is left empty rather than set to "0".
    EXPECT_TRUE(form.text(indexed(TxtRd, 3)).isEmpty());
    EXPECT_TRUE(form.text(Txtth).isEmpty());
    // The button clears the check mark ticked above, and supply option 1 replaces the CurrentLimit
    // mode set above.
    EXPECT_FALSE(form.isChecked(indexed(CheckRh, 2)));
    EXPECT_TRUE(form.isChecked(OptSupply1));
    EXPECT_FALSE(form.isChecked(OptSupply3));
    EXPECT_TRUE(form.isChecked(CheckLoad1));
}

// On a fresh startup record the rated-data fields show nothing, while Toff, Eps and LoadA show
// "0". A zero field in the first group therefore stays empty.
TEST(DriveFormView, FirstOpeningShowsNoRatedData)
{
    DriveData d;
    d.resetToStartupDefaults(QStringLiteral("/tmp"));
    const DriveForm form = driveFormFromData(d, kPolish);
    // Each field name is streamed with a failure, so the message names the field that was not
    // empty.
    for (const char *field : {TxtPn, TxtUan, TxtIan, TxtLaa, Txtnn0, TxtU1, TxtIaLimit, TxtRectAmplitude, Txtth})
        EXPECT_TRUE(form.text(field).isEmpty()) << field;
    EXPECT_TRUE(form.text(indexed(TxtRd, 1)).isEmpty());
    EXPECT_EQ(form.text(TxtToff), QStringLiteral("0"));
    EXPECT_EQ(form.text(TxtEps), QStringLiteral("0"));
    EXPECT_EQ(form.text(TxtResultsName), QStringLiteral("Symulacja"));
    EXPECT_EQ(form.text(TxtLoadA), QStringLiteral("0"));
    EXPECT_TRUE(form.isChecked(OptSupply1));
    EXPECT_TRUE(form.isChecked(OptExcitation1));
    EXPECT_TRUE(form.isChecked(OptLoad1));
    EXPECT_TRUE(form.isChecked(CheckLoad1));
    EXPECT_FALSE(form.isChecked(CheckLoad2));
}

// The example is changed to a rectangular load with a resistor and field steps, so those fields
// also have values to show.
TEST(DriveFormView, CommittedDataShowsAsTheDialogFormatsIt)
{
    DriveData d = exampleDriveData(QStringLiteral("/tmp"), kPolish);
    d.LoadMode = LoadModes::Rectangular;
    d.RectAmplitude = 41.38f;
    d.RectFrequency = 2.5f;
    d.Rh1 = 0.5f;
    d.UfStep = 80;
    d.TfStep = 3;
    const DriveForm form = driveFormFromData(d, kPolish);
    // Pn is shown in thousands with at least one decimal (13000 gives "13,0"), Laa in thousandths
    // (0.02 gives "20,0"), and Uan with none ("220").
    EXPECT_EQ(form.text(TxtPn), QStringLiteral("13,0"));
    EXPECT_EQ(form.text(TxtIan), QStringLiteral("67,7"));
    EXPECT_EQ(form.text(TxtLaa), QStringLiteral("20,0"));
    EXPECT_EQ(form.text(TxtUan), QStringLiteral("220"));
    EXPECT_EQ(form.text(TxtRa), QStringLiteral("0,4"));
    EXPECT_EQ(form.text(TxtJn), QStringLiteral("1,2"));
    EXPECT_EQ(form.text(indexed(TxtRd, 2)), QStringLiteral("0,40569"));
    EXPECT_EQ(form.text(indexed(Txttd, 1)), QStringLiteral("1,76"));
    EXPECT_TRUE(form.text(indexed(TxtRd, 3)).isEmpty()) << "zero values stay empty";
    EXPECT_EQ(form.text(indexed(TxtRh, 1)), QStringLiteral("0,5"));
    EXPECT_TRUE(form.text(indexed(TxtRh, 2)).isEmpty());
    EXPECT_EQ(form.text(TxtToff), QStringLiteral("6"));
    EXPECT_EQ(form.text(TxtEps), QStringLiteral("0,001"));
    EXPECT_EQ(form.text(TxtUfStep), QStringLiteral("80"));
    EXPECT_EQ(form.text(TxtTfStep), QStringLiteral("3"));
    EXPECT_TRUE(form.isChecked(OptLoad2));
    EXPECT_EQ(form.text(TxtRectAmplitude), QStringLiteral("41,38"));
    EXPECT_EQ(form.text(TxtRectFrequency), QStringLiteral("2,5"));
    EXPECT_TRUE(form.isChecked(indexed(CheckRd, 2)));
    EXPECT_FALSE(form.isChecked(indexed(CheckRd, 3)));
}

TEST(DriveFormView, ReopeningAndOkKeepsTheRecord)
{
    // Opening the dialog on committed data and pressing OK changes nothing
    // that the data file keeps, in either locale.
    for (const QLocale &locale : {kPolish, kEnglish}) {
        // The record is copied before OK runs on the copy, so the original stays as the reference.
        const DriveData committed = exampleDriveData(QStringLiteral("/tmp"), locale);
        DriveData again = committed;
        // An empty result means OK accepted the form; the record is then rewritten from the form's
        // own text.
        ASSERT_FALSE(acceptDriveData(driveFormFromData(again, locale), locale, again).has_value());
        // The encoded file contents are compared, so any stored field that changed in the round
        // trip fails here.
        EXPECT_EQ(encodeDriveData(again), encodeDriveData(committed));
        EXPECT_EQ(again.ResultsName, committed.ResultsName);
        EXPECT_EQ(again.Laf, committed.Laf);
    }
}

// A drive file whose values were typed with more digits than the display
// patterns show: the dialog shows each with the digits it needs, and OK on
// the unchanged fields commits the stored values exactly.
TEST(DriveFormView, LoadedValuesShowTheDigitsTheyNeedAndCommitUnchanged)
{
    // Each case gives the form field, the DriveData member it commits to, the value stored in the
    // file and the text expected in Polish.
    const struct {
        const char *field;
        float DriveData::*value;
        float stored;
        const char *polish;
    } cases[] = {
        {TxtPn, &DriveData::Pn, 120.0f, "0,12"},
        {TxtPn, &DriveData::Pn, 13000.0f, "13,0"},
        {TxtPn, &DriveData::Pn, 0.123456f * 1000.0f, "0,123456"},
        {TxtIan, &DriveData::Ian, 67.74f, "67,74"},
        {TxtIan, &DriveData::Ian, 67.7f, "67,7"},
        {TxtLaa, &DriveData::Laa, float(20.25 * 0.001), "20,25"},
        {TxtRa, &DriveData::Ra, 0.6947368f, "0,6947368"},
        {TxtUan, &DriveData::Uan, 440.0f, "440"},
        {TxtJn, &DriveData::Jn, 1.0000001f, "1,0000001"},
    };
    // 120 with a Pn pattern of "13,0" still shows "0,12": the display adds digits when the value
    // needs them but never drops the decimal below one.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        DriveData committed = exampleDriveData(QStringLiteral("/tmp"), kPolish);
        // The pointer to member writes the field of this case into an otherwise unchanged example
        // record.
        committed.*c.value = c.stored;
        const DriveForm form = driveFormFromData(committed, kPolish);
        EXPECT_EQ(form.text(QLatin1String(c.field)), QString::fromUtf8(c.polish));
        DriveData again = committed;
        // OK runs on the form exactly as shown, with no field edited.
        ASSERT_FALSE(acceptDriveData(form, kPolish, again).has_value());
        // The committed value must equal the stored float bit for bit, not merely print the same.
        EXPECT_EQ(again.*c.value, c.stored);
    }

    // Every float field of a record with values no pattern shows whole comes
    // back bit for bit, in both locales.
    for (const QLocale &locale : {kPolish, kEnglish}) {
        // Each value below has more significant digits than any display pattern, so the form must
        // show enough digits for the parse to land on the same float.
        SCOPED_TRACE(locale.name().toStdString());
        DriveData committed = exampleDriveData(QStringLiteral("/tmp"), locale);
        committed.Pn = 12345.678f;
        committed.Uan = 219.99998f;
        committed.Ian = 67.74321f;
        committed.Laa = 0.020123457f;
        committed.Ra = 0.3333333f;
        committed.Jn = 1.2345679f;
        committed.Rd1 = 0.6947368f;
        committed.td1 = 1.7654321f;
        // Toff is a double set from a float, so its exact value can be written in float digits.
        committed.Toff = double(6.1234565f);
        committed.LoadA = 82.76123f;
        DriveData again = committed;
        ASSERT_FALSE(acceptDriveData(driveFormFromData(again, locale), locale, again).has_value());
        // Comparing whole encodings checks every field of the record at once, in both locales.
        EXPECT_EQ(encodeDriveData(again), encodeDriveData(committed));
    }
}
