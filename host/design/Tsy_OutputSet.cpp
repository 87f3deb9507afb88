/*
 * Replaces a set of files in one folder so that, even across a crash, either every file gets its
 * new content or none does. Tsy_OutputSet::Commit checks that all paths share a folder, then
 * FolderCommit locks the folder with flock on a lock file, rolls back any journal an interrupted
 * run left, and removes stray temporaries. Commit then writes each file to a hidden
 * ".<name>.pendra-new", records the names in a journal, moves old files aside to
 * ".<name>.pendra-old" and the new ones into place, and removes the journal. Lock must come before
 * Recover and Commit, and Unlock after them.
 */
#include "design/Tsy_OutputSet.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLockName[] = ".pendra.lock";
const char kJournalName[] = ".pendra.journal";
const char kJournalDraft[] = ".pendra.journal.new";
const char kNewSuffix[] = ".pendra-new";
const char kOldSuffix[] = ".pendra-old";

using Files = std::vector<std::pair<std::string, std::string>>;

// old holds lstat of the existing target, whose owner and mode the new file copies.
struct Entry {
    std::string name; // within the folder
    std::string path; // as the caller gave it, for messages
    bool hadOld = false;
    struct stat old {};
};

// lstat is used, so a dangling symlink still counts as present.
bool exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// For example, "a/b" gives "a", "b" gives "." and "/b" gives "/".
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name must stay within the folder: it may not be empty, ".", ".." or contain a slash.
bool plainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// "<target>.tmp-XXXXXX": what earlier versions left when killed while writing.
bool legacyTemporaryOf(const std::string& file, const std::set<std::string>& targets)
{
    const std::string mark = ".tmp-";
    if (file.size() < mark.size() + 6)
        return false;
    size_t at = file.size() - 6 - mark.size();
    if (file.compare(at, mark.size(), mark) != 0 || !targets.count(file.substr(0, at)))
        return false;
    for (size_t i = file.size() - 6; i < file.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(file[i])))
            return false;
    return true;
}

// Short writes are continued and EINTR is retried; any other error returns false with errno left
// as write set it.
bool writeAll(int fd, const std::string& content)
{
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes and syncs a whole file; false with errno set.
bool writeWhole(int fd, const std::string& content)
{
    // The descriptor is closed in every case. errno from a failed write or fsync is kept over the
    // one from close, since that is the first cause.
    bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
    int why = errno;
    ok = ::close(fd) == 0 && ok;
    if (!ok && why)
        errno = why;
    return ok;
}

// One commit or recovery in one folder. Every step is first offered to the
// hook, which may make it fail.
class FolderCommit {
public:
    // hook_ is held by reference, so the owning Tsy_OutputSet must outlive this object. The
    // destructor releases the lock but keeps any folders it created.
    FolderCommit(std::string folder, const Tsy_OutputSet::StepHook& hook) : folder_(std::move(folder)), hook_(hook) {}
    ~FolderCommit() { Unlock(false); }

    bool Lock(bool create);
    void Unlock(bool failed);
    bool Recover(const std::set<std::string>& targets);
    bool Commit(const Files& files);
    const std::string& Error() const { return error_; }

private:
    std::string at(const std::string& name) const { return folder_ + "/" + name; }
    std::string newOf(const Entry& e) const { return at("." + e.name + kNewSuffix); }
    std::string oldOf(const Entry& e) const { return at("." + e.name + kOldSuffix); }
    bool step(const std::string& label);
    bool fail(const std::string& path, const std::string& what);
    bool makeFolder(const std::string& path);
    bool lockOnce(bool& retry);
    bool syncFolder(bool report = true);

    bool checkTargets(const Files& files, std::vector<Entry>& entries);
    bool writeNewFile(const Entry& e, const std::string& content);
    bool writeJournal(const std::vector<Entry>& entries);
    bool readJournal(std::vector<Entry>& entries);
    bool install(const std::vector<Entry>& entries);
    bool rollBack(const std::vector<Entry>& entries);
    bool removeJournal();
    void abandon(const std::vector<Entry>& entries);
    bool removeStrays(const std::set<std::string>& targets);

    std::string folder_;
    const Tsy_OutputSet::StepHook& hook_;
    std::string error_;
    int lockFd_ = -1;
    // Folders are recorded parent first, so Unlock removes them in reverse, children before
    // parents.
    std::vector<std::string> created_;
};

// With no hook, every step goes ahead. A refused step sets EIO so that fail's message reads like
// an I/O error.
bool FolderCommit::step(const std::string& label)
{
    if (!hook_ || hook_(label))
        return true;
    errno = EIO;
    return false;
}

// Keeps the first failure: later ones are consequences.
bool FolderCommit::fail(const std::string& path, const std::string& what)
{
    if (error_.empty())
        error_ = path + ": " + what + ": " + std::strerror(errno);
    return false;
}

// Parents are made first, recursively. If another process creates the folder at the same moment,
// EEXIST with a folder now present counts as success; EEXIST from a non-folder is reported as
// ENOTDIR.
bool FolderCommit::makeFolder(const std::string& path)
{
    struct stat st {};
    if (path.empty() || (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)))
        return true;
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolder(path.substr(0, slash)))
        return false;
    if (!step("create folder " + path) || ::mkdir(path.c_str(), 0777) != 0) {
        if (errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return true;
        if (errno == EEXIST)
            errno = ENOTDIR;
        return fail(folder_, "cannot create the output folder");
    }
    created_.push_back(path);
    return true;
}

