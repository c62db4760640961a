// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/dataentry/scenario_fields.h"

#include "common/text/numbers.h"
#include "common/text/patterns.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace velmora {

using common::messages::Message;
using common::messages::MessageKind;

namespace {

// Numeric parses the box's own text. Positive and Ascending use values parsed once beforehand,
// where unparseable text counts as 0. Every rule runs its Numeric checks before these.
enum class Test { Numeric, Positive, Ascending };

// One row of a rule. Rows run in vector order, and the first failure is the only one reported.
struct Check {
    Test test;
    int box;  // 0 from, 1 to, 2 step, 3 ratio; the box tested and focused
    const char *message;
};

// tab is the dialog page. boxes holds boxCount objectNames, indexed by Check::box, with unused
// slots null. label is what scenarioLabel returns.
struct ScenarioRule {
    int tab;
    const char *boxes[4];
    int boxCount;
    const char *label;
    const char *stepLetter;  // in " Wprowadzono zbyt mały krok ..."
    std::vector<Check> checks;
};

// Ascending always focuses the "from" box.
const ScenarioRule kFVaried{
    5, {"Text1", "Text2", "Text3", nullptr}, 3, "f = Var", "f",
    {{Test::Numeric, 0, " Zmienna f1 musi być typu numerycznego."},
     {Test::Numeric, 1, " Zmienna f2 musi być typu numerycznego."},
     {Test::Numeric, 2, " Krok f musi być typu numerycznego."},
     {Test::Positive, 0, " Częstotliwość f1 musi być większa od zera."},
     {Test::Positive, 1, " Częstotliwość f2 musi być większa od zera."},
     {Test::Ascending, 0, " Błędnie wprowadzono granice przedziałów (f1 < f2)."},
     {Test::Positive, 2, " Krok f musi być większy od zera."}}};

// Unlike kFVaried, the order of the ends is checked before their signs. With U1 = 0 and U2 = 5,
// the order check passes and the U1 message is shown. Only this rule has the fourth (ratio) box.
const ScenarioRule kUfVaried{
    4, {"Text4", "Text5", "Text6", "Text7"}, 4, "U = Var; f = Var", "U",
    {{Test::Numeric, 0, " Zmienna U1 musi być typu numerycznego."},
     {Test::Numeric, 1, " Zmienna U2 musi być typu numerycznego."},
     {Test::Numeric, 2, " Krok U musi być typu numerycznego."},
     {Test::Numeric, 3, " Stosunek U do f musi być typu numerycznego."},
     {Test::Ascending, 0, " Błędnie wprowadzono granice przedziałów (U1 < U2)."},
     {Test::Positive, 0, " Napięcie U1 musi być większe od zera."},
     {Test::Positive, 1, " Napięcie U2 musi być większe od zera."},
     {Test::Positive, 2, " Krok U musi być większy od zera."},
     {Test::Positive, 3, " Stosunek U do f musi być większy od zera."}}};

const ScenarioRule kR2Varied{
    6, {"Text8", "Text9", "Text10", nullptr}, 3, "R2p = Var", "R",
    {{Test::Numeric, 0, " Zmienna R1 musi być typu numerycznego."},
     {Test::Numeric, 1, " Zmienna R2 musi być typu numerycznego."},
     {Test::Numeric, 2, " Krok R musi być typu numerycznego."},
     {Test::Ascending, 0, " Błędnie wprowadzono granice przedziałów (R1 < R2)."},
     {Test::Positive, 0, " Rezystancja R1 musi być większa od zera."},
     {Test::Positive, 1, " Rezystancja R2 musi być większa od zera."},
     {Test::Positive, 2, " Krok R musi być większy od zera."}}};

// A motor fed with no voltage, or a negative one, has no characteristic:
// both ends of the range are positive, as in the U / f scenario.
const ScenarioRule kUVaried{
    3, {"Text11", "Text12", "Text13", nullptr}, 3, "U = Var", "U",
    {{Test::Numeric, 0, " Zmienna U1 musi być typu numerycznego."},
     {Test::Numeric, 1, " Zmienna U2 musi być typu numerycznego."},
     {Test::Numeric, 2, " Krok U musi być typu numerycznego."},
     {Test::Ascending, 0, " Błędnie wprowadzono granice przedziałów (U1 < U2)."},
     {Test::Positive, 0, " Napięcie U1 musi być większe od zera."},
     {Test::Positive, 1, " Napięcie U2 musi być większe od zera."},
     {Test::Positive, 2, " Krok U musi być większy od zera."}}};

// Returns null for any kind that is not one of the four scenarios. Every caller here tests for
// null except tooSmallStepMessage.
const ScenarioRule *ruleOf(int16_t kind)
{
    switch (kind) {
    case FVaried: return &kFVaried;
    case UfVaried: return &kUfVaried;
    case R2Varied: return &kR2Varied;
    case UVaried: return &kUVaried;
    default: return nullptr;
    }
}

// Any index past 2 reads the ratio box.
const QString &boxText(const RangeFieldTexts &t, int box)
{
    switch (box) {
    case 0: return t.from;
    case 1: return t.to;
    case 2: return t.step;
    default: return t.ratio;
    }
}

// field is the objectName of the box that gets focus; pageFirst is set for every range fault.
Message rangeFault(const ScenarioRule &rule, int box, const QString &text, const QString &title)
{
    Message m;
    m.text = text;
    m.title = title;
    m.kind = MessageKind::Error;
    m.page = rule.tab;
    m.field = QLatin1String(rule.boxes[box]);
    m.pageFirst = true;
    return m;
}

QString shown(double value, const QLocale &locale) { return common::text::general(value, locale); }
QString shown(float value, const QLocale &locale) { return common::text::general(value, locale); }

} // namespace

