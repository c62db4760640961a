// SPDX-License-Identifier: GPL-3.0-or-later
// The motor's circuit estimated from a tests file and from a catalogue file,
// reading included: what "velmora-cli estimate" and the estimate dialogs wait for.
#include "bench/support/bench_main.h"
#include "velmora/estimate/estimate.h"

#include <benchmark/benchmark.h>

namespace {

// An 11 kW motor: a no-load series at three voltages and a locked-rotor test.
const QByteArray kTests = "U = 400\nf = 50\np = 2\npolaczenie = D\nRdc = 0,9\n"
                          "U0 = 440\nI0 = 6,1\nP0 = 610\n"
                          "U0 = 400\nI0 = 5,2\nP0 = 520\n"
                          "U0 = 300\nI0 = 3,8\nP0 = 350\n"
                          "Uz = 90\nIz = 22\nPz = 1200\nfz = 50\nklasa = B\n";

// The same size from a catalogue, the starting figures included (a single
// cage cannot meet them, so both stages of the fit run).
const QByteArray kCatalogue = "Pn = 11\nUn = 400\nIn = 21,5\nfn = 50\nnn = 1460\neta = 89,5\ncosfi = 0,83\n"
                              "Mk/Mn = 2,8\nMr/Mn = 2,3\nIr/In = 7\npolaczenie = D\nklasa = B\n";

void BM_EstimateFromTests(benchmark::State &state)
{
    for (auto _ : state) {
        const auto tests = velmora::estimate::parseTests(kTests);
        auto result = velmora::estimate::estimateFromTests(std::get<velmora::estimate::LabTests>(tests));
        if (!std::holds_alternative<velmora::estimate::Estimate>(result))
            state.SkipWithError("the tests were refused");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EstimateFromTests)->Unit(benchmark::kMillisecond);

void BM_EstimateFromCatalogue(benchmark::State &state)
{
    for (auto _ : state) {
        const auto catalogue = velmora::estimate::parseCatalogue(kCatalogue);
        auto result = velmora::estimate::estimateFromCatalogue(std::get<velmora::estimate::Catalogue>(catalogue));
        if (!std::holds_alternative<velmora::estimate::Estimate>(result))
            state.SkipWithError("the catalogue was refused");
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_EstimateFromCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) { return runRegisteredBenchmarks(argc, argv); }