// The lock file may have been removed by the run that held it: a lock on a
// file no longer at its path locks nothing, so that run starts again.
bool FolderCommit::lockOnce(bool& retry)
{
    std::string path = at(kLockName);
    retry = false;
    if (!step("lock"))
        return fail(path, "cannot be locked");
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        // ENOENT with O_CREAT means the folder itself is missing, so Lock tries again and, when
        // allowed to create, makes the folder anew.
        retry = errno == ENOENT;
        return retry ? false : fail(path, "cannot be locked");
    }
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            ::close(fd);
            return fail(path, "cannot be locked");
        }
    struct stat held {}, named {};
    // The lock counts only if the locked inode is still the one at the path. A run that unlinked
    // the lock file while this one waited would otherwise leave two runs each holding a lock.
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
        lockFd_ = fd;
        return true;
    }
    ::close(fd);
    retry = true;
    return false;
}

bool FolderCommit::Lock(bool create)
{
    // The retries are capped at 1000, so a folder that keeps losing its lock file ends with EAGAIN
    // instead of looping forever.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (create && !makeFolder(folder_))
            return false;
        bool retry = false;
        if (lockOnce(retry))
            return true;
        if (!retry)
            return false;
    }
    errno = EAGAIN;
    return fail(at(kLockName), "cannot be locked");
}

void FolderCommit::Unlock(bool failed)
{
    // The file is unlinked before it is closed, so a run blocked on the old inode then finds a
    // different file at the path and starts again.
    if (lockFd_ >= 0) {
        ::unlink(at(kLockName).c_str());
        ::close(lockFd_);
        lockFd_ = -1;
    }
    // Only an empty folder goes: one a rollback could not empty stays.
    if (failed)
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            ::rmdir(it->c_str());
    created_.clear();
}

// Unreported once the journal is gone: the set is then committed, and a
// failing sync cannot undo that.
bool FolderCommit::syncFolder(bool report)
{
    if (!step("sync folder"))
        return !report || fail(folder_, "cannot be synced");
    int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return !report || fail(folder_, "cannot be synced");
    // EINVAL is treated as success, since some file systems cannot fsync a folder.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    int why = errno;
    ::close(fd);
    errno = why;
    return ok || !report || fail(folder_, "cannot be synced");
}

// Every name must be plain and distinct within the set. An existing target must be a regular file;
// because lstat is used, a symlink is refused as well.
bool FolderCommit::checkTargets(const Files& files, std::vector<Entry>& entries)
{
    std::set<std::string> names;
    for (const auto& f : files) {
        Entry e;
        e.path = f.first;
        e.name = nameOf(f.first);
        if (!plainName(e.name) || !names.insert(e.name).second) {
            errno = EINVAL;
            return fail(e.path, "cannot be written");
        }
        e.hadOld = ::lstat(at(e.name).c_str(), &e.old) == 0;
        if (e.hadOld && !S_ISREG(e.old.st_mode)) {
            error_ = e.path + ": cannot be replaced: " + (S_ISDIR(e.old.st_mode) ? "it is a folder" : "not a regular file");
            return false;
        }
        entries.push_back(e);
    }
    return true;
}

