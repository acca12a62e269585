#include "src/net/FileDownLoad.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/net/HTTPClient.h"

#include <sys/stat.h>

std::shared_ptr<FileDownLoad> FileDownLoad::sharedInstance() {
    static const std::shared_ptr<FileDownLoad> instance = std::make_shared<FileDownLoad>();
    return instance;
}

void FileDownLoad::downloadFileFrom(const std::string& url, const std::string& desPath, ProgressBlock progressBlock,
                                    CompletionBlock completionBlock) {
    auto report = [progressBlock](const char* status, float progress) {
        if (progressBlock) progressBlock(status, progress);
    };
    HTTPClient::shared().downloadTask(
        HTTPRequest::GET(url), DownloadDestination{desPath, {}},
        [report](std::int64_t done, std::int64_t total) {
            // Without a length the total is -1, so the fraction is negative, as callers expect.
            float fraction = total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total);
            report(kFileDownLoadRunning, fraction);
        },
        [report, desPath, completionBlock](const HTTPResponse&, const std::optional<NSError>& error) {
            if (error) {
                Log::warn("download to %@ failed: %@", desPath, error->localizedDescription);
                report(kFileDownLoadFailed, 0);
                return;
            }
            struct stat info {};
            if (::stat(desPath.c_str(), &info) != 0) {
                report(kFileDownLoadFailed, 0);
            } else {
                report(kFileDownLoadSucceeded, 1);
            }
            if (completionBlock) completionBlock(nullptr);
        });
}
