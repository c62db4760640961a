// SPDX-License-Identifier: GPL-3.0-or-later
// The data dialog's checks, family building, example data and "OK" step.
#include "velmora/velmora_fixture.h"

#include "velmora/dataentry/accept_data.h"

using namespace velmora;
using namespace velmora::coretest;
using common::messages::Message;
using common::messages::MessageKind;

namespace {

// Starts from the C-locale example, so the case texts below use a decimal point. Only the one
// field named by the member pointer is replaced.
MotorFieldTexts exampleWith(QString MotorFieldTexts::*field, const QString &text)
{
    MotorFieldTexts t = exampleMotorFields(cLocale());
    t.*field = text;
    return t;
}

} // namespace

// The example passes the Running check whether its numbers are formatted for C or for Polish.
TEST(validateMotorFields, ExampleMotorPassesInBothLocales)
{
    for (const QLocale &locale : {cLocale(), polish()})
        EXPECT_FALSE(validateMotorFields(exampleMotorFields(locale), locale, MotorCheck::Running).has_value());
    // The example's decimal numbers follow the locale.
    EXPECT_EQ(exampleMotorFields(polish()).L1, QStringLiteral("27,42"));
    EXPECT_EQ(exampleMotorFields(cLocale()).R2, QStringLiteral("5.45"));
}

// Each text breaks exactly one field. The fault names the dialog box, whose object name can differ
// from the field: L1 is "txtX1" and Lmi is "TxtXo". "50,0" is not numeric in C, and a lone space
// is not a number either, though " 380 " passes below. Each p case is within (0 ; 8) but rounds
// half to even to 0, so its message raises the lower bound to 0.5.
TEST(validateMotorFields, EachFieldReportsItsFault)
{
    struct Case {
        QString MotorFieldTexts::*field;
        QString text;
        const char *message;
        const char *objectName;
    };
    const Case cases[] = {
        {&MotorFieldTexts::U, "", " Zmienna U musi być typu numerycznego.", "TxtU"},
        {&MotorFieldTexts::U, "0", " Zmienna U musi zawierać się w przedziale (0 ; 6000)", "TxtU"},
        {&MotorFieldTexts::U, "6000.5", " Zmienna U musi zawierać się w przedziale (0 ; 6000)", "TxtU"},
        {&MotorFieldTexts::f, "50,0", " Zmienna f musi być typu numerycznego.", "Txtf"},
        {&MotorFieldTexts::f, "1001", " Zmienna f musi zawierać się w przedziale (0 ; 1000)", "Txtf"},
        {&MotorFieldTexts::p, "two", " Zmienna p musi być typu numerycznego.", "Txtp"},
        {&MotorFieldTexts::p, "8.4", " Zmienna p musi zawierać się w przedziale (0 ; 8)", "Txtp"},
        // Within (0 ; 8) but rounded half to even to no pole pair at all.
        {&MotorFieldTexts::p, "0.5", " Zmienna p musi zawierać się w przedziale (0.5 ; 8)", "Txtp"},
        {&MotorFieldTexts::p, "0.01", " Zmienna p musi zawierać się w przedziale (0.5 ; 8)", "Txtp"},
        {&MotorFieldTexts::R1, "-0.1", " Zmienna R1 musi zawierać się w przedziale (0 ; 100)", "TxtR1"},
        {&MotorFieldTexts::L1, "5001", " Zmienna L1 musi zawierać się w przedziale (0 ; 5000)", "txtX1"},
        {&MotorFieldTexts::R2, "0", " Zmienna R2 musi zawierać się w przedziale (0 ; 100)", "TxtR2"},
        {&MotorFieldTexts::R2, "150", " Zmienna R2 musi zawierać się w przedziale (0 ; 100)", "TxtR2"},
        {&MotorFieldTexts::L2, "x", " Zmienna L2 musi być typu numerycznego.", "TxtX2"},
        {&MotorFieldTexts::Rfe, "0", " Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)", "TxtRfe"},
        {&MotorFieldTexts::Rfe, "5000.5", " Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)", "TxtRfe"},
        {&MotorFieldTexts::Lmi, "0", " Zmienna Lmi musi zawierać się w przedziale (0 ; 10000)", "TxtXo"},
        {&MotorFieldTexts::dPmo, "10001", " Zmienna dPmo musi zawierać się w przedziale (0 ; 10000)", "TxtdPmo"},
        {&MotorFieldTexts::dPmo, " ", " Zmienna dPmo musi być typu numerycznego.", "TxtdPmo"},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.message);
        const auto fault = validateMotorFields(exampleWith(tc.field, tc.text), cLocale(), MotorCheck::Running);
        // A fault must exist for every case, and each one is an error on page 1 that does not
        // switch page first.
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->text, QString::fromUtf8(tc.message));
        EXPECT_EQ(fault->title, QStringLiteral("Błąd danych"));
        EXPECT_EQ(fault->kind, MessageKind::Error);
        EXPECT_EQ(fault->page, 1);
        EXPECT_EQ(fault->field, QLatin1String(tc.objectName));
        EXPECT_FALSE(fault->pageFirst);
    }
}

