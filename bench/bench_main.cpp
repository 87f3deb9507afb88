// pendra_bench: Pendra's own work, timed in one process. The benchmarks are
// registered at run time because the wizard types come from the plug-in:
// a type it builds is timed as soon as it exists.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    try {
        RegisterRegenerationBenchmarks();
        RegisterDesignFileBenchmarks();
        RegisterHdlBenchmarks();
        RegisterJitterBenchmarks();
        RegisterCatalogueBenchmarks();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pendra_bench: %s\n", e.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    // The registered benchmarks hold loaded designs, whose wizards hand
    // their shared speed data back on destruction: they go while the
    // registry of shared objects still exists, not among the statics at exit.
    benchmark::ClearRegisteredBenchmarks();
    benchmark::Shutdown();
    return 0;
}
