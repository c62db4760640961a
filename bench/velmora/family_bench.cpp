// SPDX-License-Identifier: GPL-3.0-or-later
// A ten-curve family computed through the stepper, as the progress window runs it.
#include "velmora/dataentry/accept_data.h"
#include "velmora/model/characteristic_point.h"
#include "velmora/model/family_computation.h"
#include "velmora/model/model_startup.h"

#include <benchmark/benchmark.h>

namespace {

velmora::VelmoraModel acceptedTenCurves(const QLocale &locale)
{
    velmora::VelmoraModel model = velmora::startupModel(QStringLiteral("/tmp"));
    model.Scenario = velmora::R2Varied;
    velmora::DataFieldTexts texts;
    texts.motor = velmora::exampleMotorFields(locale);
    // A rotor resistance range of 1 to 10 in steps of 1 gives the ten curves; what acceptData
    // returns is not checked here.
    texts.ranges.R2 = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("1"), QString()};
    velmora::acceptData(model, texts, locale);
    return model;
}

void BM_TenCurveFamily(benchmark::State &state)
{
    const QLocale locale = QLocale::c();
    const velmora::VelmoraModel accepted = acceptedTenCurves(locale);
    velmora::VelmoraModel model = accepted;
    for (auto _ : state) {
        // Every pass gets the accepted motor back, so each computation starts from the same data
        // whatever the last one left in the model.
        model.motor = accepted.motor;
        velmora::FamilyComputation computation(model, locale);
        benchmark::DoNotOptimize(computation.runToEnd());
        // The last point of the tenth curve is read so that the family written into the model
        // counts as used.
        benchmark::DoNotOptimize(model.family.M[10][199]);
    }
    // Ten curves of kPoints points each per iteration, so the items rate compares directly with
    // BM_TwoThousandPoints.
    state.SetItemsProcessed(state.iterations() * 10 * velmora::kPoints);
}
BENCHMARK(BM_TenCurveFamily)->Unit(benchmark::kMicrosecond);

// The point formula alone, for comparison with the whole stepper.
void BM_TwoThousandPoints(benchmark::State &state)
{
    const velmora::VelmoraModel model = acceptedTenCurves(QLocale::c());
    const velmora::CurveConstants curve = velmora::curveConstants(model.motor);
    for (auto _ : state) {
        float sum = 0;
        // The curve index is not used: the same kPoints points are computed ten times, the count
        // of a ten-curve family.
        for (int c = 0; c < 10; ++c)
            for (int k = 0; k < velmora::kPoints; ++k)
                sum += velmora::characteristicPoint(model.motor, curve, k).M;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TwoThousandPoints)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
