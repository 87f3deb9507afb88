// Writing a set of files all or nothing: a failure injected at every step of
// a commit leaves the old set, a death at every step (of the commit, and of
// the recovery after it) leaves the old or the new set once the next run has
// recovered, and nothing but the set is left in the folder.

#include "design/Tsy_OutputSet.h"
#include "support/TestDesign.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every entry of a folder, with its content ("<folder>" for folders).
using Listing = std::map<std::string, std::string>;

// Returns an empty listing when the folder cannot be opened, so a missing folder compares equal to
// Listing(). Each file's content is read in full, so any equality check also compares contents and
// not just names.
Listing listFolder(const std::string& path)
{
    Listing out;
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return out;
    while (const dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        if (name == "." || name == "..")
            continue;
        // lstat does not follow links, so a link to a folder is read as a file rather than listed
        // as "<folder>".
        struct stat st {};
        ::lstat((path + "/" + name).c_str(), &st);
        out[name] = S_ISDIR(st.st_mode) ? "<folder>" : ReadTextFile(path + "/" + name);
    }
    ::closedir(dir);
    return out;
}

// The folder is created first, and an existing one is left as it is. With an empty listing only
// the folder is made, which is how the "empty folder" scenario gets its folder.
void writeFiles(const std::string& folder, const Listing& files)
{
    ::mkdir(folder.c_str(), 0755);
    for (const auto& [name, content] : files)
        std::ofstream(folder + "/" + name) << content;
}

// Only feeds failure messages. Each entry is cut to its first 12 characters, e.g. "top.tsw=new
// design ".
std::string describe(const Listing& l)
{
    std::string out;
    for (const auto& [name, content] : l)
        out += name + "=" + content.substr(0, 12) + " ";
    return out;
}

// Every test commits these three files. Old sets overlap them by name, so a commit both replaces
// files and adds new ones.
const Listing kNewSet = {{"top.tsw", "new design"}, {"top.v", "new verilog"}, {"top.vhd", "new vhdl"}};

// Old sets a commit meets: all files, some files, an empty folder, none.
struct Scenario {
    const char* name;
    Listing old;
    // When false, setUp creates neither "out" nor "out/sub", and the listing of the folder is
    // empty.
    bool folderExists;
};

// The second scenario holds a file outside the new set ("notes.txt"), which every outcome must
// keep. It also lacks two of the new set's files, so the commit creates those.
const Scenario kScenarios[] = {
    {"whole old set", {{"top.tsw", "old design"}, {"top.v", "old verilog"}, {"top.vhd", "old vhdl"}}, true},
    {"part of an old set beside other files", {{"top.v", "old verilog"}, {"notes.txt", "mine"}}, true},
    {"empty folder", {}, true},
    {"no folder yet", {}, false},
};

// The scenario's folder: "out/sub" inside the scratch folder, so that a
// commit into a missing folder creates two.
std::string setUp(const TempDir& dir, const Scenario& s)
{
    std::string folder = dir.File("out/sub");
    // "out" is made here because writeFiles creates only the last level of the path.
    if (s.folderExists) {
        ::mkdir(dir.File("out").c_str(), 0755);
        writeFiles(folder, s.old);
    }
    return folder;
}

// Gives each file its full path under the folder. Nothing is written until Commit.
Tsy_OutputSet newSetIn(const std::string& folder)
{
    Tsy_OutputSet set;
    for (const auto& [name, content] : kNewSet)
        set.Add(folder + "/" + name, content);
    return set;
}

// New contents win on a shared name, and names only in old stay. For the second scenario this
// gives notes.txt=mine plus the three new files.
Listing merged(const Listing& old, const Listing& add)
{
    Listing out = old;
    for (const auto& [name, content] : add)
        out[name] = content;
    return out;
}

// Index of the last "remove journal" step, or steps.size() when there is none. A stop at that
// index or earlier is expected to leave the old set; only a stop after it keeps the new one.
size_t commitPointOf(const std::vector<std::string>& steps)
{
    size_t at = steps.size();
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == "remove journal")
            at = i;
    return at;
}

// The labels of a successful commit's steps in that scenario.
std::vector<std::string> stepsOf(const Scenario& s)
{
    // A fresh scratch folder per call, so recording the steps never disturbs the folder a test
    // later checks.
    TempDir dir;
    std::string folder = setUp(dir, s);
    std::vector<std::string> steps;
    Tsy_OutputSet set = newSetIn(folder);
    // Records each label and lets every step go ahead. The labels then name the stop points in the
    // other tests' messages.
    set.SetStepHook([&](const std::string& step) {
        steps.push_back(step);
        return true;
    });
    std::string error;
    // The recorded labels are only meaningful for a commit that ran to its end.
    EXPECT_TRUE(set.Commit(error)) << error;
    return steps;
}

