// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's ready-made values: torque and current presets, the example
// ramp, the nominal-supply caption and the results-name filter.
#include "dravik/data/drive_presets.h"

#include <gtest/gtest.h>

using namespace dravik;

namespace {
// Decimal comma for both the typed input and the shown text.
const QLocale kPolish(QLocale::Polish, QLocale::Poland);
}

TEST(DrivePresets, RatedTorqueAndItsFractions)
{
    const struct {
        TorquePreset preset;
        const char *shown;
    } cases[] = {{TorquePreset::Rated, "82,76"}, {TorquePreset::Half, "41,38"}, {TorquePreset::Quarter, "20,69"}};
    for (const auto &c : cases) {
        // 13 kW at 1500 rpm: 13000 / (2π·1500/60) = 13000 / 157.08 ≈ 82.76 N·m; half and quarter
        // give 41.38 and 20.69, shown with two decimals and a comma.
        const auto torque = presetTorque(QStringLiteral("13"), QStringLiteral("1500"), c.preset, kPolish);
        ASSERT_TRUE(torque.has_value());
        EXPECT_EQ(presetTorqueText(*torque, kPolish), QString::fromUtf8(c.shown));
    }
    // An empty power or a zero speed gives no value, so a comparison with false passes.
    EXPECT_FALSE(presetTorque(QStringLiteral(""), QStringLiteral("1500"), TorquePreset::Rated, kPolish));
    EXPECT_FALSE(presetTorque(QStringLiteral("13"), QStringLiteral("0"), TorquePreset::Rated, kPolish))
        << "a zero speed gives no torque instead of an infinity";
}

TEST(DrivePresets, CurrentLimitsAreWholeAmperes)
{
    const struct {
        double multiple;
        const char *limit;
    } cases[] = {{1.3, "88"}, {1.6, "108"}, {2.0, "135"}};
    for (const auto &c : cases)
        EXPECT_EQ(presetCurrentLimit(QStringLiteral("67,7"), c.multiple, kPolish), QString::fromUtf8(c.limit));
    EXPECT_FALSE(presetCurrentLimit(QStringLiteral("abc"), 1.3, kPolish));
}

TEST(DrivePresets, RampExampleAndNominalCaption)
{
    const auto ramp = rampExample(QStringLiteral("225,5"), kPolish);
    ASSERT_TRUE(ramp.has_value());
    EXPECT_EQ(ramp->U1, QStringLiteral("45"));
    // U2 repeats the nominal voltage text as it was typed.
    EXPECT_EQ(ramp->U2, QStringLiteral("225,5"));
    EXPECT_EQ(ramp->T, QStringLiteral("1,2"));
    EXPECT_FALSE(rampExample(QStringLiteral(""), kPolish));

    EXPECT_EQ(nominalSupplyCaption(QStringLiteral("220"), kPolish), QStringLiteral("Zasilanie znamionowe Uan = 220 V"));
    // The caption prints a decimal point even though the input was read with a comma.
    EXPECT_EQ(nominalSupplyCaption(QStringLiteral("220,5"), kPolish),
              QStringLiteral("Zasilanie znamionowe Uan = 220.5 V"));
    // A zero or a non-number gives no caption.
    EXPECT_FALSE(nominalSupplyCaption(QStringLiteral("0"), kPolish));
    EXPECT_FALSE(nominalSupplyCaption(QStringLiteral("x"), kPolish));
}

TEST(DrivePresets, ResultsNameFilter)
{
    // Forty characters, so the 32-character limit applies.
    const QString forty = QStringLiteral("ABCDEFGHIJ").repeated(4);
    const struct {
        std::optional<QString> answer;
        std::optional<QString> name;
    } cases[] = {
        {QStringLiteral("Wynik_1.2"), QStringLiteral("Wynik12")},
        {QStringLiteral("___"), std::nullopt},
        {QStringLiteral("  Rozruch - ŁÓDŹ źle  "), QStringLiteral("Rozruch - ŁÓDŹ źle")},
        {QStringLiteral("Quo Vadis Ęń"), QStringLiteral("uo adis ")},
        {forty, forty.left(32)},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // Outer spaces are trimmed, the name is cut to 32 characters, the expected names show which
    // characters are kept, and an answer with nothing left, an empty answer or a cancelled one
    // (nullopt) gives no name.
    for (const auto &c : cases)
        EXPECT_EQ(filterResultsName(c.answer), c.name) << c.answer.value_or(QStringLiteral("<cancelled>")).toStdString();
}
