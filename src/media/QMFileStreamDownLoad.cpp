#include "src/media/QMFileStreamDownLoad.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/media/QMM3U8DownLoad.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace {
constexpr double kOriginWait = 30;   // real seconds the player's connection waits for the origin
}  // namespace

// What the fetch (main queue) and the player's connection (server thread) share.
struct QMFileStreamDownLoad::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool responded = false, done = false, failed = false;
    std::string contentType;
    long long contentLength = -1;
    std::string received;   // every byte so far
};

void QMFileStreamDownLoad::serve(const std::string& originURL, const std::string& folder, const std::string& name,
                                 LoopbackResponse& response) {
    auto fetch = std::make_shared<QMFileStreamDownLoad>();
    fetch->shared = std::make_shared<Shared>();
    fetch->destPath = folder;
    // Stored under the requested name, whatever the origin suggests.
    fetch->destFilePath = folder + "/" + name;
    fetch->destTempFilePath = QMM3U8DownLoad::tempRoot() + "/" + name;
    auto shared = fetch->shared;
    RunLoop::main().post([fetch, originURL] { fetch->downloadFromFileUrl(originURL); });

    std::unique_lock<std::mutex> lock(shared->mutex);
    const bool answered = shared->changed.wait_for(lock, std::chrono::duration<double>(kOriginWait),
                                                   [&] { return shared->responded || shared->failed; });
    if (!answered || shared->failed) {
        response.dropConnection = true;   // a failed origin fetch closes the player's connection
        return;
    }
    response.setHeader("Connection", "close");
    response.contentType = shared->contentType.empty() ? "application/vnd.apple.mpegurl" : shared->contentType;
    if (shared->contentLength >= 0) response.contentLength = std::uint64_t(shared->contentLength);
    response.provider = [shared](std::uint64_t offset, std::size_t max, std::string& out) {
        std::unique_lock<std::mutex> l(shared->mutex);
        shared->changed.wait_for(l, std::chrono::duration<double>(kOriginWait),
                                 [&] { return shared->failed || shared->done || shared->received.size() > offset; });
        if (shared->failed) return false;
        if (shared->received.size() > offset) {
            out.append(shared->received, offset, std::min<std::size_t>(max, shared->received.size() - offset));
            return true;
        }
        return shared->done;   // nothing more: the end of a chunked reply
    };
}

void QMFileStreamDownLoad::downloadFromFileUrl(const std::string& url) {
    auto self = sharedAs<QMFileStreamDownLoad>();
    connection_ = HTTPClient::shared().streamTask(
        HTTPRequest::GET(url),
        [self](const HTTPResponse& response) {
            std::lock_guard<std::mutex> lock(self->shared->mutex);
            if (!response.isSuccessStatus()) {
                self->shared->failed = true;
            } else {
                self->shared->responded = true;
                self->shared->contentType = response.headers.get("Content-Type").value_or("");
                self->shared->contentLength = response.expectedContentLength;
                self->totalLength = response.expectedContentLength;
                std::error_code ec;
                fs::remove(self->destTempFilePath, ec);
                if (std::FILE* f = std::fopen(self->destTempFilePath.c_str(), "wb")) std::fclose(f);
            }
            self->shared->changed.notify_all();
        },
        [self](const Bytes& data) {
            if (std::FILE* f = std::fopen(self->destTempFilePath.c_str(), "ab")) {
                std::fwrite(data.data(), 1, data.size(), f);
                std::fclose(f);
            }
            std::lock_guard<std::mutex> lock(self->shared->mutex);
            self->shared->received.append(data.begin(), data.end());
            self->currentLength += static_cast<long long>(data.size());
            self->shared->changed.notify_all();
        },
        [self](const HTTPResponse&, const std::optional<NSError>& error) {
            std::error_code ec;
            bool ok = false;
            {
                std::lock_guard<std::mutex> lock(self->shared->mutex);
                ok = !error && !self->shared->failed && self->shared->responded &&
                     (self->shared->contentLength < 0 || (long long)self->shared->received.size() == self->shared->contentLength);
                if (ok) self->shared->done = true;
                else self->shared->failed = true;
                self->shared->changed.notify_all();
            }
            if (!ok) {
                // The cache never holds a partial segment.
                fs::remove(self->destTempFilePath, ec);
                return;
            }
            self->currentLength = self->totalLength = 0;
            QMDiskDocumentsManager().checkAndReleaseFolderSize(QMM3U8DownLoad::cacheRoot());
            // The trim goes in listing order and may take the segment's own folder.
            fs::create_directories(fs::path(self->destFilePath).parent_path(), ec);
            fs::rename(self->destTempFilePath, self->destFilePath, ec);
            if (ec) Log::error("HLS cache: segment not stored: " + ec.message());
        });
}
