#include "src/foundation/store/QMDiskFolder.h"

#include "platform/core/Crypto.h"
#include "platform/core/Log.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"

namespace QMDiskFolder {
namespace {
NSFileManager& fm() { return *NSFileManager::defaultManager(); }
}  // namespace

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string fileNameForKey(const std::string& key) { return isPlainFileName(key) ? key : Crypto::md5Hex(key); }

std::string keyForURL(const std::string& url) {
    std::string key = url;
    const std::string marker = "&hash=";
    if (auto pos = url.find(marker); pos != std::string::npos) key = url.substr(pos + marker.size());
    if (auto amp = key.find('&'); amp != std::string::npos && amp != 0) key = key.substr(0, amp);
    return key;
}

std::string join(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

bool createDirectory(const std::string& path) {
    bool ok = fm().createDirectoryAtPath(path, true);
    Log::debug(ok ? "文件夹创建成功" : "文件夹创建失败");
    return ok;
}

void ensureFolder(const std::string& folder) {
    if (folder.empty()) return;
    bool isDir = false;
    if (!fm().fileExistsAtPath(folder, &isDir) || !isDir) createDirectory(folder);
}

void checkAndReleaseFolderSize(const std::string& folder, const char* errorPrefix) {
    const auto subpaths = fm().subpathsAtPath(folder);
    unsigned long long total = 0;
    for (const auto& sub : subpaths) {
        NSError error;
        auto attributes = fm().attributesOfItemAtPath(join(folder, sub), &error);
        if (attributes) {
            total += attributes->fileSize;
        } else {
            Log::warn(std::string(errorPrefix) + " ERROR: %@", error.localizedDescription);
        }
    }
    if (total <= kTrimThreshold) return;
    // Items go in listing order, not by age: the old folders were trimmed the same way. A
    // folder takes everything below it along, and all of that counts as gone; the entries
    // below a removed folder are passed over.
    unsigned long long removed = 0;
    for (const auto& sub : subpaths) {
        const std::string path = join(folder, sub);
        if (!fm().fileExistsAtPath(path)) continue;
        NSError error;
        auto attributes = fm().attributesOfItemAtPath(path, &error);
        if (attributes) {
            removed += attributes->fileSize;
            if (attributes->isDirectory) {
                for (const auto& inner : fm().subpathsAtPath(path)) {
                    if (auto a = fm().attributesOfItemAtPath(join(path, inner))) removed += a->fileSize;
                }
            }
        } else {
            Log::warn(std::string(errorPrefix) + " ERROR: %@", error.localizedDescription);
        }
        const bool ok = fm().removeItemAtPath(path);
        Log::debug(ok ? "文件删除成功" : "文件删除失败");
        if (removed >= kTrimAmount) break;
    }
}

int fileSizeForCompletePath(const std::string& path, const char* errorPrefix) {
    if (!fm().fileExistsAtPath(path)) {
        Log::debug("file %@ do not Exist", path);
        return 0;
    }
    NSError error;
    auto attributes = fm().attributesOfItemAtPath(path, &error);
    if (!attributes) {
        Log::warn(std::string(errorPrefix) + " ERROR: %@", error.localizedDescription);
        return 0;
    }
    return static_cast<int>(static_cast<unsigned int>(attributes->fileSize));
}

void deletAllFilesOfTheDir(const std::string& dir) {
    auto names = fm().contentsOfDirectoryAtPath(dir);
    if (!names) return;
    for (const auto& name : *names) {
        NSError error;
        if (!fm().removeItemAtPath(join(dir, name), &error)) Log::warn("delete dir ==== %@", error.localizedDescription);
    }
}

bool deleteFile(const std::string& path) {
    const bool ok = fm().removeItemAtPath(path);
    if (ok) {
        Log::debug("文件删除成功");
        Log::debug("文件是否存在: %@", fm().fileExistsAtPath(path) ? "YES" : "NO");
    } else {
        Log::debug("文件删除失败");
    }
    return ok;
}

bool copyFileAtPath(const std::string& from, const std::string& to) {
    const bool ok = fm().copyItemAtPath(from, to);
    Log::debug(ok ? "文件复制成功: %@" : "文件复制失败: %@", to);
    return ok;
}

bool moveFileAtPath(const std::string& from, const std::string& to) {
    const bool ok = fm().moveItemAtPath(from, to);
    Log::debug(ok ? "文件复制成功: %@" : "文件复制失败: %@", to);
    return ok;
}

bool dirExistsAtPath(const std::string& path, bool* isDir) {
    bool directory = false;
    const bool exists = fm().fileExistsAtPath(path, &directory);
    if (isDir) *isDir = exists && directory;
    return exists;
}

bool fileExistsAtPath(const std::string& path) { return fm().fileExistsAtPath(path); }

bool createFile(const std::string& path) { return fm().createFileAtPath(path, Bytes{}); }

std::optional<std::string> getTempSubDirectory(const std::string& name, const char* failureLog) {
    if (!isPlainFileName(name)) return std::nullopt;
    const std::string path = join(NSTemporaryDirectory(), name);
    if (!fm().fileExistsAtPath(path) && !fm().createDirectoryAtPath(path, true)) Log::warn(failureLog);
    return path;
}

std::optional<std::string> isNeedDownload(const std::string& folder, const std::string& name, const char* errorPrefix) {
    ensureFolder(folder);
    const std::string path = join(folder, fileNameForKey(name));
    if (fm().fileExistsAtPath(path)) return path;
    checkAndReleaseFolderSize(folder, errorPrefix);
    return std::nullopt;
}

std::string copyIntoFolder(const std::string& folder, const std::string& source, const std::string& name,
                           const char* errorPrefix) {
    ensureFolder(folder);
    const std::string destination = join(folder, fileNameForKey(name));
    if (!fm().fileExistsAtPath(destination)) {
        checkAndReleaseFolderSize(folder, errorPrefix);
        copyFileAtPath(source, destination);
    }
    return destination;
}

std::string moveIntoFolder(const std::string& folder, const std::string& source, const std::string& name,
                           const char* errorPrefix) {
    ensureFolder(folder);
    const std::string destination = join(folder, fileNameForKey(name));
    if (!fm().fileExistsAtPath(destination)) {
        checkAndReleaseFolderSize(folder, errorPrefix);
        moveFileAtPath(source, destination);
    }
    return destination;
}

std::optional<std::string> filePathForFileName(const std::string& folder, const std::string& fileName) {
    if (fileName.empty()) return std::nullopt;
    if (!isPlainFileName(fileName)) {
        Log::warn("file name refused, it would leave its folder: %@", fileName);
        return std::nullopt;
    }
    ensureFolder(folder);
    const std::string path = join(folder, fileName);
    return fm().fileExistsAtPath(path) ? std::optional<std::string>(path) : std::nullopt;
}

std::optional<std::string> writeFile(const std::string& folder, const std::optional<Bytes>& data,
                                     const std::string& fileName) {
    if (!data || fileName.empty() || folder.empty()) return std::nullopt;
    if (!isPlainFileName(fileName)) {
        Log::warn("file name refused, it would leave its folder: %@", fileName);
        return std::nullopt;
    }
    ensureFolder(folder);
    const std::string path = join(folder, fileName);
    if (!fm().createFileAtPath(path, *data)) return std::nullopt;
    return path;
}

std::optional<Bytes> readFile(const std::string& folder, const std::string& fileName) {
    if (folder.empty() || !isPlainFileName(fileName)) return std::nullopt;
    return fm().contentsAtPath(join(folder, fileName));
}

}  // namespace QMDiskFolder
