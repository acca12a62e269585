#pragma once
// Faults of the file system acted out on real files: a read-only file, and a full disk (a
// file-size limit on this process).
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace storefaults {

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
