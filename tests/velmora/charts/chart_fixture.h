// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small families filled by hand, and a text measure with fixed sizes, so that
// the chart tests know every label size and every table value they draw.
#include "common/drawing/drawing.h"
#include "velmora/model/velmora_model.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <variant>
#include <vector>

namespace chart_fixture {

constexpr double kCharWidth = 90;   // twips per character of the longest line
constexpr double kLineHeight = 195; // twips per line

inline common::drawing::TextMeasure fixedMeasure()
{
    return [](const QString &text, common::drawing::FontRole) {
        const QStringList lines = text.split(QLatin1Char('\n'));
        qsizetype longest = 0;
        for (const QString &line : lines)
            longest = std::max(longest, line.size());
        return QSizeF(kCharWidth * double(longest), kLineHeight * double(lines.size()));
    };
}

// A family of `values.size()` curves of `scenario`, coloured and labelled
// "c1", "c2", ...; every table is filled by `fill(curve, point)`.
inline velmora::VelmoraModel family(int16_t scenario, std::initializer_list<float> values,
                                    const std::function<float(int, int)> &fill = [](int, int) { return 0.0f; })
{
    velmora::VelmoraModel model;
    model.Scenario = scenario;
    model.CurveCount = static_cast<int16_t>(values.size());
    int c = 1;
    for (float v : values)
        model.FamilyValues[static_cast<size_t>(c++)] = v;
    static const QRgb colours[] = {qRgb(0, 255, 0),     qRgb(0, 255, 255), qRgb(255, 0, 0),   qRgb(255, 255, 255),
                                   qRgb(255, 255, 0),   qRgb(255, 0, 255), qRgb(0, 255, 0),   qRgb(0, 255, 255),
                                   qRgb(255, 0, 0),     qRgb(255, 255, 255)};
    for (int k = 1; k <= velmora::kMaxCurves; ++k) {
        model.CurveColours[static_cast<size_t>(k)] = colours[k - 1];
        model.CurveLabels[static_cast<size_t>(k - 1)] = QStringLiteral("c%1").arg(k);
        model.PrintCurveLabels[static_cast<size_t>(k - 1)] = QStringLiteral("c%1").arg(k);
    }
    model.LastSyncSpeed = 157.0796f;
    for (velmora::Table *table : {&model.family.M, &model.family.I1, &model.family.P1, &model.family.P2,
                                  &model.family.Eta, &model.family.CosFi}) {
        for (int k = 1; k <= model.CurveCount; ++k)
            for (int j = 0; j < velmora::kPoints; ++j)
                (*table)[static_cast<size_t>(k)][static_cast<size_t>(j)] = fill(k, j);
    }
    return model;
}

inline std::vector<common::drawing::Line> linesIn(const common::drawing::Drawing &drawing, QRgb colour)
{
    std::vector<common::drawing::Line> lines;
    for (const auto &shape : drawing.shapes) {
        if (const auto *line = std::get_if<common::drawing::Line>(&shape); line && line->colour == colour)
            lines.push_back(*line);
    }
    return lines;
}

} // namespace chart_fixture