RangeFieldTexts &ScenarioFieldTexts::of(int16_t kind)
{
    // Delegates to the const overload so that the kind-to-member mapping is written once.
    return const_cast<RangeFieldTexts &>(static_cast<const ScenarioFieldTexts *>(this)->of(kind));
}

const RangeFieldTexts &ScenarioFieldTexts::of(int16_t kind) const
{
    // Any kind that is not named falls to the U tab.
    switch (kind) {
    case FVaried: return f;
    case UfVaried: return Uf;
    case R2Varied: return R2;
    default: return U;
    }
}

int scenarioTab(int16_t kind)
{
    const ScenarioRule *rule = ruleOf(kind);
    // Unknown kinds give 0.
    return rule ? rule->tab : 0;
}

QStringList scenarioBoxes(int16_t kind)
{
    QStringList names;
    if (const ScenarioRule *rule = ruleOf(kind))
        for (int i = 0; i < rule->boxCount; ++i)
            names << QLatin1String(rule->boxes[i]);
    return names;
}

QString scenarioLabel(int16_t kind)
{
    const ScenarioRule *rule = ruleOf(kind);
    return rule ? QString::fromLatin1(rule->label) : QString();
}

ScenarioCheck checkScenarioFields(int16_t kind, const RangeFieldTexts &texts, const QLocale &locale)
{
    ScenarioCheck result;
    const ScenarioRule *rule = ruleOf(kind);
    // An unknown kind returns no fault, a default range and ratio 0.
    if (!rule)
        return result;

    float values[4] = {0, 0, 0, 0};
    for (int box = 0; box < rule->boxCount; ++box)
        values[box] = common::text::parseFloat(boxText(texts, box), locale).value_or(0.0f);

    for (const Check &check : rule->checks) {
        bool passed = false;
        switch (check.test) {
        case Test::Numeric:
            passed = common::text::parseFloat(boxText(texts, check.box), locale).has_value();
            break;
        case Test::Positive:
            passed = values[check.box] > 0;
            break;
        case Test::Ascending:
            // The comparison is strict, so equal ends are refused. Only "from" and "to" take part,
            // whatever box is recorded for focus.
            passed = values[1] > values[0];
            break;
        }
        if (!passed) {
            result.fault = rangeFault(*rule, check.box, QString::fromUtf8(check.message),
                                      QStringLiteral("Błąd danych."));
            return result;
        }
    }
    // The range is filled only when every check has passed. The ratio is 0 for any scenario but
    // UfVaried.
    result.range = Range{values[0], values[1], values[2]};
    result.ratio = kind == UfVaried ? values[3] : 0.0f;
    return result;
}

namespace {

// The values of a range, at most `limit` of them, each handed to
// visit(index 1.., value). They are added up in single precision from `from`
// by `step`; a sum that lands within a thousandth of the step of `to` (above
// or below) is the last value and is `to` itself, so the end of a range is
// never lost to rounding. Returns how many there were.
template <typename Visit>
int walkFamily(const Range &range, int limit, Visit visit)
{
    // The tolerance is |step| / 1000. For example, from 30 to 50 by 10: 30 and 40 are visited,
    // then 50 lands on "to" itself and ends the walk with count 3. From 1 to 2 by 0.3: 1, 1.3, 1.6
    // and 1.9 are visited, then 2.2 is beyond the tolerance, so the walk stops at 4 and 2 is not
    // visited.
    const double tolerance = std::abs(double(range.step)) / 1000.0;
    int count = 0;
    // The limit bounds the loop. With a zero step the value would never change.
    for (float value = range.from; count < limit; value = value + range.step) {
        const double beyond = double(value) - double(range.to);
        // The negated test also stops on a NaN difference.
        if (!(beyond <= tolerance))
            break;
        ++count;
        if (beyond >= -tolerance) {
            visit(count, range.to);
            break;
        }
        visit(count, value);
    }
    return count;
}

} // namespace