// Upper bounds are inclusive (U 6000, Rfe 5000, p 8), while R1, L1 and dPmo accept 0. U, R2, Rfe
// and Lmi reject 0 in the table above.
TEST(validateMotorFields, BoundsThatAreAccepted)
{
    const std::pair<QString MotorFieldTexts::*, const char *> accepted[] = {
        {&MotorFieldTexts::U, "6000"}, {&MotorFieldTexts::R1, "0"},    {&MotorFieldTexts::L1, "0"},
        {&MotorFieldTexts::p, "0.51"}, {&MotorFieldTexts::Rfe, "5000"}, {&MotorFieldTexts::dPmo, "0"},
        {&MotorFieldTexts::p, "8"},
        {&MotorFieldTexts::Rfe, "0.01"}, {&MotorFieldTexts::Rfe, "370"}, {&MotorFieldTexts::U, " 380 "},
    };
    for (const auto &[field, text] : accepted)
        EXPECT_FALSE(validateMotorFields(exampleWith(field, text), cLocale(), MotorCheck::Running).has_value()) << text;
}

// U = 0 comes earlier in field order, yet the non-numeric dPmo is reported. Every numeric test
// therefore runs before any range test.
TEST(validateMotorFields, AllNumbersAreTestedBeforeAnyRange)
{
    MotorFieldTexts t = exampleWith(&MotorFieldTexts::U, "0");  // out of range first in the column
    t.dPmo = QStringLiteral("abc");                              // but not numeric last
    const auto fault = validateMotorFields(t, cLocale(), MotorCheck::Running);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, QStringLiteral("TxtdPmo"));
}

// The 0.5 bound is formatted in the locale, so the Polish message shows "0,5".
TEST(validateMotorFields, APolePairBoundFollowsTheLocale)
{
    MotorFieldTexts t = exampleMotorFields(polish());
    t.p = QStringLiteral("0,5");
    const auto fault = validateMotorFields(t, polish(), MotorCheck::Running);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->text, QStringLiteral(" Zmienna p musi zawierać się w przedziale (0,5 ; 8)"));
}

// Saving a motor accepts Rfe = 0, but running it does not. A negative Rfe is refused for either
// purpose with the same message.
TEST(validateMotorFields, ZeroRfeIsSavedButNotRun)
{
    const MotorFieldTexts zero = exampleWith(&MotorFieldTexts::Rfe, "0");
    EXPECT_FALSE(validateMotorFields(zero, cLocale(), MotorCheck::Saving).has_value());
    EXPECT_TRUE(validateMotorFields(zero, cLocale(), MotorCheck::Running).has_value());
    for (const MotorCheck purpose : {MotorCheck::Saving, MotorCheck::Running}) {
        const auto fault = validateMotorFields(exampleWith(&MotorFieldTexts::Rfe, "-1"), cLocale(), purpose);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->text, QStringLiteral(" Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)"));
    }
}

