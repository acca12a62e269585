#include "platform/store/NSFileManager.h"

#include "platform/store/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void setError(NSError* error, long code, const std::string& text, const std::string& path) {
    if (!error) return;
    *error = NSError(NSCocoaErrorDomain, code, text);
    error->userInfo["NSFilePath"] = path;
}

long codeFor(const std::error_code& ec, bool writing) {
    const int e = ec.value();
    if (e == ENOENT || e == ENOTDIR) return writing ? NSFileNoSuchFileError : NSFileReadNoSuchFileError;
    if (e == EACCES || e == EPERM || e == EROFS) return writing ? NSFileWriteNoPermissionError : NSFileReadNoPermissionError;
    if (e == ENOSPC || e == EDQUOT) return NSFileWriteOutOfSpaceError;
    if (e == EEXIST) return NSFileWriteFileExistsError;
    return writing ? NSFileWriteUnknownError : NSFileReadUnknownError;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::mutex freeSizeMutex;
std::optional<unsigned long long> freeSizeForTests;

Date toDate(const struct timespec& ts) { return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9; }

}  // namespace

std::shared_ptr<NSFileManager> NSFileManager::defaultManager() {
    static const auto manager = std::make_shared<NSFileManager>();
    return manager;
}

bool NSFileManager::fileExistsAtPath(const std::string& path) const { return fileExistsAtPath(path, nullptr); }

bool NSFileManager::fileExistsAtPath(const std::string& path, bool* isDirectory) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) {
        if (isDirectory) *isDirectory = false;
        return false;
    }
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return true;
}

bool NSFileManager::isReadableFileAtPath(const std::string& path) const {
    return !path.empty() && ::access(path.c_str(), R_OK) == 0;
}

bool NSFileManager::isWritableFileAtPath(const std::string& path) const {
    return !path.empty() && ::access(path.c_str(), W_OK) == 0;
}

bool NSFileManager::createDirectoryAtPath(const std::string& path, bool withIntermediateDirectories,
                                          NSError* error) const {
    std::error_code ec;
    if (path.empty()) {
        setError(error, NSFileWriteUnknownError, "no path given", path);
        return false;
    }
    if (withIntermediateDirectories) {
        fs::create_directories(path, ec);
        if (!ec && fs::is_directory(path, ec)) return true;
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
    } else {
        if (fs::create_directory(path, ec)) return true;
        // create_directory reports success without error for an existing folder; the
        // platform refused that without intermediate directories.
        if (!ec) ec = std::make_error_code(std::errc::file_exists);
    }
    setError(error, codeFor(ec, true), "cannot create folder " + path + ": " + ec.message(), path);
    return false;
}

bool NSFileManager::createFileAtPath(const std::string& path, const Bytes& contents, NSError* error) const {
    return FileIO::writeFileAtomically(path, contents, error);
}

std::optional<Bytes> NSFileManager::contentsAtPath(const std::string& path) const { return FileIO::readFile(path); }

std::optional<NSFileAttributes> NSFileManager::attributesOfItemAtPath(const std::string& path, NSError* error) const {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) {
        const int err = path.empty() ? ENOENT : errno;
        setError(error, codeFor(std::error_code(err, std::generic_category()), false),
                 "cannot read attributes of " + path, path);
        return std::nullopt;
    }
    NSFileAttributes a;
    a.fileSize = static_cast<unsigned long long>(st.st_size);
    a.modificationDate = toDate(st.st_mtim);
    a.isDirectory = S_ISDIR(st.st_mode);
    a.isSymbolicLink = S_ISLNK(st.st_mode);
    a.posixPermissions = st.st_mode & 07777;
    return a;
}

std::optional<NSFileSystemAttributes> NSFileManager::attributesOfFileSystemForPath(const std::string& path,
                                                                                  NSError* error) const {
    struct statvfs vfs {};
    if (path.empty() || ::statvfs(path.c_str(), &vfs) != 0) {
        const int err = path.empty() ? ENOENT : errno;
        setError(error, codeFor(std::error_code(err, std::generic_category()), false),
                 "cannot read the file system of " + path, path);
        return std::nullopt;
    }
    NSFileSystemAttributes a;
    a.systemSize = static_cast<unsigned long long>(vfs.f_blocks) * vfs.f_frsize;
    a.systemFreeSize = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize;
    std::lock_guard lock(freeSizeMutex);
    if (freeSizeForTests) a.systemFreeSize = std::min(*freeSizeForTests, a.systemSize);
    return a;
}

void NSFileManager::setFreeSizeForTests(std::optional<unsigned long long> bytes) {
    std::lock_guard lock(freeSizeMutex);
    freeSizeForTests = bytes;
}