// A replaced file keeps its permissions, and its owner where allowed.
bool FolderCommit::writeNewFile(const Entry& e, const std::string& content)
{
    if (!step("write " + e.name))
        return fail(e.path, "cannot be written");
    // O_EXCL makes a leftover ".pendra-new" file fail the write; Recover removes such strays
    // before Commit runs.
    int fd = ::open(newOf(e).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(e.path, "cannot be written");
    if (e.hadOld) {
        if (::fchown(fd, e.old.st_uid, e.old.st_gid) != 0) {
            // Only the owner of a file or root may give it away; the
            // permissions below still hold.
        }
        // The mask 07777 keeps the permission bits together with the setuid, setgid and sticky
        // bits.
        if (::fchmod(fd, e.old.st_mode & 07777) != 0) {
            int why = errno;
            ::close(fd);
            errno = why;
            return fail(e.path, "cannot be written");
        }
    }
    return writeWhole(fd, content) || fail(e.path, "cannot be written");
}

bool FolderCommit::writeJournal(const std::vector<Entry>& entries)
{
    nlohmann::json files = nlohmann::json::array();
    for (const auto& e : entries)
        files.push_back({{"name", e.name}, {"old", e.hadOld}});
    // The journal has the form {"pendra-journal":1,"files":[{"name":"a.v","old":true}]}, with one
    // entry per file in set order.
    std::string text = nlohmann::json{{"pendra-journal", 1}, {"files", files}}.dump() + "\n";
    std::string draft = at(kJournalDraft);
    if (!step("write journal"))
        return fail(draft, "cannot be written");
    int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || !writeWhole(fd, text))
        return fail(draft, "cannot be written");
    // The draft is renamed over the journal, so the journal is never seen half-written.
    if (!step("install journal") || ::rename(draft.c_str(), at(kJournalName).c_str()) != 0)
        return fail(at(kJournalName), "cannot be written");
    return syncFolder();
}

// Anything but a journal this code wrote is refused: rolling back from a
// guess could destroy the designer's files.
bool FolderCommit::readJournal(std::vector<Entry>& entries)
{
    std::string path = at(kJournalName);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    // Reading stops after about 1 MiB. A journal that cannot be opened leaves the text empty,
    // which fails to parse and is reported as damaged.
    while (fd >= 0 && text.size() < (1u << 20) && (n = ::read(fd, buf, sizeof buf)) > 0)
        text.append(buf, static_cast<size_t>(n));
    if (fd >= 0)
        ::close(fd);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    bool ok = doc.is_object() && doc.value("pendra-journal", 0) == 1 && doc.contains("files") &&
              doc["files"].is_array();
    for (size_t i = 0; ok && i < doc["files"].size(); ++i) {
        const auto& f = doc["files"][i];
        ok = f.is_object() && f.contains("name") && f["name"].is_string() && f.contains("old") &&
             f["old"].is_boolean() && plainName(f["name"].get<std::string>());
        if (ok) {
            Entry e;
            e.name = f["name"].get<std::string>();
            e.hadOld = f["old"].get<bool>();
            entries.push_back(e);
        }
    }
    if (ok)
        return true;
    errno = EINVAL;
    return fail(path, "an interrupted write left a damaged journal; check the files it names and remove it");
}

bool FolderCommit::install(const std::vector<Entry>& entries)
{
    for (const auto& e : entries) {
        // For each file the old copy is moved aside before the new one moves in, so the target
        // name is never lost without a copy under another name.
        if (e.hadOld && (!step("move aside " + e.name) || ::rename(at(e.name).c_str(), oldOf(e).c_str()) != 0))
            return fail(e.path, "cannot be replaced");
        if (!step("move in " + e.name) || ::rename(newOf(e).c_str(), at(e.name).c_str()) != 0)
            return fail(e.path, "cannot be replaced");
    }
    return syncFolder();
}

// While the journal is present a missing ".pendra-new" file has been moved
// into place, and a ".pendra-old" file holds what was there before.
bool FolderCommit::rollBack(const std::vector<Entry>& entries)
{
    for (const auto& e : entries) {
        std::string target = at(e.name);
        // An old copy that still exists is restored. A target that had no old copy, whose new file
        // is gone and which is now present, holds the moved-in file and is removed. Any other file
        // was never moved and is left as it is.
        if (exists(oldOf(e))) {
            if (!step("roll back " + e.name) || ::rename(oldOf(e).c_str(), target.c_str()) != 0)
                return fail(target, "cannot be restored");
        } else if (!e.hadOld && !exists(newOf(e)) && exists(target)) {
            if (!step("roll back " + e.name) || ::unlink(target.c_str()) != 0)
                return fail(target, "cannot be restored");
        }
    }
    return syncFolder();
}

bool FolderCommit::removeJournal()
{
    if (!step("remove journal") || ::unlink(at(kJournalName).c_str()) != 0)
        return fail(at(kJournalName), "cannot be removed");
    // The sync is not reported because the set is already committed once the journal is gone.
    return syncFolder(false);
}

