// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the data dialog's options and check boxes without the dialog:
// which fields each state locks, and what a choice writes and shows.
#include "dravik/data/drive_choices.h"

#include <gtest/gtest.h>

using namespace dravik;
using namespace dravik::names;

namespace {

// Polish locale: a decimal comma is both read and written, so "12,5" reads as 12.5 and 80.5 shows
// as "80,5" in the tests below.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);

// Turns the map from fieldLocks into the names whose lock is false, so a case lists only the few
// editable fields and not all 29.
QStringList openFields(const QHash<QString, bool> &locks)
{
    QStringList open;
    for (auto it = locks.cbegin(); it != locks.cend(); ++it) {
        if (!it.value())
            open << it.key();
    }
    // QHash iterates in no fixed order, so the names are sorted before they are compared with a
    // list the test also sorts.
    open.sort();
    return open;
}

// Each case checks some boxes on an empty form and compares the fields fieldLocks leaves open with
// the expected list, so a field opened by mistake shows as well as one left locked.
TEST(DriveChoices, EachStateOfTheOptionsLocksEveryFieldItLeavesUnused)
{
    // `what` labels a failing case, `checked` names the options and boxes to set, and `open` lists
    // the expected editable fields in any order.
    const struct {
        const char *what;
        QStringList checked;
        QStringList open;
    } cases[] = {
        {"nothing chosen", {}, {}},
        {"voltage ramp", {OptSupply2}, {TxtT, TxtU1, TxtU2}},
        {"current limit", {OptSupply3}, {TxtIaLimit}},
        {"nominal supply and field", {OptSupply1, OptExcitation2, OptLoad1}, {}},
        {"second starting step", {indexed(CheckRd, 2)}, {indexed(TxtRd, 2), indexed(Txttd, 2)}},
        {"two braking steps open the braking time",
         {indexed(CheckRh, 1), indexed(CheckRh, 3)},
         {Txtth, indexed(TxtRh, 1), indexed(TxtRh, 3), indexed(Txtth, 1), indexed(Txtth, 3)}},
        {"torque law components", {OptLoad1, CheckLoad2, CheckLoad3}, {TxtLoadB, TxtLoadC, TxtLoadF, TxtLoadX}},
        {"constant component", {CheckLoad1}, {TxtLoadA}},
        {"rectangular law", {OptLoad2}, {TxtRectAmplitude, TxtRectFrequency}},
        {"field step", {OptExcitation3}, {TxtTfStep, TxtUfStep}},
    };
    for (const auto &c : cases) {
        // A new form for each case, so a box checked in an earlier case cannot open fields in a
        // later one.
        DriveForm form;
        for (const QString &name : c.checked)
            form.setChecked(name, true);
        const QHash<QString, bool> locks = fieldLocks(form);
        // The same 29 boxes every time, the results name always locked.
        EXPECT_EQ(locks.size(), 29) << c.what;
        // The results name stays locked whatever is chosen, even in the "nothing chosen" case.
        EXPECT_TRUE(locks.value(TxtResultsName)) << c.what;
        QStringList expected = c.open;
        expected.sort();
        // In the braking case, for example, steps 1 and 3 open their own Rh and th boxes plus the
        // shared Txtth, while step 2's boxes stay locked.
        EXPECT_EQ(openFields(locks), expected) << c.what;
    }
}

TEST(DriveChoices, AnOptionWritesItsModeAndOpensItsFirstField)
{
    // `mode` points at one of the three mode members, so a single table covers the supply,
    // excitation and load options; `focus` is empty for an option that opens no field.
    const struct {
        const char *option;
        qint16 DriveData::*mode;
        qint16 value;
        const char *focus;
        DrivePage page;
    } cases[] = {
        {OptSupply1, &DriveData::SupplyMode, SupplyModes::Nominal, "", DrivePage::Rated},
        {OptSupply2, &DriveData::SupplyMode, SupplyModes::VoltageRamp, TxtU1, DrivePage::SupplyVoltage},
        {OptSupply3, &DriveData::SupplyMode, SupplyModes::CurrentLimit, TxtIaLimit, DrivePage::SupplyCurrent},
        {OptExcitation2, &DriveData::ExcitationMode, ExcitationModes::SwitchOn, "", DrivePage::Rated},
        {OptExcitation3, &DriveData::ExcitationMode, ExcitationModes::StepChange, TxtUfStep, DrivePage::Excitation},
        {OptLoad1, &DriveData::LoadMode, LoadModes::TorqueLaw, "", DrivePage::Rated},
    };
    for (const auto &c : cases) {
        DriveData data;
        // All three modes start at 0 so the expected code in the data can only have come from
        // applyChoice.
        data.SupplyMode = 0;
        data.ExcitationMode = 0;
        data.LoadMode = 0;
        DriveForm form;
        form.setChecked(c.option, true);
        const ChoiceEffect effect = applyChoice(c.option, form, kPolish, data);
        EXPECT_EQ(data.*c.mode, c.value) << c.option;
        EXPECT_EQ(effect.focus, QLatin1String(c.focus)) << c.option;
        // The page is compared only when the option moves focus to a field; an empty focus leaves
        // the page unchecked.
        if (*c.focus) {
            EXPECT_EQ(effect.page, c.page) << c.option;
        }
        // None of these options fills in texts or clears boxes, unlike the rectangular law in the
        // next test.
        EXPECT_TRUE(effect.texts.isEmpty()) << c.option;
        EXPECT_TRUE(effect.cleared.isEmpty()) << c.option;
    }
}

// Switching to the rectangular law reads the typed component values into the data, turns the
// component flags off and shows the law's own stored values.
TEST(DriveChoices, TheRectangularLawClearsTheComponentsAndKeepsWhatWasTypedForThem)
{
    DriveData data;
    // Constant and power components on, sine off; the stored LoadX and LoadC show which typed
    // texts were read and which were not.
    data.LoadConstOn = kYes;
    data.LoadPowerOn = kYes;
    data.LoadSineOn = kNo;
    data.LoadX = 7;
    data.LoadC = 9;
    // 80.5 must come back as "80,5" through the Polish locale.
    data.RectAmplitude = 80.5f;
    data.RectFrequency = 2;
    DriveForm form;
    form.setChecked(OptLoad2, true);
    form.setChecked(CheckLoad1, true);
    form.setChecked(CheckLoad2, true);
    form.setText(TxtLoadA, QStringLiteral("12,5"));
    form.setText(TxtLoadB, QStringLiteral("3"));
    form.setText(TxtLoadX, QStringLiteral("abc"));  // no number: the value stays
    form.setText(TxtLoadC, QStringLiteral("4"));     // its component was not in use

    const ChoiceEffect effect = applyChoice(OptLoad2, form, kPolish, data);
    EXPECT_EQ(data.LoadMode, LoadModes::Rectangular);
    // Only the two boxes that were checked are reported as cleared, in this order; CheckLoad3 was
    // never checked.
    EXPECT_EQ(effect.cleared, (QStringList{CheckLoad1, CheckLoad2}));
    // "12,5" was read with the decimal comma.
    EXPECT_FLOAT_EQ(data.LoadA, 12.5f);
    EXPECT_FLOAT_EQ(data.LoadB, 3.0f);
    EXPECT_FLOAT_EQ(data.LoadX, 7.0f);
    EXPECT_FLOAT_EQ(data.LoadC, 9.0f);
    // Both component flags are switched off along with the cleared boxes.
    EXPECT_EQ(data.LoadConstOn, kNo);
    EXPECT_EQ(data.LoadPowerOn, kNo);
    // The fields the rectangular law opens are filled from the stored data, and the two entries
    // below are the only ones in texts.
    EXPECT_EQ(effect.texts.value(TxtRectAmplitude), QStringLiteral("80,5"));
    EXPECT_EQ(effect.texts.value(TxtRectFrequency), QStringLiteral("2"));
    EXPECT_EQ(effect.texts.size(), 2);
    EXPECT_EQ(effect.focus, QLatin1String(TxtRectAmplitude));
    EXPECT_EQ(effect.page, DrivePage::Load);
}

TEST(DriveChoices, ACheckBoxSetsItsFlagAndOnlyASetOneOpensItsFields)
{
    DriveData data;
    // The flag starts off; the stored LoadB and LoadX are the values shown once the box is
    // checked.
    data.LoadPowerOn = kNo;
    data.LoadB = 1.5f;
    data.LoadX = -0.5f;
    DriveForm form;
    form.setChecked(CheckLoad2, true);
    ChoiceEffect effect = applyChoice(CheckLoad2, form, kPolish, data);
    EXPECT_EQ(data.LoadPowerOn, kYes);
    EXPECT_EQ(effect.texts.value(TxtLoadB), QStringLiteral("1,5"));
    // A negative value keeps its sign and takes the decimal comma.
    EXPECT_EQ(effect.texts.value(TxtLoadX), QStringLiteral("-0,5"));
    EXPECT_EQ(effect.focus, QLatin1String(TxtLoadB));

    // Unchecking reads what was typed into the box back into the data, switches the flag off and
    // opens nothing.
    form.setChecked(CheckLoad2, false);
    form.setText(TxtLoadB, QStringLiteral("2,25"));
    effect = applyChoice(CheckLoad2, form, kPolish, data);
    EXPECT_EQ(data.LoadPowerOn, kNo);
    EXPECT_FLOAT_EQ(data.LoadB, 2.25f);
    EXPECT_TRUE(effect.focus.isEmpty());
    EXPECT_TRUE(effect.texts.isEmpty());

    const struct {
        QString box;
        QString first;
        DrivePage page;
        // A pointer to the const step accessor that takes a step number, so one loop checks both
        // the starting and the braking steps.
        qint16 (DriveData::*on)(int) const;
        int index;
    } steps[] = {
        {indexed(CheckRd, 3), indexed(TxtRd, 3), DrivePage::StartingResistors, &DriveData::RdOn, 3},
        {indexed(CheckRh, 2), indexed(TxtRh, 2), DrivePage::Braking, &DriveData::RhOn, 2},
    };
    // Each step box is checked and then unchecked again: checking sets its flag, focuses its first
    // field and moves to its page; unchecking clears the flag and leaves no focus.
    for (const auto &s : steps) {
        form.setChecked(s.box, true);
        effect = applyChoice(s.box, form, kPolish, data);
        EXPECT_EQ((data.*s.on)(s.index), kYes) << s.box.toStdString();
        EXPECT_EQ(effect.focus, s.first);
        EXPECT_EQ(effect.page, s.page);
        form.setChecked(s.box, false);
        effect = applyChoice(s.box, form, kPolish, data);
        EXPECT_EQ((data.*s.on)(s.index), kNo) << s.box.toStdString();
        EXPECT_TRUE(effect.focus.isEmpty());
    }
}

} // namespace
