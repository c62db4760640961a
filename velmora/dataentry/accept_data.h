// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the data dialog (FrmDane) does with the model, as functions of its
// field texts and a QLocale. The dialog only reads its boxes, calls these and
// shows what they return:
//
//   Opening:   restoreForEditing(model); if model.DataEntered, fill the boxes
//              from dialogFieldsFromModel(model, locale) and set the option of
//              model.Scenario.
//   Option N:  model.Scenario = N at once (even if the dialog is cancelled).
//   Examples:  exampleMotorFields(locale), exampleRangeFields(kind, locale).
//   Save:      validateMotorFields(texts.motor, locale, 0), then the .ch1 codec
//              (motor_file.h).
//   "OK":      AcceptResult r = acceptData(model, texts, locale);
//              if (r.fault)  show it: when r.fault->pageFirst select tab
//                            r.fault->page first, then the message box (icon,
//                            title, text), then select the tab (if not yet) and
//                            focus r.fault->field; the dialog stays open.
//              else          show r.note if any (information box), close the
//                            dialog and run FamilyComputation on the model.
//
// Message texts use a carriage return as line break.
#include "velmora/dataentry/motor_fields.h"
#include "velmora/dataentry/scenario_fields.h"
#include "velmora/model/velmora_model.h"

#include "common/messages/message.h"

#include <QLocale>
#include <optional>

namespace velmora {

struct DataFieldTexts {
    MotorFieldTexts motor;
    ScenarioFieldTexts ranges;
};

// The lowest core-loss resistance "OK" accepts.
inline constexpr float kLowestRfeForRun = 500.0f;

struct AcceptResult {
    // The model is set for a run: DataEntered true, CurrentCurve and
    // CurrentPoint 0, the family in FamilyValues[1..CurveCount].
    bool accepted = false;
    std::optional<common::messages::Message> fault;  // a refusal; some of the model may already be written
    std::optional<common::messages::Message> note;   // information to show before the run starts
};

// The "OK" step. Writes, in this order and stopping at the first refusal:
// MotorData and NominalSupply (after the motor checks pass); the scenario's
// ScenarioRanges entry and ScenarioLabel (after its range checks pass);
// FamilyValues and CurveCount (when the range gives at most ten values);
// DataEntered, CurrentPoint and CurrentCurve. With ScenarioKind 0 the range
// step is skipped and the family stays as it is.
AcceptResult acceptData(VelmoraModel &model, const DataFieldTexts &texts, const QLocale &locale,
                        float lowestRfe = kLowestRfeForRun);

// Before the dialog shows a model that already ran: puts the entered U, f
// and R2 back in place of the last curve's values.
void restoreForEditing(VelmoraModel &model);

// The boxes of the dialog for the model's data: the motor, and each range
// tab whose accepted "from" is above 0.
DataFieldTexts dialogFieldsFromModel(const VelmoraModel &model, const QLocale &locale);

} // namespace velmora
