// SPDX-License-Identifier: GPL-3.0-or-later
// The checks of "OK" in their order, the groups they commit on the way, and
// the commit itself.
#include "dravik/data/drive_checks.h"
#include "dravik/data/drive_presets.h"

#include <functional>
#include <gtest/gtest.h>

using namespace dravik;
using namespace dravik::names;

namespace {

// Every form text below is typed as in Polish, with a decimal comma, and this locale is passed to
// each check.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);

// The dialog right after "Dane przykładowe", on a freshly started program.
struct ExampleDialog : ::testing::Test {
    // Committed values: acceptDriveData writes into this, and the tests read what reached it.
    DriveData data;
    // Texts and boxes of the dialog, as the checks read them.
    DriveForm form;

    // Resets to startup defaults with /tmp as folder, builds a form from them, then puts the
    // example values into the form. ChecksStopAtTheFirstFault and the committed lambda call it
    // again by hand, so each case starts from the same dialog and data.
    void SetUp() override
    {
        data.resetToStartupDefaults(QStringLiteral("/tmp"));
        form = driveFormFromData(data, kPolish);
        applyExampleData(form, data, kPolish);
    }
    // Texts are UTF-8 literals, so Polish letters reach the form intact.
    void set(const QString &field, const char *text) { form.setText(field, QString::fromUtf8(text)); }
    // Selecting the voltage ramp is what brings U1, U2 and T into the checks; under nominal supply
    // a bad U1 passes, as one case shows.
    void rampSupply(const char *u1, const char *u2, const char *t)
    {
        form.selectSupply(SupplyModes::VoltageRamp);
        set(TxtU1, u1);
        set(TxtU2, u2);
        set(TxtT, t);
    }
    // Checks braking box j and fills its resistance and time; indexed adds j to the name, giving
    // fields such as Txtth1.
    void brakingStep(int j, const char *r, const char *t)
    {
        form.setChecked(indexed(CheckRh, j), true);
        set(indexed(TxtRh, j), r);
        set(indexed(Txtth, j), t);
    }
    // All three torque components are cleared; the rectangular law passes without any, while under
    // the torque law an empty set fails check 65.
    void rectangularLoad(const char *amplitude, const char *frequency)
    {
        form.selectLoad(LoadModes::Rectangular);
        for (const char *box : {CheckLoad1, CheckLoad2, CheckLoad3})
            form.setChecked(box, false);
        set(TxtRectAmplitude, amplitude);
        set(TxtRectFrequency, frequency);
    }
};

// One row of the table. Check 0 means accepted and leaves the rest unused; otherwise the row gives
// the first failing check's number, its exact text with the leading space, the page shown and the
// field focused, which is empty when none is.
struct CheckCase {
    const char *name;
    std::function<void(ExampleDialog &)> edit;
    int check; // 0: accepted
    const char *message = "";
    DrivePage page = DrivePage::Rated;
    const char *field = "";
};

// Neighbouring rows bracket the ends of ranges: Pn 0,1 fails and 0,11 passes, so 0.1 is an open
// bound, and current limit 270,8 passes where 271 fails, so 4 Ian is 270,8 here. Pn 0,1 with nn0
// "x" reports 12, not 13, so number checks come before range checks. A period is read as a decimal
// sign in Polish, but "1.000,5" and "1,2,3" are not numbers.
const CheckCase kCases[] = {
    {"example as it is", [](ExampleDialog &) {}, 0},
    {"Pn 0,1 is not above 0.1", [](ExampleDialog &t) { t.set(TxtPn, "0,1"); }, 13,
     " Zmienna Pn musi zawierać się w przedziale (0.1 ; 100)", DrivePage::Rated, TxtPn},
    {"Pn 0,11", [](ExampleDialog &t) { t.set(TxtPn, "0,11"); }, 0},
    {"Pn with a period in Polish", [](ExampleDialog &t) { t.set(TxtPn, "1.5"); }, 0},
    {"Eps with a period in Polish", [](ExampleDialog &t) { t.set(TxtEps, "0.001"); }, 0},
    {"Eps 0.1 with a period is the same 0,1", [](ExampleDialog &t) { t.set(TxtEps, "0.1"); }, 40,
     " Zmienna Eps musi zawierać się w przedziale (0 ; 0.1)", DrivePage::Simulation, TxtEps},
    {"Pn with a period and a comma", [](ExampleDialog &t) { t.set(TxtPn, "1.000,5"); }, 1,
     " Zmienna Pn musi być typu numerycznego.", DrivePage::Rated, TxtPn},
    {"Pn 1,2,3", [](ExampleDialog &t) { t.set(TxtPn, "1,2,3"); }, 1,
     " Zmienna Pn musi być typu numerycznego.", DrivePage::Rated, TxtPn},
    {"all numbers before any range", [](ExampleDialog &t) { t.set(TxtPn, "0,1"); t.set(Txtnn0, "x"); }, 12,
     " Zmienna nn0 musi być typu numerycznego.", DrivePage::Rated, Txtnn0},
    {"Laa 5 and nn 3000 pass", [](ExampleDialog &t) { t.set(TxtLaa, "5"); t.set(Txtnn, "3000"); }, 0},
    {"Laa 1000", [](ExampleDialog &t) { t.set(TxtLaa, "1000"); }, 17,
     " Zmienna Laa musi zawierać się w przedziale [5 ; 1000)", DrivePage::Rated, TxtLaa},
    {"nn 10", [](ExampleDialog &t) { t.set(Txtnn, "10"); }, 18,
     " Zmienna nn musi zawierać się w przedziale (10 ; 3000]", DrivePage::Rated, Txtnn},
    {"Jn 0,01", [](ExampleDialog &t) { t.set(TxtJn, "0,01"); }, 19,
     " Zmienna Jn musi zawierać się w przedziale (0.01 ; 10]", DrivePage::Rated, TxtJn},
    {"Ian0 below 0", [](ExampleDialog &t) { t.set(TxtIan0, "-1"); }, 23,
     " Zmienna Ian0 musi zawierać się w przedziale (0 ; 1000)", DrivePage::Rated, TxtIan0},
    {"U1 of 2 Uan", [](ExampleDialog &t) { t.rampSupply("440", "220", "1,2"); }, 0},
    {"U1 above 2 Uan", [](ExampleDialog &t) { t.rampSupply("440,1", "220", "1,2"); }, 28,
     " Zmienna U1 musi zawierać się w przedziale (0 ; 2*Una]", DrivePage::SupplyVoltage, TxtU1},
    {"ramp time missing", [](ExampleDialog &t) { t.rampSupply("500", "220", " "); }, 27,
     " Zmienna T musi być typu numerycznego.", DrivePage::SupplyVoltage, TxtT},
    {"ramp fields unused under nominal supply", [](ExampleDialog &t) { t.set(TxtU1, "x"); }, 0},
    {"current limit of 4 Ian",
     [](ExampleDialog &t) { t.form.selectSupply(SupplyModes::CurrentLimit); t.set(TxtIaLimit, "270,8"); }, 0},
    {"current limit above 4 Ian",
     [](ExampleDialog &t) { t.form.selectSupply(SupplyModes::CurrentLimit); t.set(TxtIaLimit, "271"); }, 32,
     " Zmienna Ia musi zawierać się w przedziale (0 ; 4 Ian]", DrivePage::SupplyCurrent, TxtIaLimit},
    {"starting time no number", [](ExampleDialog &t) { t.set(indexed(Txttd, 1), "abc"); }, 35,
     " Zmienna t1 musi być typu numerycznego.", DrivePage::StartingResistors, "Txttd1"},
    {"checked step without resistance", [](ExampleDialog &t) { t.form.setChecked(indexed(CheckRd, 3), true); }, 33,
     " Zmienna Rd3 musi być typu numerycznego.", DrivePage::StartingResistors, "TxtRd3"},
    {"starting resistance above 10", [](ExampleDialog &t) { t.set(indexed(TxtRd, 2), "10,5"); }, 34,
     " Zmienna Rd2 musi zawierać się w przedziale (0 ; 10]", DrivePage::StartingResistors, "TxtRd2"},
    {"Toff 0,1 passes", [](ExampleDialog &t) { t.set(TxtToff, "0,1"); }, 0},
    {"Toff below 0.1", [](ExampleDialog &t) { t.set(TxtToff, "0,09"); }, 38,
     " Zmienna Toff musi zawierać się w przedziale [0.1 ; 20]", DrivePage::Simulation, TxtToff},
    {"Eps 0,1", [](ExampleDialog &t) { t.set(TxtEps, "0,1"); }, 40,
     " Zmienna Eps musi zawierać się w przedziale (0 ; 0.1)", DrivePage::Simulation, TxtEps},
    {"X = 0",
     [](ExampleDialog &t) { t.form.setChecked(CheckLoad2, true); t.set(TxtLoadB, "1"); t.set(TxtLoadX, "0"); }, 50,
     " Zmienna X musi zawierać się w przedziale [-1 ; 0) lub (0 ; 5]", DrivePage::Load, TxtLoadX},
    {"X = -1 and X = 5",
     [](ExampleDialog &t) { t.form.setChecked(CheckLoad2, true); t.set(TxtLoadB, "1"); t.set(TxtLoadX, "-1"); }, 0},
    {"load numbers before load ranges",
     [](ExampleDialog &t) { t.set(TxtLoadA, "2000"); t.form.setChecked(CheckLoad2, true); t.set(TxtLoadB, "x"); }, 42,
     " Zmienna B musi być typu numerycznego.", DrivePage::Load, TxtLoadB},
    {"sine component under the rectangular law",
     [](ExampleDialog &t) {
         // Rectangular law with component 3 checked and C "abc": the expected fault is range check
         // 51, not a number message.
         t.rectangularLoad("10", "1");
         t.form.setChecked(CheckLoad3, true);
         t.set(TxtLoadC, "abc");
     },
     51, " Zmienna C musi zawierać się w przedziale (0 ; 100]", DrivePage::Load, TxtLoadC},
    {"rectangular frequency", [](ExampleDialog &t) { t.rectangularLoad("10", "200"); }, 54,
     " Zmienna f musi zawierać się w przedziale (0 ; 100]", DrivePage::Load, TxtRectFrequency},
    {"rectangular amplitude no number", [](ExampleDialog &t) { t.rectangularLoad("", "1"); }, 46,
     " Zmienna Amplituda musi być typu numerycznego.", DrivePage::Load, TxtRectAmplitude},
    {"rectangular law needs no component", [](ExampleDialog &t) { t.rectangularLoad("10", "1"); }, 0},
    {"field step at 20 s",
     [](ExampleDialog &t) {
         // A field step at 20 s, the open upper end of (0 ; 20), fails check 58.
         t.form.selectExcitation(ExcitationModes::StepChange);
         t.set(TxtUfStep, "300");
         t.set(TxtTfStep, "20");
     },
     58, " Zmienna T musi zawierać się w przedziale (0 ; 20)", DrivePage::Excitation, TxtTfStep},
    {"braking step time below 0.2", [](ExampleDialog &t) { t.brakingStep(1, "1", "0,1"); t.set(Txtth, "1"); }, 62,
     " Zmienna th1 musi zawierać się w przedziale [0.2 ; 20]", DrivePage::Braking, "Txtth1"},
    {"braking without its time", [](ExampleDialog &t) { t.brakingStep(2, "1", "3"); }, 63,
     " Zmienna th musi być typu numerycznego.", DrivePage::Braking, Txtth},
    {"braking from 0,2 s", [](ExampleDialog &t) { t.brakingStep(3, "1", "3"); t.set(Txtth, "0,2"); }, 0},
    {"no braking leaves th unchecked", [](ExampleDialog &t) { t.set(Txtth, "abc"); }, 0},
    {"no load component",
     [](ExampleDialog &t) {
         // Without component 1 no box is left in the example, so check 65 fails with no field
         // named.
         t.form.setChecked(CheckLoad1, false);
         t.set(TxtLoadA, "abc"); // not checked without its box
     },
     65, " Należy zaznaczyć co najmniej jedno pole wyboru uwzględniające składową\r momentu obciążenia.",
     DrivePage::Load, ""},
};

} // namespace

