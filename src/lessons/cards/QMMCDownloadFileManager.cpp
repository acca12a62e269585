#include "src/lessons/cards/QMMCDownloadFileManager.h"

#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"

namespace {

// The address's last path component when it is a plain file name: not empty, not "." or
// "..", and without separators once percent-decoded.
std::string plainLastComponent(const std::string& address) {
    auto url = NSURL::URLWithString(address);
    if (!url) return {};
    std::string name = url->lastPathComponent();
    if (name.empty() || name == "." || name == ".." || name == "/") return {};
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return {};
    if (name.find('\0') != std::string::npos) return {};
    return name;
}

}  // namespace

std::shared_ptr<QMMCDownloadFileManager> QMMCDownloadFileManager::initWithDownloadPath(
    const std::optional<std::string>& subFolder) {
    auto manager = std::make_shared<QMMCDownloadFileManager>();
    manager->downloadPath = Sandbox::documentsPath();
    if (subFolder && !subFolder->empty()) manager->downloadPath += "/" + *subFolder;
    NSFileManager::defaultManager()->createDirectoryAtPath(manager->downloadPath, true);
    return manager;
}

std::string QMMCDownloadFileManager::filePathWithFileName(const std::string& name) const {
    return downloadPath + "/" + name;
}

std::string QMMCDownloadFileManager::filePathWithFileURL(const std::string& address) const {
    std::string name = plainLastComponent(address);
    return name.empty() ? std::string() : filePathWithFileName(name);
}

bool QMMCDownloadFileManager::is_file_exist(const std::string& path) {
    bool isDir = false;
    return !path.empty() && NSFileManager::defaultManager()->fileExistsAtPath(path, &isDir) && !isDir;
}

bool QMMCDownloadFileManager::remove_file_exist(const std::string& path) {
    return NSFileManager::defaultManager()->removeItemAtPath(path);
}

bool QMMCDownloadFileManager::isExistedWithFileUrl(const std::string& address) const {
    return is_file_exist(filePathWithFileURL(address));
}

bool QMMCDownloadFileManager::removeDownloadedFile(const std::string& address) const {
    std::string path = filePathWithFileURL(address);
    if (!is_file_exist(path)) return true;
    return remove_file_exist(path);
}

void QMMCDownloadFileManager::downloadRecordFile(const std::string& address) {
    auto self = sharedAs<QMMCDownloadFileManager>();
    std::string stored = filePathWithFileURL(address);
    if (is_file_exist(stored)) {
        RunLoop::main().post([self, stored] {
            if (self->success) self->success(stored);
            if (self->fractionCompleted) self->fractionCompleted(1.0);
        });
        return;
    }
    HTTPRequest request = HTTPRequest::GET(address);
    // A reply kept in the shared URL cache serves without a request.
    request.cachePolicy = NSURLRequestCachePolicy::ReturnCacheDataElseLoad;
    DownloadDestination destination;
    destination.folder = downloadPath;
    HTTPClient::shared().downloadTask(
        std::move(request), destination,
        [self](std::int64_t done, std::int64_t total) {
            if (total <= 0) return;
            double fraction = static_cast<double>(done) / static_cast<double>(total);
            Log::debug("下载进度为 = %f%%", fraction * 100.0);
            if (self->fractionCompleted) self->fractionCompleted(fraction);
        },
        [self](const HTTPResponse& response, const std::optional<NSError>& error) {
            if (error) {
                if (!response.downloadedPath.empty() && is_file_exist(response.downloadedPath))
                    remove_file_exist(response.downloadedPath);
                if (self->failureError) self->failureError();
                NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification);
                return;
            }
            if (self->success) self->success(response.downloadedPath);
        });
}