TEST(MotorFields, ConversionRoundsPoleHalvesToEvenAndTakesMillihenries)
{
    // Half-to-even rounding: 2.5 becomes 2 and 3.5 becomes 4, 2.49 becomes 2, and 0.5 becomes 0.
    for (const auto &[text, poles] : {std::pair{"2.5", 2}, {"3.5", 4}, {"2.49", 2}, {"0.5", 0}}) {
        const MotorData m = motorDataFromFields(exampleWith(&MotorFieldTexts::p, text), cLocale());
        EXPECT_EQ(m.p, poles) << text;
    }
    // Inductances are typed in millihenries and stored in henries: "27,42" becomes 0.02742 and
    // "300" becomes 0.3.
    const MotorData m = motorDataFromFields(exampleMotorFields(polish()), polish());
    EXPECT_FLOAT_EQ(m.L1, 0.02742f);
    EXPECT_FLOAT_EQ(m.Lmi, 0.3f);
    EXPECT_FLOAT_EQ(m.R2, 5.45f);
    EXPECT_TRUE(m.Uwagi.startsWith(QStringLiteral("Typ SZUe54b")));
    EXPECT_TRUE(m.Uwagi.endsWith(QStringLiteral("straty biegu jałowego dPmo = 450W (dla 50Hz)")));
}

// One scenario-check case: the scenario kind, its four box texts, the expected message and the box
// it names.
struct ScenarioFaultCase {
    int16_t kind;
    RangeFieldTexts range;
    const char *message;
    const char *field;
};

class ScenarioFaults : public ::testing::TestWithParam<ScenarioFaultCase> {};

// Unlike the motor checks, the title ends with a period, the page is the scenario's tab, and the
// dialog switches to that page first.
TEST_P(ScenarioFaults, FirstFailingCheckIsReported)
{
    const ScenarioFaultCase &tc = GetParam();
    const ScenarioCheck check = checkScenarioFields(tc.kind, tc.range, cLocale());
    ASSERT_TRUE(check.fault.has_value());
    EXPECT_EQ(check.fault->text, QString::fromUtf8(tc.message));
    EXPECT_EQ(check.fault->field, QLatin1String(tc.field));
    EXPECT_EQ(check.fault->title, QStringLiteral("Błąd danych."));
    EXPECT_EQ(check.fault->page, scenarioTab(tc.kind));
    EXPECT_TRUE(check.fault->pageFirst);
}