// TEST_F runs SetUp once, so the loop calls it again before each edit to undo the previous case.
TEST_F(ExampleDialog, ChecksStopAtTheFirstFault)
{
    for (const CheckCase &c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.edit(*this);
        const auto fault = validateDriveData(form, kPolish, data);
        if (c.check == 0) {
            EXPECT_FALSE(fault.has_value()) << (fault ? fault->text.toStdString() : std::string());
            continue;
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->check, c.check);
        EXPECT_EQ(fault->text, QString::fromUtf8(c.message));
        const bool numeric = fault->text.endsWith(QStringLiteral("typu numerycznego."));
        // Number faults have the title without a leading space, and all other faults have it with
        // one; both are compared exactly.
        EXPECT_EQ(fault->title, numeric ? QStringLiteral("Błąd danych") : QStringLiteral(" Błąd danych"));
        EXPECT_EQ(fault->kind, common::messages::MessageKind::Error);
        // The page is compared as the int the fault carries.
        EXPECT_EQ(fault->page, static_cast<int>(c.page));
        EXPECT_EQ(fault->field, QString::fromUtf8(c.field));
    }
}

// Check 33 stops on step 2's resistance; groups before it stay committed, while groups after it
// and the rated data do not.
TEST_F(ExampleDialog, GroupsThatPassedStayCommitted)
{
    rampSupply("100", "220", "1,2");
    set(indexed(TxtRd, 2), "x");
    // Markers: Rd2 must keep 0 because its check failed, and Rd4On keeps yes because its group is
    // never reached.
    data.Rd2 = 0;
    data.Rd4On = kYes; // not reached: stays

    const auto fault = acceptDriveData(form, kPolish, data);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->check, 33);
    EXPECT_EQ(data.U1, 100.0f);
    EXPECT_EQ(data.U2, 220.0f);
    EXPECT_EQ(data.T, 1.2f);
    EXPECT_EQ(data.Rd1On, kYes);
    // Step 1 values come from the example, committed before step 2 failed.
    EXPECT_EQ(data.Rd1, 0.67141f);
    EXPECT_EQ(data.td1, 1.76f);
    EXPECT_EQ(data.Rd2, 0.0f);
    EXPECT_EQ(data.Rd4On, kYes);
    // The rated data wait for the final commit.
    EXPECT_EQ(data.Pn, 0.0f);
    EXPECT_EQ(data.Laf, 0.0f);
}