// Runs a commit in a child process that dies (as by SIGKILL: no cleanup)
// just before step 'deathAt'.
void commitAndDie(const std::string& folder, size_t deathAt, bool recovering)
{
    // The child leaves through _exit, so no destructors or exit handlers run. Whatever it has
    // written to disk is what the next run finds.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Tsy_OutputSet set = newSetIn(folder);
        size_t count = 0;
        set.SetStepHook([&](const std::string&) {
            // Hook calls are counted from 0, so deathAt 0 dies before the first step. A deathAt
            // past the last step lets the run finish and exit normally.
            if (count++ == deathAt)
                ::_exit(0);
            return true;
        });
        std::string error;
        // With recovering set, the hook counts the steps of Recover on the folder instead of the
        // commit's.
        if (recovering)
            set.Recover(folder, error);
        else
            set.Commit(error);
        ::_exit(0);
    }
    // The parent waits, so the folder is inspected only after the child is gone. The status is not
    // looked at because the child exits with 0 either way.
    int status = 0;
    ::waitpid(child, &status, 0);
}

} // namespace

TEST(OutputSet, FailureAtEveryStepLeavesTheOldSetAndNoFolder)
{
    for (const auto& s : kScenarios) {
        std::vector<std::string> steps = stepsOf(s);
        // A step list this long shows the hook is called throughout the commit, so the loop below
        // tests more than a handful of stop points.
        ASSERT_GT(steps.size(), 10u) << s.name;
        size_t commitPoint = commitPointOf(steps);
        for (size_t failAt = 0; failAt < steps.size(); ++failAt) {
            TempDir dir;
            std::string folder = setUp(dir, s);
            Tsy_OutputSet set = newSetIn(folder);
            size_t count = 0;
            // Returns false exactly once, at the failAt-th call; calls after it return true again.
            set.SetStepHook([&](const std::string&) { return count++ != failAt; });
            std::string error;
            bool ok = set.Commit(error);
            std::string where = std::string(s.name) + ", failing at '" + steps[failAt] + "'";
            // After the commit point nothing can fail the commit; an old copy
            // left behind goes with the next run.
            EXPECT_EQ(ok, failAt > commitPoint) << where << ": " << error;
            if (ok) {
                // A recovery with an empty set clears anything the successful commit left behind
                // before the folder is compared.
                ASSERT_TRUE(Tsy_OutputSet().Recover(folder, error)) << error;
                EXPECT_EQ(listFolder(folder), merged(s.old, kNewSet)) << where;
                continue;
            }
            EXPECT_NE(error.find("Input/output error"), std::string::npos) << where << ": " << error;
            // The error must stay on one line even when a step fails.
            EXPECT_EQ(error.find('\n'), std::string::npos) << where;
            // With no folder to begin with, the whole scratch folder must be empty, so neither
            // "out" nor "out/sub" may remain.
            if (s.folderExists)
                EXPECT_EQ(listFolder(folder), s.old) << where << ": " << describe(listFolder(folder));
            else
                EXPECT_EQ(listFolder(dir.Path()), Listing()) << where << ": a failed run creates no folders";
        }
    }
}

TEST(OutputSet, DeathAtEveryStepIsRolledBackOrKeptByTheNextRun)
{
    for (const auto& s : kScenarios) {
        std::vector<std::string> steps = stepsOf(s);
        size_t commitPoint = commitPointOf(steps);
        for (size_t deathAt = 0; deathAt < steps.size(); ++deathAt) {
            TempDir dir;
            std::string folder = setUp(dir, s);
            commitAndDie(folder, deathAt, false);
            std::string error;
            // The next run is played by a recovery in the parent, with an empty set. Dying at the
            // commit point itself, before "remove journal" runs, must roll back to the old set.
            ASSERT_TRUE(Tsy_OutputSet().Recover(folder, error)) << error;
            Listing now = listFolder(folder);
            std::string where = std::string(s.name) + ", dying at '" + steps[deathAt] + "': " + describe(now);
            Listing expected = deathAt > commitPoint ? merged(s.old, kNewSet) : s.old;
            EXPECT_EQ(now, expected) << where;
        }
    }
}

