// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/dataentry/accept_data.h"

namespace velmora {

AcceptResult acceptData(VelmoraModel &model, const DataFieldTexts &texts, const QLocale &locale)
{
    AcceptResult result;
    if (auto fault = validateMotorFields(texts.motor, locale, MotorCheck::Running)) {
        result.fault = fault;
        return result;
    }
    // Everything is worked out on a copy of the data-entry part; the model
    // takes it only once every check has passed.
    VelmoraModel edited;
    // The draft starts from the model's own data-entry part. A scenario whose range step is
    // skipped therefore keeps the model's ranges, label and family.
    commitAcceptedData(edited, model);
    edited.motor = motorDataFromFields(texts.motor, locale);
    // The entered U, f and R2 are kept apart from motor. restoreForEditing copies them back after
    // a run has changed motor's values.
    edited.nominal = NominalSupply{edited.motor.U, edited.motor.f, edited.motor.R2};

    const int16_t kind = edited.Scenario;
    // Only these scenarios have a range tab. Any other value leaves the ranges, label and family
    // as copied from the model.
    if (kind >= FVaried && kind <= UVaried) {
        const ScenarioCheck check = checkScenarioFields(kind, texts.ranges.of(kind), locale);
        if (check.fault) {
            result.fault = check.fault;
            return result;
        }
        // The family is counted before it is built, so too many values are refused before
        // FamilyValues is written.
        if (countFamily(check.range) > kMaxCurves) {
            result.fault = tooSmallStepMessage(kind);
            return result;
        }
        switch (kind) {
        case FVaried: edited.ranges.f = check.range; break;
        case UfVaried:
            edited.ranges.Uf = check.range;
            edited.ranges.ratio = check.ratio;
            break;
        case R2Varied: edited.ranges.R2 = check.range; break;
        case UVaried: edited.ranges.U = check.range; break;
        }
        edited.ScenarioLabel = scenarioLabel(kind);
        // The count that buildFamily returns becomes CurveCount. It is the upper end of the
        // FamilyValues[1..CurveCount] range that the result promises.
        edited.CurveCount = int16_t(buildFamily(check.range, edited.FamilyValues));
        // The note looks only at the family's last value. It is shown, but it does not stop the
        // run.
        result.note = frequencyAboveNominalNote(kind, edited.FamilyValues[edited.CurveCount], check.ratio,
                                                edited.motor.f);
    }

    // DataEntered is set on the draft so that the commit carries it over into the model.
    edited.DataEntered = true;
    commitAcceptedData(model, edited);
    result.accepted = true;
    return result;
}

// Fields are copied one by one so that the model's results, labels and colours stay. Any field
// added to the dialog's part must be added here too, or accepted data will lose it.
void commitAcceptedData(VelmoraModel &model, const VelmoraModel &edited)
{
    model.motor = edited.motor;
    model.nominal = edited.nominal;
    model.Scenario = edited.Scenario;
    model.ranges = edited.ranges;
    model.FamilyValues = edited.FamilyValues;
    model.CurveCount = edited.CurveCount;
    model.ScenarioLabel = edited.ScenarioLabel;
    model.DataEntered = edited.DataEntered;
}

void restoreForEditing(VelmoraModel &model)
{
    // A model that was never accepted has no nominal values to put back.
    if (!model.DataEntered)
        return;
    model.motor.U = model.nominal.U;
    model.motor.f = model.nominal.f;
    model.motor.R2 = model.nominal.R2;
}

DataFieldTexts dialogFieldsFromModel(const VelmoraModel &model, const QLocale &locale)
{
    DataFieldTexts texts;
    texts.motor = motorFieldsFromModel(model.motor, locale);
    for (int16_t kind : {FVaried, UfVaried, R2Varied, UVaried})
        texts.ranges.of(kind) = rangeFieldsFromModel(kind, model.ranges, locale);
    return texts;
}

} // namespace velmora