// "5O" uses a letter O, so it is not numeric. Equal bounds (5, 5) are refused, so from must be
// strictly less than to. For f, a negative f2 is reported although it also breaks f1 < f2. For
// U/f, -5 and -10 report the bounds first, so the check order differs between scenarios.
INSTANTIATE_TEST_SUITE_P(
    AllScenarios, ScenarioFaults,
    ::testing::Values(
        ScenarioFaultCase{FVaried, {"", "50", "10", {}}, " Zmienna f1 musi być typu numerycznego.", "Text1"},
        ScenarioFaultCase{FVaried, {"30", "5O", "10", {}}, " Zmienna f2 musi być typu numerycznego.", "Text2"},
        ScenarioFaultCase{FVaried, {"30", "50", "", {}}, " Krok f musi być typu numerycznego.", "Text3"},
        ScenarioFaultCase{FVaried, {"0", "50", "10", {}}, " Częstotliwość f1 musi być większa od zera.", "Text1"},
        ScenarioFaultCase{FVaried, {"30", "-5", "10", {}}, " Częstotliwość f2 musi być większa od zera.", "Text2"},
        ScenarioFaultCase{FVaried, {"50", "30", "0", {}}, " Błędnie wprowadzono granice przedziałów (f1 < f2).", "Text1"},
        ScenarioFaultCase{FVaried, {"30", "50", "0", {}}, " Krok f musi być większy od zera.", "Text3"},
        ScenarioFaultCase{UfVaried, {"220", "380", "40", ""}, " Stosunek U do f musi być typu numerycznego.", "Text7"},
        ScenarioFaultCase{UfVaried, {"-5", "-10", "0", "0"}, " Błędnie wprowadzono granice przedziałów (U1 < U2).", "Text4"},
        ScenarioFaultCase{UfVaried, {"0", "380", "40", "7.6"}, " Napięcie U1 musi być większe od zera.", "Text4"},
        ScenarioFaultCase{UfVaried, {"220", "380", "-40", "7.6"}, " Krok U musi być większy od zera.", "Text6"},
        ScenarioFaultCase{UfVaried, {"220", "380", "40", "0"}, " Stosunek U do f musi być większy od zera.", "Text7"},
        ScenarioFaultCase{R2Varied, {"a", "11", "1", {}}, " Zmienna R1 musi być typu numerycznego.", "Text8"},
        ScenarioFaultCase{R2Varied, {"5", "11", "x", {}}, " Krok R musi być typu numerycznego.", "Text10"},
        ScenarioFaultCase{R2Varied, {"5", "5", "1", {}}, " Błędnie wprowadzono granice przedziałów (R1 < R2).", "Text8"},
        ScenarioFaultCase{R2Varied, {"-1", "11", "1", {}}, " Rezystancja R1 musi być większa od zera.", "Text8"},
        ScenarioFaultCase{R2Varied, {"5", "11", "0", {}}, " Krok R musi być większy od zera.", "Text10"},
        ScenarioFaultCase{UVaried, {"220", "380", "", {}}, " Krok U musi być typu numerycznego.", "Text13"},
        ScenarioFaultCase{UVaried, {"380", "220", "40", {}}, " Błędnie wprowadzono granice przedziałów (U1 < U2).", "Text11"},
        ScenarioFaultCase{UVaried, {"-400", "400", "40", {}}, " Napięcie U1 musi być większe od zera.", "Text11"},
        ScenarioFaultCase{UVaried, {"0", "380", "40", {}}, " Napięcie U1 musi być większe od zera.", "Text11"},
        ScenarioFaultCase{UVaried, {"220", "380", "0", {}}, " Krok U musi być większy od zera.", "Text13"}));

// Values are stored from index 1, and index 0 is left unused. Here 5 to 11 in steps of 1.5 gives
// 5, 6.5, 8, 9.5 and 11, so 5 curves.
TEST(FamilyBuilding, CountsInSinglePrecision)
{
    std::array<float, kMaxCurves + 1> values{};
    EXPECT_EQ(buildFamily({5, 11, 1.5f}, values), 5);
    EXPECT_EQ((std::vector<float>(values.begin() + 1, values.begin() + 6)),
              (std::vector<float>{5, 6.5f, 8, 9.5f, 11}));
    EXPECT_EQ(buildFamily({30, 50, 10}, values), 3);
    EXPECT_EQ(values[3], 50.0f);
    // Counting stops at kMaxCurves + 1, which is 11 here. At 1e8 a float step of 1 does not change
    // the sum, yet the count still ends at 11.
    EXPECT_EQ(countFamily({1, 20, 1}), 11);  // counting stops past the limit
    // A step too small to move the value must not hang the count.
    EXPECT_EQ(countFamily({1.0e8f, 2.0e8f, 1.0f}), 11);
}

