#include "src/foundation/store/QMDiskDocumentsManager.h"

#include "platform/core/Log.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskFolder.h"

namespace {
constexpr const char* kDocumentsErrorPrefix = "DiskDocumentsManager";
}  // namespace

QMDiskDocumentsManager::QMDiskDocumentsManager(const std::string& relativePath) : documentsDirectory(QMDiskFolder::join(Sandbox::documentsPath(), relativePath)) {
    QMDiskFolder::ensureFolder(documentsDirectory);
}

std::optional<std::string> QMDiskDocumentsManager::isNeedDownloadForhash(const std::string& hash) {
    return QMDiskFolder::isNeedDownload(documentsDirectory, hash, kDocumentsErrorPrefix);
}

std::optional<std::string> QMDiskDocumentsManager::isNeedDownloadForhash(const std::optional<std::string>& hash, const std::string& type) {
    if (!hash) return std::nullopt;
    return QMDiskFolder::isNeedDownload(documentsDirectory, *hash + type, kDocumentsErrorPrefix);
}

std::optional<std::string> QMDiskDocumentsManager::isNeedDownload(const std::string& url) {
    return QMDiskFolder::isNeedDownload(documentsDirectory, QMDiskFolder::keyForURL(url), kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::copyItemToDocuments(const std::string& source, const std::string& type, const std::string& url) {
    return QMDiskFolder::copyIntoFolder(documentsDirectory, source, QMDiskFolder::keyForURL(url) + type, kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::copyItemToDocuments(const std::string& source, const std::string& url) {
    return QMDiskFolder::copyIntoFolder(documentsDirectory, source, QMDiskFolder::keyForURL(url), kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::moveItemToDocuments(const std::string& source, const std::string& hash, const std::string& type) {
    return QMDiskFolder::moveIntoFolder(documentsDirectory, source, hash + type, kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::moveItemToDocuments(const std::string& source, const std::string& hash) {
    return QMDiskFolder::moveIntoFolder(documentsDirectory, source, hash, kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::moveItemToDocumentsUrl(const std::string& source, const std::string& url) {
    return QMDiskFolder::moveIntoFolder(documentsDirectory, source, QMDiskFolder::keyForURL(url), kDocumentsErrorPrefix);
}

std::string QMDiskDocumentsManager::moveItemToDocumentsTypeUrl(const std::string& source, const std::string& type, const std::string& url) {
    return QMDiskFolder::moveIntoFolder(documentsDirectory, source, QMDiskFolder::keyForURL(url) + type, kDocumentsErrorPrefix);
}

std::optional<std::string> QMDiskDocumentsManager::filePathAtDocumentsForFileName(const std::string& fileName) {
    return QMDiskFolder::filePathForFileName(documentsDirectory, fileName);
}

std::optional<std::string> QMDiskDocumentsManager::writeFileToDocumentsDirWithdata(const std::optional<Bytes>& data, const std::string& fileName) {
    return QMDiskFolder::writeFile(documentsDirectory, data, fileName);
}

std::optional<Bytes> QMDiskDocumentsManager::readFileFromDocumentsDirWithFileName(const std::string& fileName) {
    return QMDiskFolder::readFile(documentsDirectory, fileName);
}

int QMDiskDocumentsManager::fileSizeForCompletePath(const std::string& path) {
    return QMDiskFolder::fileSizeForCompletePath(path, kDocumentsErrorPrefix);
}

std::optional<std::string> QMDiskDocumentsManager::checkAndReleaseFolderSize(const std::string& folder) {
    QMDiskFolder::checkAndReleaseFolderSize(folder, kDocumentsErrorPrefix);
    return std::nullopt;
}

void QMDiskDocumentsManager::deletAllFilesOfTheDir(const std::string& dir) { QMDiskFolder::deletAllFilesOfTheDir(dir); }
bool QMDiskDocumentsManager::deleteFile(const std::string& path) { return QMDiskFolder::deleteFile(path); }
bool QMDiskDocumentsManager::copyFileAtPath(const std::string& from, const std::string& to) { return QMDiskFolder::copyFileAtPath(from, to); }
bool QMDiskDocumentsManager::moveFileAtPath(const std::string& from, const std::string& to) { return QMDiskFolder::moveFileAtPath(from, to); }
bool QMDiskDocumentsManager::createDirectory(const std::string& path) { return QMDiskFolder::createDirectory(path); }
bool QMDiskDocumentsManager::dirExistsAtPath(const std::string& path, bool* isDir) { return QMDiskFolder::dirExistsAtPath(path, isDir); }
bool QMDiskDocumentsManager::fileExistsAtPath(const std::string& path) { return QMDiskFolder::fileExistsAtPath(path); }
bool QMDiskDocumentsManager::createFile(const std::string& path) { return QMDiskFolder::createFile(path); }
std::string QMDiskDocumentsManager::getDirectoryDocuments() { return Sandbox::documentsPath(); }

std::optional<std::string> QMDiskDocumentsManager::getdocumentsDirectory(const std::string& name) {
    return QMDiskFolder::getTempSubDirectory(name, "create Documents dir fail");
}

bool QMDiskDocumentsManager::moveFilesFromOldPath(const std::string& oldPath) {
    auto& fm = *NSFileManager::defaultManager();
    for (const auto& name : fm.contentsOfDirectoryAtPath(documentsDirectory).value_or(std::vector<std::string>{})) {
        const auto dot = name.rfind('.');
        if (dot != std::string::npos && name.substr(dot + 1) == "caf")
            fm.removeItemAtPath(QMDiskFolder::join(documentsDirectory, name));
    }
    for (const auto& name : fm.contentsOfDirectoryAtPath(oldPath).value_or(std::vector<std::string>{})) {
        const std::string target = QMDiskFolder::join(documentsDirectory, name);
        if (fm.fileExistsAtPath(target)) fm.removeItemAtPath(target);
        Log::debug(fm.moveItemAtPath(QMDiskFolder::join(oldPath, name), target) ? "success" : "fail");
    }
    return false;
}
