// SPDX-License-Identifier: GPL-3.0-or-later
#include "dravik/data/drive_presets.h"

#include "common/text/numbers.h"
#include "common/text/patterns.h"
#include "common/text/rounding.h"
#include "dravik/data/drive_checks.h"

#include <cmath>
#include <limits>

namespace dravik {

namespace {

// The example texts are written with a period and shown with the locale's
// decimal separator.
QString localised(const char *number, const QLocale &locale)
{
    // Only the period is replaced, so the example text "67.7" shows as "67,7" in a locale whose
    // decimal point is a comma; the example texts hold no other separators.
    QString text = QLatin1String(number);
    return text.replace(u'.', locale.decimalPoint());
}

// Unchecking a component box keeps what its fields hold in DriveData.
void uncheckComponent(DriveForm &form, DriveData &data, int component, const QLocale &locale)
{
    using namespace names;
    static const char *const boxes[] = {CheckLoad1, CheckLoad2, CheckLoad3};
    // The component must be 1, 2 or 3, because it picks one of the three load boxes by component -
    // 1.
    const QString box = QLatin1String(boxes[component - 1]);
    // The fields are read only while the box is still checked; an already unchecked box has its
    // fields left unread.
    if (form.isChecked(box)) {
        const auto keep = [&](const char *field, float &target) {
            // A field that holds no number leaves its DriveData value as it was rather than
            // zeroing it.
            if (const auto value = common::text::parseFloat(form.text(field), locale))
                target = *value;
        };
        switch (component) {
        case 1: keep(TxtLoadA, data.LoadA); break;
        case 2: keep(TxtLoadX, data.LoadX); keep(TxtLoadB, data.LoadB); break;
        // Component 3 reaches this branch and keeps LoadF and LoadC.
        default: keep(TxtLoadF, data.LoadF); keep(TxtLoadC, data.LoadC); break;
        }
    }
    form.setChecked(box, false);
}

} // namespace

void applyExampleData(DriveForm &form, DriveData &data, const QLocale &locale)
{
    using namespace names;
    const struct {
        const char *field;
        const char *text;
    } rated[] = {
        {TxtPn, "13"},    {TxtUan, "220"}, {TxtIan, "67.7"}, {TxtPfn, "186"}, {TxtUfn, "110"}, {TxtRa, "0.4"},
        {TxtLaa, "20"},   {Txtnn, "1500"}, {TxtJn, "1.2"},   {TxtA, "100"},   {TxtIan0, "0"},  {Txtnn0, "0"},
    };
    // The rated texts go to the form only; exampleDriveData brings them into DriveData through
    // acceptDriveData.
    for (const auto &entry : rated)
        form.setText(entry.field, localised(entry.text, locale));

    form.selectSupply(SupplyModes::Nominal);
    data.SupplyMode = SupplyModes::Nominal;

    // Steps 3 and 4 get empty texts, so their fields are cleared while their boxes end up
    // unchecked.
    const char *const resistances[] = {"0.67141", "0.40569", "", ""};
    const char *const times[] = {"1.76", "2.82", "", ""};
    for (int i = 1; i <= 4; ++i) {
        const bool on = i <= 2;
        form.setChecked(indexed(CheckRd, i), on);
        // The flag is written at once, as the box switch writes it, and not left for the commit.
        data.RdOn(i) = on ? kYes : kNo;
        form.setText(indexed(TxtRd, i), localised(resistances[i - 1], locale));
        form.setText(indexed(Txttd, i), localised(times[i - 1], locale));
    }

    form.setText(TxtEps, localised("0.001", locale));
    // Toff is a whole number, so it needs no decimal separator.
    form.setText(TxtToff, QStringLiteral("6"));
    data.Eps = 0.001;
    data.Toff = 6;

    // Checking box 1 shows LoadA in A; the rated torque replaces it below.
    if (!form.isChecked(CheckLoad1))
        form.setText(TxtLoadA, common::text::general(data.LoadA, locale));
    form.setChecked(CheckLoad1, true);
    // Unchecking components 2 and 3 first saves what their fields hold into DriveData, leaving
    // only the constant component on.
    uncheckComponent(form, data, 2, locale);
    uncheckComponent(form, data, 3, locale);
    form.selectLoad(LoadModes::TorqueLaw);
    // This reads the Pn and nn texts written above, so it must follow the rated loop. With "13"
    // and "1500": 13 × 1000 / (1500 × 2π / 60) = 82.7606..., rounded to 82.76 and shown in A.
    if (const auto torque = presetTorque(form.text(TxtPn), form.text(Txtnn), TorquePreset::Rated, locale))
        form.setText(TxtLoadA, presetTorqueText(*torque, locale));

    data.LoadMode = LoadModes::TorqueLaw;
    data.LoadConstOn = kYes;
    data.LoadPowerOn = kNo;
    data.LoadSineOn = kNo;
    // LoadA stays 0 here although the A field shows the rated torque; the value arrives only when
    // the form is committed.
    data.LoadA = 0;
    for (int j = 1; j <= 3; ++j) {
        data.RhOn(j) = kNo;
        form.setChecked(indexed(CheckRh, j), false);
        form.setText(indexed(Txtth, j), QString());
    }
    // Besides the three indexed time fields, the unindexed Txtth field is cleared as well.
    form.setText(Txtth, QString());

    form.selectExcitation(ExcitationModes::SteadyNominal);
    data.ExcitationMode = ExcitationModes::SteadyNominal;
    data.DataEntered = kYes;
}

DriveData exampleDriveData(const QString &workFolder, const QLocale &locale)
{
    DriveData data;
    data.resetToStartupDefaults(workFolder);
    // The form is built from the reset defaults, so every field the example does not touch holds
    // its start-up value.
    DriveForm form = driveFormFromData(data, locale);
    applyExampleData(form, data, locale);
    // The example passes every check; should it ever not, the committed
    // groups are all the example can give.
    acceptDriveData(form, locale, data);
    return data;
}

std::optional<float> presetTorque(const QString &pnText, const QString &nnText, TorquePreset preset,
                                  const QLocale &locale)
{
    const auto pn = common::text::parseFloat(pnText, locale);
    const auto nn = common::text::parseFloat(nnText, locale);
    if (!pn || !nn)
        return std::nullopt;
    // The enum's value is the multiplier (1000, 500 or 250). The numerator is formed in float,
    // while the angular-speed divisor is formed in double and then narrowed.
    const float torque = static_cast<float>(*pn * static_cast<float>(preset))
                         / static_cast<float>(double(*nn) * kTwoPi / 60.0);
    // Two decimals with ties to even, taken on hundredths: 82.7606 × 100 = 8276.06 gives 8276 and
    // then 82.76.
    const double rounded = common::text::roundHalfEven(double(torque) * 100.0) / 100.0;
    // An nn of 0 gives an infinite quotient, which returns nullopt here. A result beyond float's
    // range is also refused before it is narrowed.
    if (!std::isfinite(rounded) || std::fabs(rounded) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(rounded);
}

QString presetTorqueText(float torque, const QLocale &locale)
{
    return common::text::general(torque, locale);
}

std::optional<QString> presetCurrentLimit(const QString &ianText, double multiple, const QLocale &locale)
{
    const auto ian = common::text::parseDouble(ianText, locale);
    if (!ian)
        return std::nullopt;
    // For example, Ian "67.7" × 1.3 = 88.01 gives "88". The fraction is dropped, and a product
    // that fails to convert to int32 returns nullopt.
    const auto limit = common::text::truncToInt32(*ian * multiple);
    if (!limit)
        return std::nullopt;
    return QString::number(*limit);
}

std::optional<RampExample> rampExample(const QString &uanText, const QLocale &locale)
{
    const auto uan = common::text::parseDouble(uanText, locale);
    if (!uan)
        return std::nullopt;
    // For example, Uan "220" × 0.2 = 44 gives U1 "44".
    const auto u1 = common::text::truncToInt32(*uan * 0.2);
    if (!u1)
        return std::nullopt;
    return RampExample{QString::number(*u1), uanText, localised("1.2", locale)};
}

std::optional<QString> nominalSupplyCaption(const QString &uanText, const QLocale &locale)
{
    const auto uan = common::text::parseFloat(uanText, locale);
    // The negated comparison also rejects NaN.
    if (!uan || !(*uan > 0))
        return std::nullopt;
    return QStringLiteral("Zasilanie znamionowe Uan = ") + common::text::plain(*uan).trimmed() + QStringLiteral(" V");
}

std::optional<QString> filterResultsName(const std::optional<QString> &answer)
{
    if (!answer || answer->trimmed().isEmpty())
        return std::nullopt;
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPRSTUWXYZĄĆŁÓŚŹŻ");
    QString kept;
    for (const QChar c : answer->trimmed()) {
        // Letters are matched in upper case, so the lower-case forms pass too; only ASCII digits
        // are kept.
        const bool allowed = letters.contains(c.toUpper()) || (c >= u'0' && c <= u'9') || c == u' ' || c == u'-';
        if (allowed)
            kept += c;
    }
    if (kept.trimmed().isEmpty())
        return std::nullopt;
    // The 32-character cut is taken after filtering, so it counts kept characters only.
    return kept.left(32);
}

} // namespace dravik