// The single-precision sum drifts away from the decimal values; the end of
// the range is still a curve of its own, as "to" itself, whenever the sum
// lands within a thousandth of the step of it.
TEST(FamilyBuilding, TheEndOfARangeIsIncludedWithinAThousandthOfTheStep)
{
    const struct {
        Range range;
        int count;
        float last;
    } cases[] = {
        {{0.1f, 1.0f, 0.1f}, 10, 1.0f},         // the sum passes 1 by a few ulps
        {{0.1f, 0.7f, 0.1f}, 7, 0.7f},
        {{220, 380, 40}, 5, 380},
        {{1, 2.0005f, 1}, 2, 2.0005f},          // 2 lands just below "to"
        {{1, 1.9995f, 1}, 2, 1.9995f},          // 2 lands just above "to"
        {{1, 2.002f, 1}, 2, 2},                 // two thousandths short: the sum stays
        {{1, 1.99f, 1}, 1, 1},                  // one hundredth over: no second curve
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.range.to);
        std::array<float, kMaxCurves + 1> values{};
        ASSERT_EQ(buildFamily(c.range, values), c.count);
        EXPECT_EQ(countFamily(c.range), c.count);
        // The last curve is "to" itself whenever the sum lands within a thousandth of the step.
        // For {1, 2.0005, 1} the sum 2 is close enough, so 2.0005 is stored. For 2.002 the sum 2
        // is two thousandths short but still below "to", so 2 is kept.
        EXPECT_EQ(values[size_t(c.count)], c.last);
        // The curves before the last keep the sums as single precision gives them.
        float sum = c.range.from;
        // The expected values repeat the same single-precision accumulation, sum + step each time,
        // not from + i * step. They must match it bit for bit.
        for (int i = 1; i < c.count; ++i, sum = sum + c.range.step)
            EXPECT_EQ(values[size_t(i)], sum) << i;
    }
    // Ten values with the end are allowed, eleven are not.
    EXPECT_EQ(countFamily({0.1f, 1.0f, 0.1f}), kMaxCurves);
    EXPECT_EQ(countFamily({0.1f, 1.1f, 0.1f}), kMaxCurves + 1);
    EXPECT_EQ(countFamily({1, 10.0001f, 1}), kMaxCurves);
}

// Polish example texts for each tab. Only U/f has a ratio, and each set passes its own scenario
// check.
TEST(ExampleData, RangeTabsAndTheirTexts)
{
    const std::pair<int16_t, RangeFieldTexts> expected[] = {
        {UVaried, {"220", "380", "40", {}}},
        {UfVaried, {"220", "380", "40", "7,6"}},
        {FVaried, {"30", "50", "10", {}}},
        {R2Varied, {"5", "11", "1,5", {}}},
    };
    for (const auto &[kind, texts] : expected) {
        const RangeFieldTexts got = exampleRangeFields(kind, polish());
        EXPECT_EQ(got.from, texts.from);
        EXPECT_EQ(got.to, texts.to);
        EXPECT_EQ(got.step, texts.step);
        EXPECT_EQ(got.ratio, texts.ratio);
        EXPECT_FALSE(checkScenarioFields(kind, got, polish()).fault.has_value()) << kind;
    }
    // The U/f boxes are listed in from, to, step, ratio order, matching the boxes the faults above
    // name.
    EXPECT_EQ(scenarioBoxes(UfVaried), QStringList({"Text4", "Text5", "Text6", "Text7"}));
}

// 30 to 50 in steps of 10 gives three curves, 30, 40 and 50, in slots 1 to 3. The accepted texts
// are also stored as numbers, and the motor data is copied into nominal.
TEST(AcceptData, ExampleFrequencyFamily)
{
    VelmoraModel model = startupModel(QStringLiteral("/"));
    model.Scenario = FVaried;
    DataFieldTexts texts;
    texts.motor = exampleMotorFields(polish());
    texts.ranges.f = exampleRangeFields(FVaried, polish());
    const AcceptResult r = acceptData(model, texts, polish());
    EXPECT_TRUE(r.accepted);
    EXPECT_FALSE(r.fault);
    EXPECT_FALSE(r.note);
    EXPECT_EQ(model.CurveCount, 3);
    EXPECT_EQ(model.FamilyValues[1], 30.0f);
    EXPECT_EQ(model.FamilyValues[3], 50.0f);
    EXPECT_EQ(model.ScenarioLabel, QStringLiteral("f = Var"));
    EXPECT_TRUE(model.DataEntered);
    EXPECT_FLOAT_EQ(model.ranges.f.step, 10.0f);
    EXPECT_FLOAT_EQ(model.nominal.R2, 5.45f);
}

