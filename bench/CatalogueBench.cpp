// The catalogue sweep in one process: every part with every wizard type the
// plug-in builds, each a whole run from the default setup with its files made
// in memory. Pairs the part's family cannot build are refused before any
// work and are not counted as designs.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

void sweep(benchmark::State& state, const std::vector<std::string>& wizards, const std::vector<std::string>& parts)
{
    int64_t made = 0, refused = 0, unbuildable = 0;
    for (auto _ : state) {
        made = refused = unbuildable = 0;
        for (const auto& part : parts)
            for (const auto& wizard : wizards) {
                Tsy_RunOptions options;
                options.wizard = wizard;
                options.part = part;
                MemoryRun run;
                int rc = run.Run(options);
                made += rc == Tsy_HostSession::kOk;
                refused += rc == Tsy_HostSession::kFailed;
                unbuildable += rc == Tsy_HostSession::kUsage;
            }
    }
    state.counters["designs"] = static_cast<double>(made);
    state.counters["refused"] = static_cast<double>(refused);
    state.counters["unbuildable"] = static_cast<double>(unbuildable);
    // Seconds per design written, over every iteration.
    state.counters["per_design"] = benchmark::Counter(static_cast<double>(made * state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

void RegisterCatalogueBenchmarks()
{
    std::vector<std::string> wizards = RunnableWizards();
    std::vector<std::string> parts = CatalogueParts();
    benchmark::RegisterBenchmark("Catalogue/InProcess",
                                 [wizards, parts](benchmark::State& s) { sweep(s, wizards, parts); })
        ->Unit(benchmark::kMillisecond);
}
