// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/model/curve_labels.h"

#include "common/text/patterns.h"

#include <QSet>
#include <algorithm>

namespace velmora {

// Tries 1, 2 and 3 decimals in turn. The loop stops before 4, so 4 is returned without checking
// whether it sets the values apart.
int labelDecimals(const std::vector<float> &values, const QLocale &locale)
{
    for (int decimals = 1; decimals < kMaxLabelDecimals; ++decimals) {
        QSet<QString> seen;
        bool alike = false;
        for (float value : values) {
            const QString text = curveValueText(value, decimals, locale);
            // Once one repeated text is seen the flag stays set, but the remaining values are
            // still formatted and recorded.
            alike = alike || seen.contains(text);
            seen.insert(text);
        }
        if (!alike)
            return decimals;
    }
    return kMaxLabelDecimals;
}

QString curveValueText(float value, int decimals, const QLocale &locale)
{
    return common::text::groupedWithDecimals(value, decimals, locale);
}

CurveLabel curveLabel(const VelmoraModel &model, int c, const QLocale &locale)
{
    // Clamping to 1..kMaxCurves means a CurveCount of 0 still yields one value, and reads stay
    // within FamilyValues' slots 1..10.
    const int curves = std::clamp<int>(model.CurveCount, 1, kMaxCurves);
    std::vector<float> values;
    std::vector<float> frequencies;
    for (int k = 1; k <= curves; ++k) {
        values.push_back(model.FamilyValues[size_t(k)]);
        frequencies.push_back(model.FamilyValues[size_t(k)] / model.ranges.ratio);
    }
    // An out-of-range c reads slot 1 or 10 instead of leaving the array.
    const float value = model.FamilyValues[size_t(std::clamp(c, 1, kMaxCurves))];
    const QString text = curveValueText(value, labelDecimals(values, locale), locale);
    switch (model.Scenario) {
    case FVaried: {
        const QString label = text + QStringLiteral(" Hz");
        return {label, label};
    }
    case UfVaried: {
        // The frequency as the computation sets it: U over the ratio.
        const QString hz =
            curveValueText(value / model.ranges.ratio, labelDecimals(frequencies, locale), locale) + QStringLiteral(" Hz");
        // The chart label breaks the line with "\r", while the print label stays on one line with
        // "; ".
        return {text + QStringLiteral(" V\r") + hz, text + QStringLiteral(" V; ") + hz};
    }
    case R2Varied: {
        const QString label = text + QStringLiteral(" Ohm");
        return {label, label};
    }
    case UVaried: {
        const QString label = text + QStringLiteral(" V");
        return {label, label};
    }
    default:
        return {};
    }
}

} // namespace velmora
