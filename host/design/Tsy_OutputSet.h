#pragma once
// A set of files written together into one folder, all or nothing: whatever
// instant the process dies or fails, the folder ends up holding the whole old
// set or the whole new one.
//
// A commit holds flock(2) on "<folder>/.pendra.lock", so runs into one folder
// take turns; the lock file goes when the commit ends. Under the lock:
//   1. an interrupted earlier commit is rolled back (below) and stray
//      temporaries of earlier runs are removed;
//   2. every new file is written and synced as ".<name>.pendra-new", taking
//      the permissions of the file it replaces;
//   3. the journal is written as ".pendra.journal.new", synced and renamed to
//      ".pendra.journal";
//   4. each old file is moved aside to ".<name>.pendra-old" and the new one
//      renamed into its place;
//   5. removing the journal commits the set; the ".pendra-old" files go last.
// The journal is JSON naming each file of the set and whether an old file
// existed:  {"pendra-journal": 1, "files": [{"name": "top.v", "old": true}]}
// A journal that is present has not committed: rolling it back moves every
// ".pendra-old" file back, removes new files that had no old one, then the
// journal. A failure does that at once; after a death the next commit into the
// folder (or Recover) does it. Folders a failed commit created are removed.

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Tsy_OutputSet {
public:
    // Called before each step of a commit or recovery with a short label
    // ("lock", "write journal", "move in top.v" ...); false makes the step
    // fail as if its system call had. For fault-injection tests.
    using StepHook = std::function<bool(const std::string& step)>;

    // Every file of a set must be in the same folder.
    void Add(const std::string& path, std::string content);
    // False with one line naming the file and the cause.
    bool Commit(std::string& error);
    std::vector<std::string> Paths() const;

    // Rolls back an interrupted commit in the folder and removes stray
    // temporaries; what every commit does first.
    bool Recover(const std::string& folder, std::string& error);

    void SetStepHook(StepHook hook) { hook_ = std::move(hook); }

private:
    std::vector<std::pair<std::string, std::string>> files_;
    StepHook hook_;
};

// One file written the same way.
bool Tsy_WriteFileAtomically(const std::string& path, const std::string& content, std::string& error);