unsigned long long NSFileManager::fileSizeAtPath(const std::string& path) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<unsigned long long>(st.st_size);
}

unsigned long long NSFileManager::folderSizeAtPath(const std::string& path) const {
    bool isDir = false;
    if (!fileExistsAtPath(path, &isDir)) return 0;
    if (!isDir) return fileSizeAtPath(path);
    unsigned long long total = 0;
    for (const auto& e : walkDirectoryAtPath(path)) total += e.size;
    return total;
}

bool NSFileManager::copyItemAtPath(const std::string& srcPath, const std::string& dstPath, NSError* error) const {
    if (!exists(srcPath)) {
        setError(error, NSFileNoSuchFileError, "nothing to copy at " + srcPath, srcPath);
        return false;
    }
    if (exists(dstPath)) {
        setError(error, NSFileWriteFileExistsError, "cannot copy to " + dstPath + ": an item with that name exists", dstPath);
        return false;
    }
    std::error_code ec;
    // copy_file with no options refuses an existing target itself, closing the gap between
    // the check above and the copy for plain files.
    if (fs::is_directory(fs::symlink_status(srcPath, ec)))
        fs::copy(srcPath, dstPath, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    else if (fs::is_symlink(fs::symlink_status(srcPath, ec)))
        fs::copy_symlink(srcPath, dstPath, ec);
    else
        fs::copy_file(srcPath, dstPath, fs::copy_options::none, ec);
    if (ec) {
        setError(error, codeFor(ec, true), "cannot copy " + srcPath + " to " + dstPath + ": " + ec.message(), dstPath);
        return false;
    }
    return true;
}

bool NSFileManager::moveItemAtPath(const std::string& srcPath, const std::string& dstPath, NSError* error) const {
    if (!exists(srcPath)) {
        setError(error, NSFileNoSuchFileError, "nothing to move at " + srcPath, srcPath);
        return false;
    }
    if (exists(dstPath)) {
        setError(error, NSFileWriteFileExistsError, "cannot move to " + dstPath + ": an item with that name exists", dstPath);
        return false;
    }
    // renameat2 with RENAME_NOREPLACE refuses an existing target atomically where the file
    // system supports it.
    if (::renameat2(AT_FDCWD, srcPath.c_str(), AT_FDCWD, dstPath.c_str(), RENAME_NOREPLACE) == 0) return true;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {
        if (::rename(srcPath.c_str(), dstPath.c_str()) == 0) return true;
        err = errno;
    }
    if (err == EXDEV) {
        // Another file system: copy, then remove the source only once the copy is whole.
        if (!copyItemAtPath(srcPath, dstPath, error)) return false;
        return removeItemAtPath(srcPath, error);
    }
    setError(error, codeFor(std::error_code(err, std::generic_category()), true),
             "cannot move " + srcPath + " to " + dstPath + ": " + std::strerror(err), dstPath);
    return false;
}

bool NSFileManager::removeItemAtPath(const std::string& path, NSError* error) const {
    if (path.empty() || !exists(path)) {
        setError(error, NSFileNoSuchFileError, "nothing to remove at " + path, path);
        return false;
    }
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        setError(error, codeFor(ec, true), "cannot remove " + path + ": " + ec.message(), path);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> NSFileManager::contentsOfDirectoryAtPath(const std::string& path,
                                                                                 NSError* error) const {
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    if (ec) {
        setError(error, codeFor(ec, false), "cannot list " + path + ": " + ec.message(), path);
        return std::nullopt;
    }
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> NSFileManager::subpathsAtPath(const std::string& path) const {
    std::vector<std::string> out;
    for (auto& e : walkDirectoryAtPath(path)) out.push_back(std::move(e.relativePath));
    return out;
}

std::vector<std::string> NSFileManager::contentsOfDirectoryAtPath(const std::string& path,
                                                                  const std::string& suffix) const {
    std::vector<std::string> out;
    auto names = contentsOfDirectoryAtPath(path);
    if (!names) return out;
    std::string base = path;
    if (!base.empty() && base.back() != '/') base += '/';
    for (const auto& n : *names)
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(base + n);
    return out;
}

std::vector<NSDirectoryEntry> NSFileManager::walkDirectoryAtPath(const std::string& path) const {
    std::vector<NSDirectoryEntry> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec);
    if (ec) return out;
    const fs::path root(path);
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        NSDirectoryEntry e;
        e.relativePath = it->path().lexically_relative(root).string();
        std::error_code sec;
        const auto status = it->symlink_status(sec);
        e.isDirectory = fs::is_directory(status);
        if (fs::is_regular_file(status)) {
            const auto size = it->file_size(sec);
            if (!sec) e.size = size;
        }
        out.push_back(std::move(e));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.relativePath < b.relativePath; });
    return out;
}
