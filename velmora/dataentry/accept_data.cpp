// SPDX-License-Identifier: GPL-3.0-or-later
#include "velmora/dataentry/accept_data.h"

namespace velmora {

AcceptResult acceptData(VelmoraModel &model, const DataFieldTexts &texts, const QLocale &locale,
                        float lowestRfe)
{
    AcceptResult result;
    if (auto fault = validateMotorFields(texts.motor, locale, lowestRfe)) {
        result.fault = fault;
        return result;
    }
    model.motor = motorDataFromFields(texts.motor, locale);
    model.nominal = NominalSupply{model.motor.U, model.motor.f, model.motor.R2};

    const int16_t kind = model.Scenario;
    if (kind >= FVaried && kind <= UVaried) {
        const ScenarioCheck check = checkScenarioFields(kind, texts.ranges.of(kind), locale);
        if (check.fault) {
            result.fault = check.fault;
            return result;
        }
        switch (kind) {
        case FVaried: model.ranges.f = check.range; break;
        case UfVaried:
            model.ranges.Uf = check.range;
            model.ranges.ratio = check.ratio;
            break;
        case R2Varied: model.ranges.R2 = check.range; break;
        case UVaried: model.ranges.U = check.range; break;
        }
        model.ScenarioLabel = scenarioLabel(kind);

        if (countFamily(check.range) > kMaxCurves) {
            result.fault = tooSmallStepMessage(kind);
            return result;
        }
        model.CurveCount = int16_t(buildFamily(check.range, model.FamilyValues));
        result.note = frequencyAboveNominalNote(kind, model.FamilyValues[model.CurveCount], check.ratio,
                                                model.motor.f);
    }

    model.DataEntered = true;
    model.CurrentPoint = 0;
    model.CurrentCurve = 0;
    result.accepted = true;
    return result;
}

void restoreForEditing(VelmoraModel &model)
{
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