TEST(AcceptData, FrequencyAboveOnePointTwoTimesNominalGivesANote)
{
    struct Case {
        int16_t kind;
        RangeFieldTexts range;
        bool note;
        const char *opening;
    };
    // With the example motor, an f range ending at 70 gives the note while one ending at 60,
    // exactly 1.2 times nominal, does not. Plain U never gives it, even at 9000.
    const Case cases[] = {
        {FVaried, {"30", "70", "10", {}}, true, " Regulacja f = var realizowana jest z reguły tylko "},
        {FVaried, {"30", "60", "10", {}}, false, ""},  // exactly 1.2 f is no note
        {UfVaried, {"220", "500", "40", "7.6"}, true, " Regulacja U = var; U / f =const realizowana jest tylko "},
        {UfVaried, {"220", "380", "40", "7.6"}, false, ""},
        {UVaried, {"220", "9000", "1000", {}}, false, ""},  // only the frequency scenarios
    };
    for (const Case &tc : cases) {
        VelmoraModel model = startupModel(QStringLiteral("/"));
        model.Scenario = tc.kind;
        DataFieldTexts texts;
        texts.motor = exampleMotorFields(cLocale());
        texts.ranges.of(tc.kind) = tc.range;
        const AcceptResult r = acceptData(model, texts, cLocale());
        EXPECT_TRUE(r.accepted);
        ASSERT_EQ(r.note.has_value(), tc.note) << tc.range.to.toStdString();
        if (!tc.note)
            continue;
        EXPECT_EQ(r.note->kind, MessageKind::Information);
        EXPECT_EQ(r.note->title, QStringLiteral("Informacja"));
        // The note's line breaks are carriage returns, and both scenarios share the same tail
        // after their opening.
        EXPECT_EQ(r.note->text,
                  QString::fromUtf8(tc.opening)
                      + QStringLiteral("\"w dół\".\r\r Dla częstotliwości większej od 50 Hz znaczący wpływ na "
                                       "kształt charakterystyki\r będą miały straty wentylatorowe "
                                       "(proporcjonalne do trzeciej potęgi prędkości)."));
    }
}

