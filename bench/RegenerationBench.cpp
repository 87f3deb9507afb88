// In-process regeneration of a loaded design, per wizard type: what a script
// or a build flow that keeps Pendra loaded pays for each design. Each
// iteration is a whole host run: the saved design read, pages in batch,
// Finish, the design file and the HDL made in memory.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

void RegisterRegenerationBenchmarks()
{
    for (const auto& wizard : RunnableWizards()) {
        std::string why;
        std::string text = DefaultDesign(wizard, kBenchPart, why);
        std::string path = ScratchDir() + "/" + wizard + ".tsw";
        if (!text.empty())
            WriteFile(path, text);
        auto regenerate = [path, why, made = !text.empty()](benchmark::State& state) {
            if (!made) {
                state.SkipWithError(why.c_str());
                return;
            }
            Tsy_RunOptions options;
            options.designFile = path;
            for (auto _ : state) {
                MemoryRun run;
                if (run.Run(options) != Tsy_HostSession::kOk) {
                    state.SkipWithError(run.why.c_str());
                    break;
                }
                benchmark::DoNotOptimize(run.out.hdl.verilog.data());
            }
        };
        benchmark::RegisterBenchmark(("Regenerate/" + wizard).c_str(), regenerate)->Unit(benchmark::kMicrosecond);
    }
}
