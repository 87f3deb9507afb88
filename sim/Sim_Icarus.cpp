/*
 * Writes a testbench and a design into a fresh temporary folder, compiles them with iverilog
 * against the models folder, runs the result with vvp and reports the first step that failed. Both
 * tools are looked up on the search path before anything is written, and each gets two minutes
 * before it is killed. A requested waveform is copied out before the function returns, because the
 * temporary folder and everything in it goes away at that point.
 */
#include "sim/Sim_Icarus.h"

#include "lib/Tsy_DataDir.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// No simulation of ours runs this long; one that does has hung.
constexpr int kToolTimeoutMs = 120000;

bool writeFile(const QString& path, const std::string& text)
{
    QFile f(path);
    // Truncate, so a reused path keeps no bytes beyond the new text; a short write counts as
    // failure.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.data(), qint64(text.size())) == qint64(text.size());
}

struct ToolResult {
    bool finished = false;
    int exitCode = -1;
    std::string out;
};

// A program that cannot start leaves finished false and exitCode -1, which callers treat as a
// failed step.
ToolResult runTool(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    ToolResult r;
    if (!p.waitForStarted())
        return r;
    r.finished = p.waitForFinished(kToolTimeoutMs);
    if (!r.finished) {
        // A tool that overruns is killed and waited for; whatever it printed so far is still read
        // below.
        p.kill();
        p.waitForFinished();
    }
    // A crash or kill yields -1 rather than whatever exit code the process object holds.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAll().toStdString();
    return r;
}

std::string firstLines(const std::string& text)
{
    // At most 600 characters, with newlines turned into spaces, so the error stays on one line.
    std::string shown = text.substr(0, 600);
    for (char& c : shown)
        if (c == '\n')
            c = ' ';
    return shown;
}

} // namespace

std::string Sim_ModelsDir()
{
    return Tsy_DataFile("sim");
}

Sim_IcarusRun Sim_RunIcarus(const std::string& benchText, const std::string& designText, const std::string& modelsDir,
                            const std::string& dumpName, const std::string& dumpTarget)
{
    Sim_IcarusRun run;
    const QString compiler = QStandardPaths::findExecutable("iverilog");
    const QString runner = QStandardPaths::findExecutable("vvp");
    if (compiler.isEmpty() || runner.isEmpty()) {
        run.status = Sim_IcarusRun::ToolMissing;
        run.error = std::string(compiler.isEmpty() ? "iverilog" : "vvp")
                    + " was not found: install Icarus Verilog (tools/install-deps.sh)";
        return run;
    }
    QTemporaryDir folder;
    if (!folder.isValid() || !writeFile(folder.filePath("bench.v"), benchText)
        || !writeFile(folder.filePath("design.v"), designText)) {
        run.status = Sim_IcarusRun::RunFailed;
        run.error = "cannot write the simulation files to a temporary folder";
        return run;
    }
    // The models share their common parts through `include files beside them.
    const QString models = QString::fromStdString(modelsDir);
    ToolResult built = runTool(compiler, {"-g2001", "-o", "bench.vvp", "-y", models, "-I", models, "bench.v", "design.v"},
                               folder.path());
    if (!built.finished || built.exitCode != 0) {
        run.status = Sim_IcarusRun::CompileFailed;
        run.error = "iverilog refused the design: " + firstLines(built.out);
        return run;
    }
    ToolResult ran = runTool(runner, {"-n", "bench.vvp"}, folder.path());
    run.output = ran.out;
    if (!ran.finished || ran.exitCode != 0) {
        run.status = Sim_IcarusRun::RunFailed;
        run.error = ran.finished ? "vvp failed: " + firstLines(ran.out) : "vvp did not finish";
        return run;
    }
    if (!dumpTarget.empty()) {
        const QString target = QString::fromStdString(dumpTarget);
        // QFile::copy will not overwrite an existing file, so an earlier waveform at the target is
        // removed first.
        QFile::remove(target);
        if (!QFile::copy(folder.filePath(QString::fromStdString(dumpName)), target)) {
            run.status = Sim_IcarusRun::RunFailed;
            run.error = "cannot write the waveform to " + dumpTarget;
        }
    }
    return run;
}