// Undoes a failed commit. While a journal that could not be rolled back
// remains, the new files stay: the next run's rollback reads them.
void FolderCommit::abandon(const std::vector<Entry>& entries)
{
    // The new files are removed only once no journal remains.
    if (exists(at(kJournalName)) && !(rollBack(entries) && removeJournal()))
        return;
    for (const auto& e : entries)
        ::unlink(newOf(e).c_str());
    ::unlink(at(kJournalDraft).c_str());
}

bool FolderCommit::removeStrays(const std::set<std::string>& targets)
{
    DIR* dir = ::opendir(folder_.c_str());
    if (!dir)
        return fail(folder_, "cannot be read");
    std::vector<std::string> strays;
    while (const dirent* d = ::readdir(dir)) {
        std::string name = d->d_name;
        // A name of our own starts with a dot and ends in one of the two suffixes; readdir never
        // returns an empty name, so name[0] exists.
        bool ours = name[0] == '.' && (endsWith(name, kNewSuffix) || endsWith(name, kOldSuffix));
        if (ours || name == kJournalDraft || legacyTemporaryOf(name, targets))
            strays.push_back(name);
    }
    ::closedir(dir);
    for (const auto& name : strays)
        if (!step("remove " + name) || (::unlink(at(name).c_str()) != 0 && errno != ENOENT))
            return fail(at(name), "cannot be removed");
    return true;
}

// A damaged journal stops recovery with an error, and the folder stays as it is for the designer
// to check.
bool FolderCommit::Recover(const std::set<std::string>& targets)
{
    if (exists(at(kJournalName))) {
        std::vector<Entry> entries;
        if (!readJournal(entries) || !rollBack(entries) || !removeJournal())
            return false;
    }
    return removeStrays(targets);
}

bool FolderCommit::Commit(const Files& files)
{
    std::vector<Entry> entries;
    if (!checkTargets(files, entries))
        return false;
    // entries[i] belongs to files[i], because checkTargets pushes exactly one entry per file, in
    // order.
    for (size_t i = 0; i < files.size(); ++i)
        if (!writeNewFile(entries[i], files[i].second)) {
            abandon(entries);
            return false;
        }
    // Removing the journal is the commit point.
    if (!writeJournal(entries) || !install(entries) || !removeJournal()) {
        abandon(entries);
        return false;
    }
    // Removing the old copies no longer affects the result; any copy left behind is removed as a
    // stray by the next run.
    for (const auto& e : entries)
        if (e.hadOld && step("remove old " + e.name))
            ::unlink(oldOf(e).c_str());
    return true;
}

} // namespace

void Tsy_OutputSet::Add(const std::string& path, std::string content)
{
    files_.emplace_back(path, std::move(content));
}

std::vector<std::string> Tsy_OutputSet::Paths() const
{
    std::vector<std::string> out;
    for (const auto& f : files_)
        out.push_back(f.first);
    return out;
}

bool Tsy_OutputSet::Commit(std::string& error)
{
    // An empty set succeeds without touching the disk.
    if (files_.empty())
        return true;
    std::string folder = folderOf(files_.front().first);
    std::set<std::string> targets;
    for (const auto& f : files_) {
        if (folderOf(f.first) != folder) {
            error = f.first + ": cannot be written: the files of one set must share a folder";
            return false;
        }
        targets.insert(nameOf(f.first));
    }
    FolderCommit run(folder, hook_);
    // The targets are passed so that Recover also removes old temporaries of these files. A
    // failure removes any folders this run created, once they are empty.
    bool ok = run.Lock(true) && run.Recover(targets) && run.Commit(files_);
    run.Unlock(!ok);
    if (!ok)
        error = run.Error();
    return ok;
}

bool Tsy_OutputSet::Recover(const std::string& folder, std::string& error)
{
    struct stat st {};
    // A folder that does not exist has nothing to recover. Lock(false) does not create it, and an
    // empty target set leaves other temporaries in place.
    if (::stat(folder.c_str(), &st) != 0)
        return true;
    FolderCommit run(folder, hook_);
    bool ok = run.Lock(false) && run.Recover({});
    run.Unlock(false);
    if (!ok)
        error = run.Error();
    return ok;
}

bool Tsy_WriteFileAtomically(const std::string& path, const std::string& content, std::string& error)
{
    // This is a set of one file, so it gets the same locking, journal and rollback as a larger
    // set.
    Tsy_OutputSet one;
    one.Add(path, content);
    return one.Commit(error);
}
