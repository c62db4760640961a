// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The range tabs of the data dialog: the checks of each scenario's boxes, the
// family of values a range gives, and the texts the tabs are filled with.
#include "velmora/model/velmora_model.h"

#include "common/messages/message.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace velmora {

// The boxes of one range tab: from, to, step and (UfVaried only) U/f.
struct RangeFieldTexts {
    QString from, to, step, ratio;
};

// All four range tabs, named like ScenarioRanges.
struct ScenarioFieldTexts {
    RangeFieldTexts U;   // tab 3, Text11..Text13  (UVaried)
    RangeFieldTexts Uf;  // tab 4, Text4..Text7    (UfVaried)
    RangeFieldTexts f;   // tab 5, Text1..Text3    (FVaried)
    RangeFieldTexts R2;  // tab 6, Text8..Text10   (R2Varied)

    RangeFieldTexts &of(int16_t kind);
    const RangeFieldTexts &of(int16_t kind) const;
};

// The tab index (3..6) of a scenario's range, 0 for no scenario.
int scenarioTab(int16_t kind);
// The objectNames of a scenario's boxes in the order from, to, step[, ratio].
QStringList scenarioBoxes(int16_t kind);
// "f = Var", "U = Var; f = Var", "R2p = Var", "U = Var"; empty for no scenario.
QString scenarioLabel(int16_t kind);

struct ScenarioCheck {
    std::optional<common::messages::Message> fault;  // the first failing check
    Range range;
    float ratio = 0;  // UfVaried only
};

// The checks of one scenario's boxes, in the dialog's order.
ScenarioCheck checkScenarioFields(int16_t kind, const RangeFieldTexts &texts, const QLocale &locale);

// The number of values from, from + step, ... up to `to`, added up in single
// precision; a sum within a thousandth of the step of `to` counts as `to`
// itself, so the end of a range is always included. Counting stops at
// `limit`, so a step too small to move the value never hangs.
int countFamily(const Range &range, int limit = kMaxCurves + 1);

// Fills values[1..N] with the family of a range of at most kMaxCurves values,
// counted as countFamily does: the sums as they are, the last one `to` when
// it lands within the tolerance. Returns N.
int buildFamily(const Range &range, std::array<float, kMaxCurves + 1> &values);

// The refusal of a range with more than ten values.
common::messages::Message tooSmallStepMessage(int16_t kind);

// The note for FVaried and UfVaried when the last curve's frequency is above
// 1.2 times the motor's; nullopt otherwise.
std::optional<common::messages::Message> frequencyAboveNominalNote(int16_t kind, float lastValue, float ratio,
                                                                   float motorF);

// "Dane przykładowe" of a range tab.
RangeFieldTexts exampleRangeFields(int16_t kind, const QLocale &locale);

// The texts of a scenario's range as last accepted; all empty unless its
// "from" is above 0.
RangeFieldTexts rangeFieldsFromModel(int16_t kind, const ScenarioRanges &ranges, const QLocale &locale);

} // namespace velmora