// Each case below is refused by a different step, and after each one every part of the earlier run
// must still be there.
TEST(AcceptData, ARefusalLeavesTheModelAsItWas)
{
    // A first run, whose data and family must survive the refusals below.
    const VelmoraModel before = computedModel(UVaried, {"220", "380", "40", {}}, cLocale());
    const auto unchanged = [&before](const VelmoraModel &model) {
        EXPECT_FLOAT_EQ(model.motor.U, before.motor.U);
        EXPECT_FLOAT_EQ(model.motor.R1, before.motor.R1);
        EXPECT_FLOAT_EQ(model.motor.Rfe, before.motor.Rfe);
        EXPECT_FLOAT_EQ(model.nominal.U, before.nominal.U);
        EXPECT_EQ(model.Scenario, before.Scenario);
        EXPECT_FLOAT_EQ(model.ranges.U.from, before.ranges.U.from);
        EXPECT_FLOAT_EQ(model.ranges.f.to, before.ranges.f.to);
        EXPECT_EQ(model.ScenarioLabel, before.ScenarioLabel);
        EXPECT_EQ(model.CurveCount, before.CurveCount);
        EXPECT_EQ(model.FamilyValues, before.FamilyValues);
        EXPECT_EQ(model.family.M, before.family.M);
        EXPECT_EQ(model.DataEntered, before.DataEntered);
    };

    const struct {
        const char *what;
        int16_t kind;
        MotorFieldTexts motor;
        RangeFieldTexts range;
        const char *message;
    } cases[] = {
        {"motor", UVaried, exampleWith(&MotorFieldTexts::Rfe, "0"), {"100", "200", "50", {}},
         " Zmienna Rfe musi zawierać się w przedziale (0 ; 5000)"},
        {"range", UVaried, exampleWith(&MotorFieldTexts::R1, "5"), {"100", "200", "abc", {}},
         " Krok U musi być typu numerycznego."},
        {"count", FVaried, exampleWith(&MotorFieldTexts::R1, "5"), {"1", "20", "1", {}},
         " Wprowadzono zbyt mały krok f.\r Maksymalnie może być przedstawionych 10 przebiegów."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        VelmoraModel model = before;
        model.Scenario = c.kind;
        DataFieldTexts texts;
        texts.motor = c.motor;
        texts.ranges.of(c.kind) = c.range;
        const AcceptResult r = acceptData(model, texts, cLocale());
        EXPECT_FALSE(r.accepted);
        ASSERT_TRUE(r.fault);
        EXPECT_EQ(r.fault->text, QString::fromUtf8(c.message));
        // The test set Scenario itself before the call, so it is restored before the comparison.
        model.Scenario = before.Scenario;
        unchanged(model);
    }

    // The too-small-step message points at the scenario's step box on its tab, page 5 for f. The
    // left(31) covers the first line up to and including its carriage return.
    const Message tooMany = tooSmallStepMessage(FVaried);
    EXPECT_EQ(tooMany.title, QStringLiteral("Błąd danych"));
    EXPECT_EQ(tooMany.field, QStringLiteral("Text3"));
    EXPECT_EQ(tooMany.page, 5);
    EXPECT_EQ(tooSmallStepMessage(UVaried).text.left(31), QStringLiteral(" Wprowadzono zbyt mały krok U.\r"));
    EXPECT_EQ(tooSmallStepMessage(R2Varied).field, QStringLiteral("Text10"));
}

// With no scenario chosen, the data is still accepted, with no curves and an empty label.
TEST(AcceptData, WithoutScenarioTheRunIsEmpty)
{
    VelmoraModel model = startupModel(QStringLiteral("/"));
    DataFieldTexts texts;
    texts.motor = exampleMotorFields(cLocale());
    const AcceptResult r = acceptData(model, texts, cLocale());
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(model.CurveCount, 0);
    EXPECT_TRUE(model.ScenarioLabel.isEmpty());
    EXPECT_TRUE(model.DataEntered);
}

TEST(DialogFields, ReopeningShowsTheEnteredMotorAndAcceptedRanges)
{
    VelmoraModel model = computedModel(UVaried, {"220", "380", "40", {}}, polish());
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);
    // Simulates computing having overwritten U, which restoreForEditing must undo by bringing back
    // the value entered.
    model.motor.U = 999;  // stands for the last curve's value
    restoreForEditing(model);
    EXPECT_FLOAT_EQ(model.motor.U, 380.0f);

    // Inductances show in millihenries again and p as an integer. Ranges of scenarios never
    // accepted stay empty.
    const DataFieldTexts shown = dialogFieldsFromModel(model, polish());
    EXPECT_EQ(shown.motor.L1, QStringLiteral("27,42"));
    EXPECT_EQ(shown.motor.Lmi, QStringLiteral("300"));
    EXPECT_EQ(shown.motor.p, QStringLiteral("2"));
    EXPECT_EQ(shown.ranges.U.from, QStringLiteral("220"));
    EXPECT_EQ(shown.ranges.U.step, QStringLiteral("40"));
    EXPECT_TRUE(shown.ranges.f.from.isEmpty());  // never accepted
    EXPECT_TRUE(shown.ranges.Uf.ratio.isEmpty());
    // The texts shown pass the checks again unchanged.
    EXPECT_FALSE(validateMotorFields(shown.motor, polish(), MotorCheck::Running));
}
