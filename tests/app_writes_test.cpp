// What pendra generate leaves in its output folder when it is killed at a
// random instant, when two runs write into one folder at once, and when a run
// fails: always one whole set of files, and nothing from a failed run.
// (tools/kill-test.sh runs the kill trials by the hundred.)

#include "support/BatchRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Listing = std::map<std::string, std::string>;

Listing listFolder(const std::string& path, const std::string& skipPrefix = "\x01")
{
    Listing out;
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return out;
    while (const dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name != "." && name != ".." && name.rfind(skipPrefix, 0) != 0)
            out[name] = ReadTextFile(path + "/" + name);
    }
    ::closedir(dir);
    return out;
}

const std::vector<std::string> kConfigs = {
    "--wizard dcm --part t5da1-1",
    "--wizard dcm --part t5da1-1 --pin dcm.CLK90=on --set dcm.TESY_ONLY_CLKIN_VALUE=125",
};

// Starts pendra generate CONFIG --module clkgen -o FOLDER, silenced.
pid_t startGenerate(const std::string& config, const std::string& folder)
{
    std::string command =
        "exec " + PendraProgram() + " generate " + config + " --module clkgen -o '" + folder + "' >/dev/null 2>&1";
    pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The two complete sets, written each into a folder of its own.
std::vector<Listing> knownSets(const TempDir& dir)
{
    std::vector<Listing> sets;
    for (size_t i = 0; i < kConfigs.size(); ++i) {
        std::string folder = dir.File("set" + std::to_string(i));
        EXPECT_EQ(waitFor(startGenerate(kConfigs[i], folder)), 0);
        sets.push_back(listFolder(folder));
        // The design, the Verilog and VHDL with their templates, and the constraints.
        EXPECT_EQ(sets.back().size(), 6u);
    }
    EXPECT_NE(sets[0], sets[1]);
    return sets;
}

bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

TEST(Writes, SigkillAtRandomInstantsLeavesTheOldOrTheNewSet)
{
    TempDir dir;
    std::vector<Listing> sets = knownSets(dir);
    std::string out = dir.File("out");
    std::mt19937 random(13);
    Listing old;
    int insideCommit = 0;
    for (int trial = 0; trial < 24; ++trial) {
        size_t cfg = trial % 2;
        pid_t pid = startGenerate(kConfigs[cfg], out);
        // A third of the kills fall anywhere in the run, the others after it
        // takes the lock or writes its journal, to land inside the commit.
        const char* triggers[] = {"", "/.pendra.lock", "/.pendra.journal"};
        std::string trigger = triggers[trial % 3];
        bool ended = false;
        while (!trigger.empty() && !exists(out + trigger) && !ended)
            ended = ::waitpid(pid, nullptr, WNOHANG) == pid;
        useconds_t most = trigger.empty() ? 300000 : 3000;
        ::usleep(std::uniform_int_distribution<useconds_t>(0, most)(random));
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        insideCommit += exists(out + "/.pendra.journal");
        // The next run into the folder recovers it.
        CommandResult probe = RunCommand(PendraProgram() + " generate " + kConfigs[0] + " --module probe -o " + out);
        ASSERT_EQ(probe.status, 0) << probe.err;
        Listing now = listFolder(out, "probe");
        EXPECT_TRUE(now == old || now == sets[cfg]) << "trial " << trial << ": " << now.size() << " files";
        old = now;
    }
    RecordProperty("killed inside a commit", insideCommit);
}

TEST(Writes, ConcurrentRunsIntoOneFolderLeaveOneWholeSet)
{
    TempDir dir;
    std::vector<Listing> sets = knownSets(dir);
    for (int pair = 0; pair < 8; ++pair) {
        std::string out = dir.File("pair" + std::to_string(pair));
        pid_t first = startGenerate(kConfigs[pair % 2], out);
        pid_t second = startGenerate(kConfigs[1 - pair % 2], out);
        EXPECT_EQ(waitFor(first), 0);
        EXPECT_EQ(waitFor(second), 0);
        Listing now = listFolder(out);
        EXPECT_TRUE(now == sets[0] || now == sets[1]) << "pair " << pair << ": " << now.size() << " files";
    }
}

TEST(Writes, AFailedRunWritesNothingAndCreatesNoFolder)
{
    TempDir dir;
    ::mkdir(dir.File("kept").c_str(), 0755);
    ASSERT_EQ(waitFor(startGenerate(kConfigs[0], dir.File("kept"))), 0);
    ::mkdir(dir.File("blocked").c_str(), 0755);
    ::mkdir(dir.File("blocked/clkgen.vhd").c_str(), 0755);
    ASSERT_EQ(RunCommand("touch " + dir.File("blocked/clkgen.tsw")).status, 0);
    ::close(::open(dir.File("plainfile").c_str(), O_CREAT | O_WRONLY, 0644));
    struct Case {
        std::string args;
        std::string expected;
    } cases[] = {
        {kConfigs[0] + " --set dcm.TESY_ONLY_CLKIN_VALUE=1000 -o " + dir.File("new/sub"), "Input Clock Frequency"},
        {kConfigs[1] + " --set dcm.TESY_ONLY_CLKIN_VALUE=1000 -o " + dir.File("kept"), "Input Clock Frequency"},
        {kConfigs[1] + " -o " + dir.File("blocked"), "blocked/clkgen.vhd: cannot be replaced: it is a folder"},
        {kConfigs[0] + " -o " + dir.File("plainfile/sub"), "plainfile/sub: cannot create the output folder: Not a directory"},
    };
    Listing before = listFolder(dir.Path());
    Listing keptBefore = listFolder(dir.File("kept"));
    Listing blockedBefore = listFolder(dir.File("blocked"));
    for (const auto& c : cases) {
        CommandResult r = RunCommand(PendraProgram() + " generate " + c.args + " --module clkgen");
        EXPECT_EQ(r.status, 1) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(listFolder(dir.Path()), before) << c.args;
        EXPECT_EQ(listFolder(dir.File("kept")), keptBefore) << c.args;
        EXPECT_EQ(listFolder(dir.File("blocked")), blockedBefore) << c.args;
    }
}
