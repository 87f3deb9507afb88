// The HDL files of a generated design, per wizard type: the netlist checked
// and written as Verilog and VHDL, with both instantiation templates.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <memory>

void RegisterHdlBenchmarks()
{
    for (const auto& wizard : RunnableWizards()) {
        Tsy_RunOptions options;
        options.wizard = wizard;
        options.part = kBenchPart;
        auto run = std::make_shared<MemoryRun>();
        if (run->Run(options) != Tsy_HostSession::kOk)
            continue; // the regeneration benchmark reports why
        auto write = [run](benchmark::State& state) {
            const std::vector<std::string> banner = {"clkgen: clock network made by the benchmark."};
            size_t bytes = 0;
            for (auto _ : state) {
                Tsy_HdlFiles files;
                std::string error;
                if (!Tsy_WriteHdl(*run->session.Data(), "clkgen", banner, files, error)) {
                    state.SkipWithError(error.c_str());
                    break;
                }
                bytes += files.verilog.size() + files.vhdl.size() + files.verilogTemplate.size() +
                         files.vhdlTemplate.size();
            }
            state.SetBytesProcessed(static_cast<int64_t>(bytes));
        };
        benchmark::RegisterBenchmark(("Hdl/" + wizard).c_str(), write)->Unit(benchmark::kMicrosecond);
    }
}
