#pragma once
// Faults a store meets on a real device, acted out on real files: a database locked by another
// process, a read-only file, and a full disk (a file-size limit on this process).
#include "tests/support/FileFaults.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <algorithm>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace storefaults {

// The side of OtherProcessLock that runs in the other process: a fresh copy of the test
// program started with these variables holds the lock, says so on one pipe and waits on the
// other until the test closes it.
inline bool holdLockIfAsked() {
    const char* path = std::getenv("LARKWELL_TEST_HOLD_DATABASE_LOCK");
    const char* fds = std::getenv("LARKWELL_TEST_HOLD_DATABASE_FDS");
    if (!path || !fds) return false;
    int ready = -1, release = -1;
    if (std::sscanf(fds, "%d,%d", &ready, &release) != 2) _exit(2);
    sqlite3* db = nullptr;
    char ok = '0';
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK)
        ok = '1';
    if (::write(ready, &ok, 1) != 1) _exit(3);
    char c;
    while (::read(release, &c, 1) > 0) {
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(ok == '1' ? 0 : 1);
}
inline const bool kHoldsLockInThisProcess = holdLockIfAsked();

// Another process holding an exclusive lock on a database file (as a second copy of the app
// writing to it would) until this object ends.
class OtherProcessLock {
public:
    explicit OtherProcessLock(const std::string& path) {
        (void)kHoldsLockInThisProcess;
        int ready[2], release[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        ::fcntl(release[1], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
        env.push_back("LARKWELL_TEST_HOLD_DATABASE_LOCK=" + path);
        env.push_back("LARKWELL_TEST_HOLD_DATABASE_FDS=" + std::to_string(ready[1]) + "," + std::to_string(release[0]));
        std::vector<char*> envp;
        for (auto& s : env) envp.push_back(s.data());
        envp.push_back(nullptr);
        char arg0[] = "database-lock-holder";
        char* argv[] = {arg0, nullptr};
        const bool spawned = ::posix_spawn(&pid_, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) == 0;
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char ok = '0';
        if (spawned && ::read(ready[0], &ok, 1) == 1 && ok == '1') holding_ = true;
        ::close(ready[0]);
        if (!spawned) pid_ = -1;
    }
    ~OtherProcessLock() { release(); }
    OtherProcessLock(const OtherProcessLock&) = delete;
    OtherProcessLock& operator=(const OtherProcessLock&) = delete;

    bool holding() const { return holding_; }
    // Ends the other process (its lock goes with it).
    void release() {
        if (releaseFd_ >= 0) ::close(releaseFd_);
        releaseFd_ = -1;
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        holding_ = false;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool holding_ = false;
};

// One of those faults on the files of a store until this object ends.
enum class StoreFault { Locked, ReadOnly, Full };

class StoreFaultScope {
public:
    StoreFaultScope(StoreFault fault, const std::vector<std::string>& paths) {
        off_t largest = 0;
        for (const auto& path : paths) largest = std::max(largest, FullDisk::sizeOf(path));
        applied_ = true;
        switch (fault) {
        case StoreFault::Locked:
            for (const auto& path : paths) {
                locks_.push_back(std::make_unique<OtherProcessLock>(path));
                applied_ = applied_ && locks_.back()->holding();
            }
            break;
        case StoreFault::ReadOnly:
            for (const auto& path : paths) {
                readOnly_.push_back(std::make_unique<ReadOnlyFile>(path));
                applied_ = applied_ && readOnly_.back()->applied();
            }
            break;
        case StoreFault::Full: full_ = std::make_unique<FullDisk>(largest); break;
        }
    }
    // False when the fault could not be made (a file system that cannot make a file read only,
    // a lock that was not taken).
    bool applied() const { return applied_; }
    static const char* name(StoreFault fault) {
        return fault == StoreFault::Locked ? "locked" : fault == StoreFault::ReadOnly ? "read only" : "full";
    }

private:
    std::vector<std::unique_ptr<OtherProcessLock>> locks_;
    std::vector<std::unique_ptr<ReadOnlyFile>> readOnly_;
    std::unique_ptr<FullDisk> full_;
    bool applied_ = false;
};

}  // namespace storefaults