// Unchecked step 3 commits Rd3On = no before step 4's resistance of 0 fails range check 34;
// braking, checked later, is left as it was.
TEST_F(ExampleDialog, UncheckedStepsCommitTheirFlagOnTheWay)
{
    data.Rd3On = kYes;
    form.setChecked(indexed(CheckRd, 4), true);
    set(indexed(TxtRd, 4), "0");
    data.Rh1On = kYes;
    data.BrakingOn = kYes;

    EXPECT_EQ(acceptDriveData(form, kPolish, data)->check, 34);
    EXPECT_EQ(data.Rd3On, kNo);
    EXPECT_EQ(data.Rh1On, kYes) << "braking is checked after the starting steps";

    set(indexed(TxtRd, 4), "0,5");
    set(indexed(Txttd, 4), "3");
    // With step 4 valid the whole accept succeeds: step 4 is committed as on, and the unchecked
    // braking boxes commit Rh1On and BrakingOn as no.
    EXPECT_FALSE(acceptDriveData(form, kPolish, data).has_value());
    EXPECT_EQ(data.Rd4On, kYes);
    EXPECT_EQ(data.Rd4, 0.5f);
    EXPECT_EQ(data.Rh1On, kNo);
    EXPECT_EQ(data.BrakingOn, kNo);
}