int countFamily(const Range &range, int limit)
{
    // With the default limit of kMaxCurves + 1, a result of kMaxCurves + 1 tells the caller that
    // the range holds too many values.
    return walkFamily(range, limit, [](int, float) {});
}

int buildFamily(const Range &range, std::array<float, kMaxCurves + 1> &values)
{
    // Indices start at 1, so values[0] is never written. A range with more than kMaxCurves values
    // is cut at kMaxCurves.
    return walkFamily(range, kMaxCurves, [&values](int index, float value) { values[size_t(index)] = value; });
}

Message tooSmallStepMessage(int16_t kind)
{
    // This dereferences without a null test, so the kind must be one of the four scenarios. The
    // message focuses the step box (index 2).
    const ScenarioRule &rule = *ruleOf(kind);
    Message m = rangeFault(rule, 2,
                           QStringLiteral(" Wprowadzono zbyt mały krok %1.\r"
                                          " Maksymalnie może być przedstawionych 10 przebiegów.")
                               .arg(QLatin1String(rule.stepLetter)),
                           QStringLiteral("Błąd danych"));
    return m;
}

std::optional<Message> frequencyAboveNominalNote(int16_t kind, float lastValue, float ratio, float motorF)
{
    if (kind != FVaried && kind != UfVaried)
        return std::nullopt;
    // For UfVaried the last value is a voltage, so it is divided by the U/f ratio to get a
    // frequency. For example, 380 / 7.6 = 50 Hz, which is below the limit of 60 Hz for a 50 Hz
    // motor, so no note is given. For FVaried, a last value of 70 Hz with motorF = 50 exceeds 60
    // and gives the note.
    const float lastF = kind == UfVaried ? lastValue / ratio : lastValue;
    const float limit = float(1.2 * motorF);
    if (!(lastF > limit))
        return std::nullopt;

    Message m;
    m.title = QStringLiteral("Informacja");
    m.kind = MessageKind::Information;
    m.text = (kind == FVaried ? QStringLiteral(" Regulacja f = var realizowana jest z reguły tylko ")
                              : QStringLiteral(" Regulacja U = var; U / f =const realizowana jest tylko "))
             + QStringLiteral("\"w dół\".\r\r"
                              " Dla częstotliwości większej od 50 Hz znaczący wpływ na kształt charakterystyki\r"
                              " będą miały straty wentylatorowe (proporcjonalne do trzeciej potęgi prędkości).");
    return m;
}

RangeFieldTexts exampleRangeFields(int16_t kind, const QLocale &locale)
{
    RangeFieldTexts t;
    switch (kind) {
    case UVaried:
        t = {QStringLiteral("220"), QStringLiteral("380"), QStringLiteral("40"), QString()};
        break;
    case UfVaried:
        // Non-integer examples go through shown() so that they carry the locale's decimal
        // separator, for example "7,6" in a Polish locale.
        t = {QStringLiteral("220"), QStringLiteral("380"), QStringLiteral("40"), shown(7.6, locale)};
        break;
    case FVaried:
        t = {QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("10"), QString()};
        break;
    case R2Varied:
        t = {QStringLiteral("5"), QStringLiteral("11"), shown(1.5, locale), QString()};
        break;
    default:
        break;
    }
    return t;
}

RangeFieldTexts rangeFieldsFromModel(int16_t kind, const ScenarioRanges &ranges, const QLocale &locale)
{
    RangeFieldTexts t;
    const Range *range = nullptr;
    switch (kind) {
    case FVaried: range = &ranges.f; break;
    case UfVaried: range = &ranges.Uf; break;
    case R2Varied: range = &ranges.R2; break;
    case UVaried: range = &ranges.U; break;
    default: return t;
    }
    // A "from" that is not above 0 counts as a range never accepted, so every box stays empty.
    if (!(range->from > 0))
        return t;
    t.from = shown(range->from, locale);
    t.to = shown(range->to, locale);
    t.step = shown(range->step, locale);
    if (kind == UfVaried)
        t.ratio = shown(ranges.ratio, locale);
    return t;
}

} // namespace velmora
