// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/dataentry/motor_fields.h"

#include "common/text/numbers.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"

namespace velmora {

using common::messages::Message;
using common::messages::MessageKind;

namespace {

// Describes one box of the motor column: the member holding its text, the symbol and object name
// used in its refusals, and its range. The upper bound is inclusive; the lower bound of 0 is
// inclusive only when zeroAllowed is set.
struct FieldRule {
    QString MotorFieldTexts::*text;
    const char *symbol;      // the name in the messages
    const char *objectName;  // the text box
    bool zeroAllowed;        // lower bound inclusive (0 <= x) or not (0 < x)
    float upper;
};

// In the order of the dialog's column, which is the order of the checks.
constexpr FieldRule kRules[] = {
    {&MotorFieldTexts::U, "U", "TxtU", false, 6000},
    {&MotorFieldTexts::f, "f", "Txtf", false, 1000},
    {&MotorFieldTexts::p, "p", "Txtp", false, 8},
    {&MotorFieldTexts::R1, "R1", "TxtR1", true, 100},
    {&MotorFieldTexts::L1, "L1", "txtX1", true, 5000},
    {&MotorFieldTexts::R2, "R2", "TxtR2", false, 100},
    {&MotorFieldTexts::L2, "L2", "TxtX2", true, 5000},
    {&MotorFieldTexts::Rfe, "Rfe", "TxtRfe", true, 5000},  // 0 only in a saved file
    {&MotorFieldTexts::Lmi, "Lmi", "TxtXo", false, 10000},
    {&MotorFieldTexts::dPmo, "dPmo", "TxtdPmo", true, 10000},
};

// Every motor refusal is on page 1 and is shown before its tab is selected.
Message motorFault(const FieldRule &rule, const QString &text)
{
    Message m;
    m.text = text;
    m.title = QStringLiteral("Błąd danych");
    m.kind = MessageKind::Error;
    m.page = 1;
    m.field = QLatin1String(rule.objectName);
    m.pageFirst = false;
    return m;
}

// A text that does not parse becomes 0, so this is meant for texts that validateMotorFields has
// already accepted.
float number(const QString &text, const QLocale &locale)
{
    return common::text::parseFloat(text, locale).value_or(0.0f);
}

QString shown(float value, const QLocale &locale) { return common::text::general(value, locale); }
QString shown(double value, const QLocale &locale) { return common::text::general(value, locale); }

} // namespace

std::optional<Message> validateMotorFields(const MotorFieldTexts &texts, const QLocale &locale, MotorCheck purpose)
{
    // There are two passes: every box must parse before any range is checked. With U "7000" and f
    // "x", the message names f, not U.
    float values[std::size(kRules)];
    for (size_t i = 0; i < std::size(kRules); ++i) {
        const FieldRule &rule = kRules[i];
        const std::optional<float> value = common::text::parseFloat(texts.*rule.text, locale);
        if (!value)
            return motorFault(rule, QStringLiteral(" Zmienna %1 musi być typu numerycznego.")
                                        .arg(QLatin1String(rule.symbol)));
        values[i] = *value;
    }
    const auto rangeFault = [](const FieldRule &rule, const QString &lower) {
        return motorFault(rule, QStringLiteral(" Zmienna %1 musi zawierać się w przedziale (%2 ; %3)")
                                    .arg(QLatin1String(rule.symbol), lower, QString::number(rule.upper)));
    };
    for (size_t i = 0; i < std::size(kRules); ++i) {
        const FieldRule &rule = kRules[i];
        // Rfe may be 0 when saving a file but must be above 0 for a run, so the table's
        // zeroAllowed alone does not decide it.
        const bool zeroAllowed =
            rule.zeroAllowed && !(rule.text == &MotorFieldTexts::Rfe && purpose == MotorCheck::Running);
        const bool lowOk = zeroAllowed ? values[i] >= 0.0f : values[i] > 0.0f;
        // The upper bound is inclusive: p equal to 8 passes, but 8.1 is refused with the range "(0
        // ; 8)".
        if (!lowOk || values[i] > rule.upper)
            return rangeFault(rule, QStringLiteral("0"));
        // The pole pairs are stored rounded half to even: up to 0.5 that is
        // no pole pair at all, which no motor has.
        if (rule.text == &MotorFieldTexts::p && common::text::roundToInt16(values[i]).value_or(0) < 1)
            return rangeFault(rule, shown(0.5, locale));
    }
    return std::nullopt;
}

// The boxes hold L1, L2 and Lmi at a thousand times their stored value. For example, the example's
// 27.42 is stored as 0.02742, and 300 as 0.3.
MotorData motorDataFromFields(const MotorFieldTexts &t, const QLocale &locale)
{
    MotorData m;
    m.U = number(t.U, locale);
    m.f = number(t.f, locale);
    // p is rounded half to even, the same rounding the check used, so 2.5 becomes 2 and 1.5
    // becomes 2.
    m.p = common::text::roundToInt16(number(t.p, locale)).value_or(0);
    m.R1 = number(t.R1, locale);
    m.L1 = number(t.L1, locale) / 1000.0f;
    m.R2 = number(t.R2, locale);
    m.L2 = number(t.L2, locale) / 1000.0f;
    m.Rfe = number(t.Rfe, locale);
    m.Lmi = number(t.Lmi, locale) / 1000.0f;
    m.dPmo = number(t.dPmo, locale);
    m.Uwagi = t.Uwagi;
    return m;
}

// Fractional values go through shown so they take the locale's decimal separator, for example 2,3
// under a Polish locale. Whole numbers need no separator and are plain literals.
MotorFieldTexts exampleMotorFields(const QLocale &locale)
{
    MotorFieldTexts t;
    t.U = QStringLiteral("380");
    t.f = QStringLiteral("50");
    t.p = QStringLiteral("2");
    t.L1 = shown(27.42, locale);
    t.R1 = shown(2.3, locale);
    t.L2 = shown(27.42, locale);
    t.R2 = shown(5.45, locale);
    t.Lmi = QStringLiteral("300");
    t.Rfe = QStringLiteral("1000");
    t.dPmo = QStringLiteral("0");
    t.Uwagi = QStringLiteral("Typ SZUe54b, Pn=2.2kW, Nn=1400 obr/min, Un=220/380, In=8/4.6A, p=2; "
                             "straty biegu jałowego dPmo = 450W (dla 50Hz)");
    return t;
}

// Does the reverse of motorDataFromFields. The inductances are multiplied back by 1000, and p is
// written as a plain integer, so reading the boxes goes through the same scaling.
MotorFieldTexts motorFieldsFromModel(const MotorData &m, const QLocale &locale)
{
    MotorFieldTexts t;
    t.U = shown(m.U, locale);
    t.f = shown(m.f, locale);
    t.p = QString::number(m.p);
    t.R1 = shown(m.R1, locale);
    t.L1 = shown(m.L1 * 1000.0f, locale);
    t.R2 = shown(m.R2, locale);
    t.L2 = shown(m.L2 * 1000.0f, locale);
    t.Rfe = shown(m.Rfe, locale);
    t.Lmi = shown(m.Lmi * 1000.0f, locale);
    t.dPmo = shown(m.dPmo, locale);
    t.Uwagi = m.Uwagi;
    return t;
}

} // namespace velmora
