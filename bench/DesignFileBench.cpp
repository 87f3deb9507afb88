// The saved design (.tsw) read into a fresh database for the part, and
// written out again, per wizard type; the database written is the one a
// regeneration left (its netlist included).

#include "BenchSupport.h"

#include "db/Tsy_WizData.h"
#include "design/Tsy_DesignFile.h"
#include "lib/Tsy_DeviceCatalog.h"
#include "wiz/Tsy_WizMain.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each iteration loads into a fresh database for the benchmark part, so no load lands on an
// already filled one. Bytes processed are iterations × text size: for example, 1000 iterations of
// a 20 000-byte text count 20 MB.
void loadDesign(benchmark::State& state, const std::string& text)
{
    Tsy_PartInfo part;
    Tsy_DeviceCatalog::Instance().FindPart(kBenchPart, part);
    for (auto _ : state) {
        std::unique_ptr<Tsy_WizData> data = Tsy_NewDesignFor(part);
        Tsy_DesignFile::LoadText(text, "bench.tsw", *data);
        benchmark::DoNotOptimize(data.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// The run is held by shared_ptr, so its session and the database it left stay alive as long as the
// registered benchmark. The header's module name is fixed to "clkgen" rather than taken from the
// run.
void saveDesign(benchmark::State& state, const std::shared_ptr<MemoryRun>& run)
{
    Tsy_DesignHeader header;
    header.wizard = run->session.Wizard()->GetKeyword();
    header.part = kBenchPart;
    header.module = "clkgen";
    header.version = PENDRA_VERSION;
    size_t bytes = 0;
    for (auto _ : state) {
        // Bytes are summed from each text produced, not taken from the first one.
        std::string text = Tsy_DesignFile::ToText(header, *run->session.Data());
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

} // namespace

void RegisterDesignFileBenchmarks()
{
    for (const auto& wizard : RunnableWizards()) {
        Tsy_RunOptions options;
        options.wizard = wizard;
        options.part = kBenchPart;
        // shared_ptr because the registration lambda copies what it captures, and the run must
        // outlive this loop.
        auto run = std::make_shared<MemoryRun>();
        if (run->Run(options) != Tsy_HostSession::kOk)
            continue; // the regeneration benchmark reports why
        std::string text = run->out.design;
        // The design text is captured by value, so the load benchmark does not depend on the run
        // staying alive.
        benchmark::RegisterBenchmark(("DesignFile/Load/" + wizard).c_str(),
                                     [text](benchmark::State& s) { loadDesign(s, text); })
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("DesignFile/Save/" + wizard).c_str(),
                                     [run](benchmark::State& s) { saveDesign(s, run); })
            ->Unit(benchmark::kMicrosecond);
    }
}
