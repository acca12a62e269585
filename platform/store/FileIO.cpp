#include "platform/store/FileIO.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {
namespace {

void (*beforeRenameHook)(const std::string&) = nullptr;

// NSCocoaErrorDomain file error codes.
constexpr long kReadUnknown = 256;
constexpr long kReadNoPermission = 257;
constexpr long kReadNoSuchFile = 260;
constexpr long kWriteUnknown = 512;
constexpr long kWriteNoPermission = 513;
constexpr long kWriteOutOfSpace = 640;

void fail(NSError* error, long code, const std::string& what, const std::string& path, int err) {
    if (!error) return;
    *error = NSError(NSCocoaErrorDomain, code, what + " " + path + ": " + std::strerror(err));
    error->userInfo["NSFilePath"] = path;
    error->userInfo["NSUnderlyingError"] = std::to_string(err);
}

long readCode(int err) {
    if (err == ENOENT || err == ENOTDIR) return kReadNoSuchFile;
    if (err == EACCES || err == EPERM) return kReadNoPermission;
    return kReadUnknown;
}

long writeCode(int err) {
    if (err == EACCES || err == EPERM || err == EROFS) return kWriteNoPermission;
    if (err == ENOSPC || err == EDQUOT) return kWriteOutOfSpace;
    return kWriteUnknown;
}

bool writeAll(int fd, const std::uint8_t* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void syncFolderOf(const std::string& path) {
    const int dir = ::open(parentOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::atomic<bool> diskFlushes{true};

bool writeBytes(const std::string& path, const std::uint8_t* data, std::size_t size, NSError* error, mode_t mode,
                Durability durability) {
    if (!diskFlushes.load(std::memory_order_relaxed)) durability = Durability::Process;
    std::string tmp = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        fail(error, writeCode(errno), "cannot write", path, errno);
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, data, size) &&
              (durability == Durability::Process || ::fsync(fd) == 0);
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && beforeRenameHook) beforeRenameHook(tmp);
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        fail(error, writeCode(err), "cannot write", path, err);
        return false;
    }
    // The rename itself lives in the folder: flush it too, so it survives a power cut.
    if (durability == Durability::Disk) syncFolderOf(path);
    return true;
}

}  // namespace

std::optional<Bytes> readFile(const std::string& path, NSError* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, readCode(errno), "cannot open", path, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(error, kReadUnknown, "cannot read", path, EISDIR);
        return std::nullopt;
    }
    Bytes out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            fail(error, kReadUnknown, "cannot read", path, err);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> readText(const std::string& path, NSError* error) {
    auto data = readFile(path, error);
    if (!data) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(data->data()), data->size());
}

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    auto ns = [](const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, st.st_size, ns(st.st_mtim), ns(st.st_ctim)};
}

bool writeFileAtomically(const std::string& path, const Bytes& data, NSError* error, mode_t mode,
                         Durability durability) {
    return writeBytes(path, data.data(), data.size(), error, mode, durability);
}

bool writeFileAtomically(const std::string& path, std::string_view data, NSError* error, mode_t mode,
                         Durability durability) {
    return writeBytes(path, reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), error, mode, durability);
}

void setDiskFlushesEnabled(bool enabled) { diskFlushes.store(enabled, std::memory_order_relaxed); }

bool flushToDisk(const std::string& path, NSError* error) {
    if (!diskFlushes.load(std::memory_order_relaxed)) return true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        fail(error, writeCode(errno), "cannot flush", path, errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) {
        fail(error, writeCode(err), "cannot flush", path, err);
        return false;
    }
    syncFolderOf(path);
    return true;
}

void setBeforeRenameHookForTests(void (*hook)(const std::string&)) { beforeRenameHook = hook; }

}  // namespace FileIO
