// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/charts/chart_style.h"

#include "velmora/charts/chart_scale.h"

#include <QRegularExpression>
#include <array>

namespace velmora {

namespace {

using common::text::Pattern;
using F = CharacteristicFamily;

// Built once, on the first call, and indexed by kind − 1. The fields follow ChartStyle's order.
// Only the current chart stops at non-positive values and masks bands, and only the torque chart
// has MaxMarkers. Efficiency and power factor take their scale from positive values only, and
// power factor has no unit line.
const std::array<ChartStyle, kChartKinds> &styles()
{
    static const std::array<ChartStyle, kChartKinds> table = {{
        {&F::M, ScaleRule::AllMagnitudes, TickStyle::ScaledFixed, Pattern::Grouped, QStringLiteral("{Nm}"),
         false, FramePainting::MaskBelowAxis, true},
        {&F::I1, ScaleRule::AllMagnitudes, TickStyle::ScaledFixed, Pattern::Grouped, QStringLiteral("{A}"),
         true, FramePainting::MaskBands, false},
        {&F::P1, ScaleRule::AllMagnitudes, TickStyle::ScaledGrouped, Pattern::Grouped, QStringLiteral("{W}"),
         false, FramePainting::MaskBelowAxis, false},
        {&F::P2, ScaleRule::AllMagnitudes, TickStyle::ScaledGrouped, Pattern::Grouped, QStringLiteral("{W}"),
         false, FramePainting::MaskBelowAxis, false},
        // "###,#0.0" and "#,##0.0" write the same text.
        {&F::Eta, ScaleRule::PositiveOnly, TickStyle::Grouped, Pattern::Grouped, QStringLiteral("{%}"),
         false, FramePainting::MaskBelowAxis, false},
        {&F::CosFi, ScaleRule::PositiveOnly, TickStyle::Grouped, Pattern::Grouped, QString(),
         false, FramePainting::MaskBelowAxis, false},
    }};
    return table;
}

// Follows the same kind order as the screen styles but with its own rules. Here torque, P1, P2 and
// efficiency scale on positive values, and only P1 may be cut at any point. Only the torque speed
// suffix is written without braces.
const std::array<PrintKind, kChartKinds> &printKinds()
{
    static const std::array<PrintKind, kChartKinds> table = {{
        {&F::M, ScaleRule::PositiveOnly, CurveCut::CutAboveMidSpeed, QStringLiteral(" o/m"), QStringLiteral("{Nm}")},
        {&F::I1, ScaleRule::AllMagnitudes, CurveCut::CutAboveMidSpeed, QStringLiteral(" {o/m}"), QStringLiteral("{A}")},
        {&F::P1, ScaleRule::PositiveOnly, CurveCut::CutAnywhere, QStringLiteral(" {o/m}"), QStringLiteral("{W}")},
        {&F::P2, ScaleRule::PositiveOnly, CurveCut::CutAboveMidSpeed, QStringLiteral(" {o/m}"), QStringLiteral("{W}")},
        {&F::Eta, ScaleRule::PositiveOnly, CurveCut::CutAboveMidSpeed, QStringLiteral(" {o/m}"), QStringLiteral("{-}")},
        {&F::CosFi, ScaleRule::AllMagnitudes, CurveCut::CutAboveMidSpeed, QStringLiteral(" {o/m}"), QStringLiteral("{-}")},
    }};
    return table;
}

// Maps 1..6 to 0..5 and every other kind to 0, so chartStyle and printKind fall back to torque
// instead of reading outside the six entries.
int kindIndex(int kind) { return (kind >= 1 && kind <= kChartKinds) ? kind - 1 : 0; }

} // namespace

const ChartStyle &chartStyle(int kind) { return styles()[kindIndex(kind)]; }

const PrintKind &printKind(int kind) { return printKinds()[kindIndex(kind)]; }

QString chartKindCaption(int kind)
{
    // Any kind outside the six returns an empty string, so buildChartCaption then yields only the
    // parenthesised scenario label.
    switch (kind) {
    case ChartTorque: return QStringLiteral("Moment elektromagn. w funkcji prędkości obrotowej");
    case ChartCurrent: return QStringLiteral("Prąd uzwojeń stojana w funkcji prędkości obrotowej");
    case ChartInputPower: return QStringLiteral("Moc pobierana przez silnik (trzy fazy)");
    case ChartOutputPower: return QStringLiteral("Moc oddawana na wale");
    case ChartEfficiency: return QStringLiteral("Sprawność silnika");
    case ChartPowerFactor: return QStringLiteral("Współczynnik mocy Cos (fi)");
    default: return QString();
    }
}

// Kinds 2..6 are kept; 1, 0, negatives and anything above 6 all select option 1.
int preselectedChartKind(int chartKind) { return (chartKind >= 2 && chartKind <= kChartKinds) ? chartKind : 1; }

QString chartFileName(int kind, const QString &scenarioLabel)
{
    // The topics are indexed by kind − 1, which relies on ChartTorque..ChartPowerFactor being
    // numbered 1..6; any other kind is named "Wykres".
    static const char *const topics[] = {"Moment", "Prad", "Moc_P1", "Moc_P2", "Sprawnosc", "Wspolczynnik_mocy"};
    const QString topic = QString::fromLatin1(kind >= ChartTorque && kind <= ChartPowerFactor ? topics[kind - 1]
                                                                                                : "Wykres");
    // "U = Var; f = Var" names the varied quantities U and f.
    static const QRegularExpression varied(QStringLiteral("(\\w+) = Var"));
    QString symbols;
    // Each " = Var" match adds the word before it, in order. "U = Var; f = Var" gives "Uf", so a
    // torque picture is offered as "Moment_Uf.png"; with no match the name has no underscore, as
    // in "Moment.png".
    for (const QRegularExpressionMatch &match : varied.globalMatch(scenarioLabel))
        symbols += match.captured(1);
    return topic + (symbols.isEmpty() ? QString() : u'_' + symbols) + QStringLiteral(".png");
}

QString buildChartCaption(int kind, const QString &scenarioLabel)
{
    // Only the option caption is trimmed; the scenario label goes between the parentheses as it
    // stands.
    return trimBlanks(chartKindCaption(kind)) + QStringLiteral(" (") + scenarioLabel + QStringLiteral(")");
}

void chooseChartKind(VelmoraModel &model, int kind)
{
    // The caption takes the scenario label the model holds at this moment; a later change of
    // ScenarioLabel does not reach ChartCaption until a kind is chosen again.
    model.ChartCaption = buildChartCaption(kind, model.ScenarioLabel);
    model.ChartKind = static_cast<int16_t>(kind);
}

QRgb printPalette(int curve)
{
    // Ten colours, one per curve. Curves 8, 9 and 10 repeat the colours of curves 1, 2 and 3.
    static const std::array<QRgb, kMaxCurves> palette = {
        qRgb(255, 0, 0), qRgb(0, 0, 128),    qRgb(128, 0, 0), qRgb(128, 0, 128), qRgb(0, 0, 255),
        qRgb(0, 0, 0),   qRgb(87, 172, 41),  qRgb(255, 0, 0), qRgb(0, 0, 128),   qRgb(128, 0, 0),
    };
    // Curve numbers outside 1..kMaxCurves print black instead of indexing past the palette.
    return (curve >= 1 && curve <= kMaxCurves) ? palette[curve - 1] : qRgb(0, 0, 0);
}

} // namespace velmora