TEST(OutputSet, DeathDuringRecoveryIsRecoveredByTheRunAfter)
{
    const Scenario& s = kScenarios[0];
    std::vector<std::string> steps = stepsOf(s);
    size_t midCommit = 0;
    // rfind(..., 0) is a prefix test, so this finds the first step whose label starts with "move
    // in top.v".
    while (midCommit < steps.size() && steps[midCommit].rfind("move in top.v", 0) != 0)
        ++midCommit;
    ASSERT_LT(midCommit, steps.size());
    for (size_t deathAt = 0;; ++deathAt) {
        TempDir dir;
        std::string folder = setUp(dir, s);
        // The commit dies in the middle, leaving work for a recovery. The first recovery is then
        // killed at each of its own steps in turn.
        commitAndDie(folder, midCommit, false);
        commitAndDie(folder, deathAt, true);
        Listing interrupted = listFolder(folder);
        std::string error;
        ASSERT_TRUE(Tsy_OutputSet().Recover(folder, error)) << error;
        // Whether the recovery was cut short or not, the run after it must bring back the old set.
        EXPECT_EQ(listFolder(folder), s.old) << "dying at recovery step " << deathAt;
        // A recovery that ran to its end left the folder clean already.
        if (interrupted == s.old)
            break;
        // Bounds the loop in case the recovery never reaches its end within 100 steps.
        ASSERT_LT(deathAt, 100u);
    }
}

TEST(OutputSet, ReplacedFilesKeepTheirPermissionsAndNewOnesFollowTheUmask)
{
    TempDir dir;
    writeFiles(dir.Path(), {{"top.v", "old"}});
    ::chmod(dir.File("top.v").c_str(), 0640);
    // top.v exists with mode 0640 beforehand. top.vhd does not exist, so it is created fresh.
    std::string error;
    ASSERT_TRUE(newSetIn(dir.Path()).Commit(error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("top.v").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // umask of 022 the new file must be 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ASSERT_EQ(::stat(dir.File("top.vhd").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

TEST(OutputSet, RefusesToReplaceAFolderAndChangesNothing)
{
    TempDir dir;
    // top.v is a folder here. The commit must refuse before anything is written, so top.tsw keeps
    // its old content.
    writeFiles(dir.Path(), {{"top.tsw", "old design"}});
    ::mkdir(dir.File("top.v").c_str(), 0755);
    Listing before = listFolder(dir.Path());
    std::string error;
    EXPECT_FALSE(newSetIn(dir.Path()).Commit(error));
    EXPECT_NE(error.find("top.v: cannot be replaced: it is a folder"), std::string::npos) << error;
    EXPECT_EQ(listFolder(dir.Path()), before);
}

TEST(OutputSet, RemovesTheTemporariesOfEarlierRunsAndNothingElse)
{
    TempDir dir;
    Listing mine = {{"notes.tmp-abcdef", "user"}, {".hidden", "user"}, {"top.v.tmp-ab", "user"},
                    {"other.v.tmp-AbC123", "user"}, {"top.v.pendra-new", "user"}};
    // Only these names are expected to go. The keepers in mine differ from them in base name, in
    // suffix length, or in a missing leading dot.
    Listing strays = {{".top.v.pendra-new", "x"}, {".gone.v.pendra-old", "x"}, {".pendra.journal.new", "x"},
                      {".pendra.lock", ""}, {"top.v.tmp-AbC123", "x"}, {"top.tsw.tmp-zz9ZZ9", "x"}};
    writeFiles(dir.Path(), merged(mine, strays));
    std::string error;
    ASSERT_TRUE(newSetIn(dir.Path()).Commit(error)) << error;
    EXPECT_EQ(listFolder(dir.Path()), merged(mine, kNewSet));
}

TEST(OutputSet, ADamagedJournalIsReportedAndNothingIsTouched)
{
    // Each journal content must make Commit refuse with the same message. The files, the journal
    // among them, must be left exactly as they were.
    for (const char* journal : {"", "{\"pendra-journal\": 1, \"files\": [{\"name\": \"../x\", \"old\": true}]}",
                                "{\"pendra-journal\": 2, \"files\": []}", "\xff\xfe"}) {
        TempDir dir;
        writeFiles(dir.Path(), {{"top.v", "old"}, {".pendra.journal", journal}});
        Listing before = listFolder(dir.Path());
        std::string error;
        EXPECT_FALSE(newSetIn(dir.Path()).Commit(error)) << journal;
        EXPECT_NE(error.find(".pendra.journal: an interrupted write left a damaged journal"), std::string::npos)
            << error;
        EXPECT_EQ(listFolder(dir.Path()), before) << journal;
    }
}
