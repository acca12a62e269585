#include "src/foundation/store/QMDiskCacheManager.h"

#include "platform/core/Log.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskFolder.h"

namespace {
constexpr const char* kErrorPrefix = "DiskCacheManager";
}  // namespace

QMDiskCacheManager::QMDiskCacheManager(const std::string& relativePath) : cacheDirectory(QMDiskFolder::join(Sandbox::cachesPath(), relativePath)) {
    QMDiskFolder::ensureFolder(cacheDirectory);
}

std::optional<std::string> QMDiskCacheManager::isNeedDownloadForhash(const std::string& hash) {
    return QMDiskFolder::isNeedDownload(cacheDirectory, hash, kErrorPrefix);
}

std::optional<std::string> QMDiskCacheManager::isNeedDownloadForhash(const std::optional<std::string>& hash, const std::string& type) {
    if (!hash) return std::nullopt;
    return QMDiskFolder::isNeedDownload(cacheDirectory, *hash + type, kErrorPrefix);
}

std::optional<std::string> QMDiskCacheManager::isNeedDownload(const std::string& url) {
    return QMDiskFolder::isNeedDownload(cacheDirectory, QMDiskFolder::keyForURL(url), kErrorPrefix);
}

std::string QMDiskCacheManager::copyItemToCache(const std::string& source, const std::string& type, const std::string& url) {
    return QMDiskFolder::copyIntoFolder(cacheDirectory, source, QMDiskFolder::keyForURL(url) + type, kErrorPrefix);
}

std::string QMDiskCacheManager::copyItemToCache(const std::string& source, const std::string& url) {
    return QMDiskFolder::copyIntoFolder(cacheDirectory, source, QMDiskFolder::keyForURL(url), kErrorPrefix);
}

std::string QMDiskCacheManager::moveItemToCache(const std::string& source, const std::string& hash, const std::string& type) {
    return QMDiskFolder::moveIntoFolder(cacheDirectory, source, hash + type, kErrorPrefix);
}

std::string QMDiskCacheManager::moveItemToCache(const std::string& source, const std::string& hash) {
    return QMDiskFolder::moveIntoFolder(cacheDirectory, source, hash, kErrorPrefix);
}

std::string QMDiskCacheManager::moveItemToCacheUrl(const std::string& source, const std::string& url) {
    return QMDiskFolder::moveIntoFolder(cacheDirectory, source, QMDiskFolder::keyForURL(url), kErrorPrefix);
}

std::string QMDiskCacheManager::moveItemToCacheTypeUrl(const std::string& source, const std::string& type, const std::string& url) {
    return QMDiskFolder::moveIntoFolder(cacheDirectory, source, QMDiskFolder::keyForURL(url) + type, kErrorPrefix);
}

std::optional<std::string> QMDiskCacheManager::filePathAtCacheForFileName(const std::string& fileName) {
    return QMDiskFolder::filePathForFileName(cacheDirectory, fileName);
}

std::optional<std::string> QMDiskCacheManager::writeFileToCacheDirWithdata(const std::optional<Bytes>& data, const std::string& fileName) {
    return QMDiskFolder::writeFile(cacheDirectory, data, fileName);
}

std::optional<Bytes> QMDiskCacheManager::readFileFromCacheDirWithFileName(const std::string& fileName) {
    return QMDiskFolder::readFile(cacheDirectory, fileName);
}

int QMDiskCacheManager::fileSizeForCompletePath(const std::string& path) {
    return QMDiskFolder::fileSizeForCompletePath(path, kErrorPrefix);
}

std::optional<std::string> QMDiskCacheManager::checkAndReleaseFolderSize(const std::string& folder) {
    QMDiskFolder::checkAndReleaseFolderSize(folder, kErrorPrefix);
    return std::nullopt;
}

void QMDiskCacheManager::deletAllFilesOfTheDir(const std::string& dir) { QMDiskFolder::deletAllFilesOfTheDir(dir); }
bool QMDiskCacheManager::deleteFile(const std::string& path) { return QMDiskFolder::deleteFile(path); }
bool QMDiskCacheManager::copyFileAtPath(const std::string& from, const std::string& to) { return QMDiskFolder::copyFileAtPath(from, to); }
bool QMDiskCacheManager::moveFileAtPath(const std::string& from, const std::string& to) { return QMDiskFolder::moveFileAtPath(from, to); }
bool QMDiskCacheManager::createDirectory(const std::string& path) { return QMDiskFolder::createDirectory(path); }
bool QMDiskCacheManager::dirExistsAtPath(const std::string& path, bool* isDir) { return QMDiskFolder::dirExistsAtPath(path, isDir); }
bool QMDiskCacheManager::fileExistsAtPath(const std::string& path) { return QMDiskFolder::fileExistsAtPath(path); }
bool QMDiskCacheManager::createFile(const std::string& path) { return QMDiskFolder::createFile(path); }
std::string QMDiskCacheManager::getDirectoryDocuments() { return Sandbox::documentsPath(); }

std::optional<std::string> QMDiskCacheManager::getCacheDirectory(const std::string& name) {
    return QMDiskFolder::getTempSubDirectory(name, "create cache dir fail");
}
std::string QMDiskCacheManager::getDirectoryRoot() { return Sandbox::home(); }
std::string QMDiskCacheManager::getDirectoryLibrary() { return Sandbox::libraryPath(); }
std::string QMDiskCacheManager::getDirectoryCache() { return Sandbox::cachesPath(); }
std::string QMDiskCacheManager::getDirectoryTmp() { return NSTemporaryDirectory(); }
