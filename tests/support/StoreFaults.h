#pragma once
// Faults a store meets on a real device, acted out on real files: a database locked by another
// process, a read-only file, and a full disk (a file-size limit on this process).
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// Makes a file read only until this object ends: its mode, and, for a process that passes
// mode checks (root), the file system's immutable flag.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(std::string path) : path_(std::move(path)) {
        struct stat st{};
        if (::stat(path_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        ::chmod(path_.c_str(), 0444);
        if (::geteuid() == 0) immutable_ = setImmutable(true);
        applied_ = ::access(path_.c_str(), W_OK) != 0;
    }
    ~ReadOnlyFile() {
        if (immutable_) setImmutable(false);
        if (mode_) ::chmod(path_.c_str(), mode_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when the file system could not make it read only for this process.
    bool applied() const { return applied_; }

private:
    bool setImmutable(bool on) {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
    }

    std::string path_;
    mode_t mode_ = 0;
    bool immutable_ = false;
    bool applied_ = false;
};

// A full disk for this process until this object ends: no file may grow past `bytes` (a
// write beyond fails with EFBIG instead of raising SIGXFSZ).
class FullDisk {
public:
    explicit FullDisk(off_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // The size of a file now: a limit at it lets nothing grow.
    static off_t sizeOf(const std::string& path) {
        struct stat st{};
        return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace storefaults
