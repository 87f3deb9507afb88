// The clock planner's search: a six-output request over every arrangement
// the wizard can build for the benchmark part (one DCM, one PLL, two
// cascaded DCMs, a DCM into a PLL, a PLL into a DCM), limits read once as
// pendra clock reads them. The goal is
// 10 ms a plan; it is measured here, never asserted.

#include "BenchSupport.h"

#include "db/Tsy_WizData.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "planner/Tsy_ClockPlanner.h"
#include "wizard/Tsy_DCMwiz.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

Tsy_PlanLimits limitsOf(const std::string& partName)
{
    Tsy_RecordingStream stream;
    Tsy_PartInfo part;
    Tsy_DeviceCatalog::Instance().FindPart(partName, part);
    std::unique_ptr<Tsy_WizData> data = Tsy_NewDesignFor(part);
    Tsy_WizContext ctx = Tsy_ContextForPart(part);
    ctx.data = data.get();
    ctx.stream = &stream;
    Tsy_DCMwiz wizard("dcm", true);
    wizard.SetContext(ctx);
    return Tsy_ReadPlanLimits(wizard);
}

// No arrangement makes all six within the tolerance (the best misses by
// about 2%), so every miss is explained too.
Tsy_PlanRequest sixOutputs()
{
    Tsy_PlanRequest r;
    r.inMhz = 100.0;
    r.outputs = {{"sys", 150, 0, .5},  {"eth", 125, 90, .5},     {"slow", 33.333, 0, .5},
                 {"mem", 200, 0, .5}, {"audio", 12.288, 0, .5}, {"io", 50, 180, .5}};
    return r;
}

void BM_PlanSixOutputs(benchmark::State& state)
{
    const Tsy_PlanLimits limits = limitsOf(kBenchPart);
    const Tsy_PlanRequest request = sixOutputs();
    // A planner of its own for each question, as the plug-in answers them.
    for (auto _ : state) {
        const Tsy_ClockPlanner planner(limits);
        Tsy_PlanAnswer answer = planner.Plan(request);
        benchmark::DoNotOptimize(answer.plans.data());
    }
}
BENCHMARK(BM_PlanSixOutputs)->Unit(benchmark::kMillisecond);

// Six clocks one PLL makes exactly (VCO 600 MHz over 3, 4, 6, 12, 24 and
// 5), with phases: the everyday case, where every other arrangement is
// still searched but nothing needs explaining.
Tsy_PlanRequest sixOutputsExact()
{
    Tsy_PlanRequest r;
    r.inMhz = 100.0;
    r.outputs = {{"cpu", 200, 0, .5}, {"sys", 150, 0, .5},    {"mem", 100, 90, .5},
                 {"per", 50, 0, .5},  {"slow", 25, 180, .5}, {"dsp", 120, 0, .5}};
    return r;
}

void BM_PlanSixOutputsExact(benchmark::State& state)
{
    const Tsy_PlanLimits limits = limitsOf(kBenchPart);
    const Tsy_PlanRequest request = sixOutputsExact();
    for (auto _ : state) {
        const Tsy_ClockPlanner planner(limits);
        Tsy_PlanAnswer answer = planner.Plan(request);
        benchmark::DoNotOptimize(answer.plans.data());
    }
}
BENCHMARK(BM_PlanSixOutputsExact)->Unit(benchmark::kMillisecond);

// Six clocks from 50 MHz that the arrangements make one by one but none
// makes together (a PLL's counters stop above 2.5 MHz, a DCM has too few
// outputs of phase 0): every arrangement searched, and each miss explained.
Tsy_PlanRequest sixOutputsNoPlanMakes()
{
    Tsy_PlanRequest r;
    r.inMhz = 50.0;
    r.outputs = {{"a", 125, 0, .5},  {"b", 25, 0, .5},   {"c", 2.5, 0, .5},
                 {"d", 13.7, 0, .5}, {"e", 77.7, 0, .5}, {"f", 201.3, 0, .5}};
    return r;
}

void BM_PlanSixOutputsBeyondTolerance(benchmark::State& state)
{
    const Tsy_PlanLimits limits = limitsOf(kBenchPart);
    const Tsy_PlanRequest request = sixOutputsNoPlanMakes();
    for (auto _ : state) {
        const Tsy_ClockPlanner planner(limits);
        Tsy_PlanAnswer answer = planner.Plan(request);
        benchmark::DoNotOptimize(answer.problems.data());
    }
}
BENCHMARK(BM_PlanSixOutputsBeyondTolerance)->Unit(benchmark::kMillisecond);

// What pendra clock pays once per run before the search.
void BM_ReadPlanLimits(benchmark::State& state)
{
    for (auto _ : state) {
        Tsy_PlanLimits limits = limitsOf(kBenchPart);
        benchmark::DoNotOptimize(limits.pll.maxM);
    }
}
BENCHMARK(BM_ReadPlanLimits)->Unit(benchmark::kMillisecond);

} // namespace