TEST_F(ExampleDialog, APeriodTypedInPolishCommitsTheSameNumberAsTheComma)
{
    // Each call restarts the dialog, types the three values and returns the committed data by
    // value, so the two results are independent.
    const auto committed = [this](const char *eps, const char *laa, const char *toff) {
        SetUp();
        set(TxtEps, eps);
        set(TxtLaa, laa);
        set(TxtToff, toff);
        EXPECT_FALSE(acceptDriveData(form, kPolish, data).has_value()) << eps;
        return data;
    };
    const DriveData comma = committed("0,001", "12,5", "1,5");
    const DriveData period = committed("0.001", "12.5", "1.5");
    EXPECT_EQ(period.Eps, comma.Eps);
    EXPECT_EQ(period.Laa, comma.Laa);
    EXPECT_EQ(period.Toff, comma.Toff);
    // Besides agreeing with each other, both give Toff 1,5.
    EXPECT_FLOAT_EQ(period.Toff, 1.5f);
}

// LoadC 200 fails range check 51, yet LoadC and LoadF are already committed. Later, th 25 fails
// check 64 after the excitation step and braking step 1 are committed, while BrakingOn and th stay
// unwritten.
TEST_F(ExampleDialog, SineAndBrakingStepsCommitBeforeTheirLaterChecks)
{
    form.setChecked(CheckLoad3, true);
    set(TxtLoadC, "200");
    set(TxtLoadF, "5");
    auto fault = acceptDriveData(form, kPolish, data);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->check, 51);
    EXPECT_EQ(data.LoadC, 200.0f) << "committed after its number check";
    EXPECT_EQ(data.LoadF, 5.0f);

    set(TxtLoadC, "2");
    form.selectExcitation(ExcitationModes::StepChange);
    set(TxtUfStep, "80");
    set(TxtTfStep, "4");
    brakingStep(1, "1,5", "3");
    set(Txtth, "25");
    fault = acceptDriveData(form, kPolish, data);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->check, 64);
    EXPECT_EQ(data.UfStep, 80.0f);
    EXPECT_EQ(data.TfStep, 4.0f);
    EXPECT_EQ(data.Rh1On, kYes);
    EXPECT_EQ(data.Rh1, 1.5f);
    EXPECT_EQ(data.th1, 3.0f);
    // th 25 failing leaves BrakingOn no and th at its startup 0; th 2 then commits both.
    EXPECT_EQ(data.BrakingOn, kNo);
    EXPECT_EQ(data.th, 0.0f);

    set(Txtth, "2");
    EXPECT_FALSE(acceptDriveData(form, kPolish, data).has_value());
    EXPECT_EQ(data.th, 2.0f);
    EXPECT_EQ(data.BrakingOn, kYes);
}

