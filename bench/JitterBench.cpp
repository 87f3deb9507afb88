// The synthesizer jitter calculators, low- and high-frequency, for a part of
// each family group of the fits. One iteration works through a table of
// operating points, as the Clock Frequency Synthesizer page does when it
// lists its candidates.

#include "BenchSupport.h"

#include "db/Tsy_WizData.h"
#include "jitter/Tsy_JitCalcHF.h"
#include "jitter/Tsy_JitCalcLF.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "wizard/Tsy_DCMwiz.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

struct OperatingPoint {
    float fin, fout;
    int m, d;
};

const OperatingPoint kPoints[] = {
    {8.0f, 100.0f, 25, 2},  {25.0f, 75.0f, 3, 1},   {33.3f, 166.5f, 5, 1},  {50.0f, 150.0f, 3, 1},
    {66.0f, 198.0f, 3, 1},  {100.0f, 300.0f, 3, 1}, {125.0f, 62.5f, 2, 4},  {200.0f, 350.0f, 7, 4},
};

// A wizard on the part, wired as the host wires it: the calculators ask it
// for the family and the jitter model.
struct WizardOnPart {
    Tsy_RecordingStream stream;
    std::unique_ptr<Tsy_WizData> data;
    Tsy_DCMwiz wizard{"dcm", true};

    explicit WizardOnPart(const std::string& partName)
    {
        Tsy_PartInfo part;
        Tsy_DeviceCatalog::Instance().FindPart(partName, part);
        data = Tsy_NewDesignFor(part);
        Tsy_WizContext ctx = Tsy_ContextForPart(part);
        ctx.data = data.get();
        ctx.stream = &stream;
        wizard.SetContext(ctx);
    }
};

template <typename Calculator>
void calculate(benchmark::State& state, const std::string& part)
{
    WizardOnPart on(part);
    Calculator calc(&on.wizard);
    for (auto _ : state)
        for (const auto& p : kPoints) {
            float r1 = 0, r2 = 0, r3 = 0, r4 = 0;
            benchmark::DoNotOptimize(calc.CalculateJitter(nullptr, p.fin, p.fout, p.m, p.d, r1, r2, r3, r4));
            benchmark::DoNotOptimize(r2 + r4);
        }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * std::size(kPoints)));
}

} // namespace

void RegisterJitterBenchmarks()
{
    // Taldor-II Pro, generation 4/5 (noise-free model), and the older families.
    for (const char* part : {"t2p7-5", "t5da1-1", "t2a250-4"}) {
        std::string name(part);
        benchmark::RegisterBenchmark(("Jitter/LF/" + name).c_str(),
                                     [name](benchmark::State& s) { calculate<Tsy_JitCalcLF>(s, name); });
        benchmark::RegisterBenchmark(("Jitter/HF/" + name).c_str(),
                                     [name](benchmark::State& s) { calculate<Tsy_JitCalcHF>(s, name); });
    }
}
