// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the data dialog (FrmDane) does with the model, as functions of its
// field texts and a QLocale. The dialog works on a copy of the model (its
// draft) and only reads its boxes, calls these and shows what they return;
// the model itself changes only on an accepted "OK":
//
//   Opening:   draft := model; restoreForEditing(draft); if draft.DataEntered,
//              fill the boxes from dialogFieldsFromModel(draft, locale) and
//              set the option of draft.Scenario.
//   Option N:  draft.Scenario = N.
//   Examples:  exampleMotorFields(locale), exampleRangeFields(kind, locale).
//   Save:      validateMotorFields(texts.motor, locale, MotorCheck::Saving), then the .ch1 codec
//              (motor_file.h).
//   "OK":      AcceptResult r = acceptData(draft, texts, locale);
//              if (r.fault)  show it: when r.fault->pageFirst select tab
//                            r.fault->page first, then the message box (icon,
//                            title, text), then select the tab (if not yet) and
//                            focus r.fault->field; the dialog stays open and
//                            neither the draft nor the model has changed.
//              else          show r.note if any (information box),
//                            commitAcceptedData(model, draft), close the
//                            dialog and run FamilyComputation on the model.
//   "Anuluj":  the draft is dropped.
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

struct AcceptResult {
    // The model is set for a run: DataEntered true, the family in
    // FamilyValues[1..CurveCount].
    bool accepted = false;
    std::optional<common::messages::Message> fault;  // a refusal; the model is as it was
    std::optional<common::messages::Message> note;   // information to show before the run starts
};

// The "OK" step. Checks the motor fields, then the range of the model's
// scenario and the number of its values; on the first refusal nothing of the
// model changes. Once all pass it writes MotorData and NominalSupply, the
// scenario's ScenarioRanges entry and ScenarioLabel, FamilyValues and
// CurveCount and DataEntered. With ScenarioKind 0
// the range step is skipped and the family stays as it is.
AcceptResult acceptData(VelmoraModel &model, const DataFieldTexts &texts, const QLocale &locale);

// Copies what the data dialog edits (the motor, the nominal supply, the
// scenario with its ranges, label and family of values, DataEntered and the
// computation's start) from `edited` into `model`; the result tables, labels,
// colours and the rest stay.
void commitAcceptedData(VelmoraModel &model, const VelmoraModel &edited);

// Before the dialog shows a model that already ran: puts the entered U, f
// and R2 back in place of the last curve's values.
void restoreForEditing(VelmoraModel &model);

// The boxes of the dialog for the model's data: the motor, and each range
// tab whose accepted "from" is above 0.
DataFieldTexts dialogFieldsFromModel(const VelmoraModel &model, const QLocale &locale);

} // namespace velmora