// The final commit converts units: Pn 13,3 kW is stored as 13300, Laa 25 as 0.025, and Lff is
// recomputed as A times the stored Laa.
TEST_F(ExampleDialog, CommitStoresUnitsLoadFieldsAndName)
{
    set(TxtPn, "13,3");
    set(TxtLaa, "25");
    set(TxtToff, "0,3");
    set(TxtLoadB, "3");      // component 2 unused: still stored
    set(TxtLoadX, "2");
    set(TxtLoadC, "abc");    // no number: LoadC keeps its value
    set(TxtRectAmplitude, "7");
    set(TxtResultsName, "Rozruch 2");
    // LoadC is preset to 9 to show that "abc" in its unchecked field leaves it as it was.
    data.LoadC = 9;

    ASSERT_FALSE(acceptDriveData(form, kPolish, data).has_value());
    EXPECT_EQ(data.Pn, 13300.0f);
    EXPECT_EQ(data.Laa, 0.025f);
    EXPECT_EQ(data.Lff, data.A * data.Laa);
    EXPECT_EQ(data.Toff, 0.3);
    EXPECT_EQ(data.LoadB, 3.0f);
    EXPECT_EQ(data.LoadX, 2.0f);
    EXPECT_EQ(data.LoadC, 9.0f);
    EXPECT_EQ(data.RectAmplitude, 7.0f);
    // Without the rectangular law the load mode is TorqueLaw and LoadPowerOn is no; the results
    // name is stored and DataEntered is set.
    EXPECT_EQ(data.LoadMode, LoadModes::TorqueLaw);
    EXPECT_EQ(data.LoadPowerOn, kNo);
    EXPECT_EQ(data.ResultsName, QStringLiteral("Rozruch 2"));
    EXPECT_EQ(data.DataEntered, kYes);

    // Switching to the rectangular law with all boxes cleared commits the mode, LoadConstOn no and
    // the frequency.
    rectangularLoad("10", "1");
    ASSERT_FALSE(acceptDriveData(form, kPolish, data).has_value());
    EXPECT_EQ(data.LoadMode, LoadModes::Rectangular);
    EXPECT_EQ(data.LoadConstOn, kNo);
    EXPECT_EQ(data.RectFrequency, 1.0f);
}
