#include "src/media/QMFileStreamDownLoad.h"

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/LoopbackHTTPServer.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"
#include "src/media/QMM3U8DownLoad.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr double kOriginWait = 30;   // real seconds the player's connection waits for the origin

std::atomic<std::size_t>& largestHeld() {
    static std::atomic<std::size_t> most{0};
    return most;
}

void noteHeld(std::size_t bytes) {
    auto& most = largestHeld();
    for (std::size_t seen = most.load(); bytes > seen && !most.compare_exchange_weak(seen, bytes);) {
    }
}

// The file's identity, so a fetch only moves into the cache the file it wrote itself (a later
// fetch of the same name starts the temporary file afresh).
bool sameFile(std::FILE* file, const std::string& path) {
    struct stat open {}, named {};
    return file && ::fstat(fileno(file), &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

// What the fetch (main queue) and the player's connection (server thread) share. The bytes
// themselves live only in the temporary file: the fetch appends each piece as it arrives and
// the player's connection reads the file up to what has been written, so neither side holds
// more than one piece in memory, whatever the segment's size.
struct QMFileStreamDownLoad::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    bool responded = false, done = false, failed = false;
    std::string contentType;
    long long contentLength = -1;
    std::uint64_t written = 0;      // bytes in the temporary file so far
    std::FILE* reader = nullptr;    // the player's side of the temporary file

    ~Shared() {
        if (reader) std::fclose(reader);
    }
};

std::size_t QMFileStreamDownLoad::largestBufferHeld() { return largestHeld().load(); }

QMFileStreamDownLoad::~QMFileStreamDownLoad() {
    if (writeHandle) std::fclose(writeHandle);
}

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
    if (!answered || shared->failed || !shared->reader) {
        response.dropConnection = true;   // a failed origin fetch closes the player's connection
        return;
    }
    response.setHeader("Connection", "close");
    response.contentType = shared->contentType.empty() ? "application/vnd.apple.mpegurl" : shared->contentType;
    if (shared->contentLength >= 0) response.contentLength = std::uint64_t(shared->contentLength);
    response.provider = [shared](std::uint64_t offset, std::size_t max, std::string& out) {
        std::unique_lock<std::mutex> l(shared->mutex);
        shared->changed.wait_for(l, std::chrono::duration<double>(kOriginWait),
                                 [&] { return shared->failed || shared->done || shared->written > offset; });
        if (shared->failed) return false;
        if (shared->written <= offset) return shared->done;   // nothing more: the end of a chunked reply
        const std::size_t length = std::size_t(std::min<std::uint64_t>(max, shared->written - offset));
        std::FILE* file = shared->reader;
        l.unlock();   // the file's bytes up to `written` never change: read them unlocked
        out.resize(out.size() + length);
        char* into = out.data() + out.size() - length;
        const bool read = ::fseeko(file, off_t(offset), SEEK_SET) == 0 && std::fread(into, 1, length, file) == length;
        noteHeld(length);
        return read;
    };
}

void QMFileStreamDownLoad::downloadFromFileUrl(const std::string& url) {
    auto self = sharedAs<QMFileStreamDownLoad>();
    connection_ = HTTPClient::shared().streamTask(
        HTTPRequest::GET(url),
        [self](const HTTPResponse& response) {
            auto& shared = *self->shared;
            std::lock_guard<std::mutex> lock(shared.mutex);
            if (!response.isSuccessStatus() || self->currentLength != 0) {
                shared.failed = true;
            } else {
                std::error_code ec;
                fs::remove(self->destTempFilePath, ec);
                self->writeHandle = std::fopen(self->destTempFilePath.c_str(), "wb");
                shared.reader = self->writeHandle ? std::fopen(self->destTempFilePath.c_str(), "rb") : nullptr;
                if (!shared.reader) {
                    Log::error("HLS cache: cannot write %@", self->destTempFilePath);
                    shared.failed = true;
                } else {
                    shared.responded = true;
                    shared.contentType = response.headers.get("Content-Type").value_or("");
                    shared.contentLength = response.expectedContentLength;
                    self->totalLength = response.expectedContentLength;
                }
            }
            shared.changed.notify_all();
        },
        [self](const Bytes& data) {
            auto& shared = *self->shared;
            if (!self->writeHandle || shared.failed) return;
            noteHeld(data.size());
            // Flushed before it is counted, so the player's side reads only bytes in the file.
            const bool stored = std::fwrite(data.data(), 1, data.size(), self->writeHandle) == data.size() &&
                                std::fflush(self->writeHandle) == 0;
            std::lock_guard<std::mutex> lock(shared.mutex);
            if (!stored) {
                shared.failed = true;
            } else {
                shared.written += data.size();
                self->currentLength += static_cast<long long>(data.size());
            }
            shared.changed.notify_all();
        },
        [self](const HTTPResponse&, const std::optional<NSError>& error) {
            auto& shared = *self->shared;
            std::error_code ec;
            bool ok = false;
            {
                std::lock_guard<std::mutex> lock(shared.mutex);
                ok = !error && !shared.failed && shared.responded &&
                     (shared.contentLength < 0 || (long long)shared.written == shared.contentLength);
                if (ok) shared.done = true;
                else shared.failed = true;
                shared.changed.notify_all();
            }
            const bool ours = sameFile(self->writeHandle, self->destTempFilePath);
            if (self->writeHandle) {
                if (std::fclose(self->writeHandle) != 0) ok = false;
                self->writeHandle = nullptr;
            }
            if (!ok || !ours) {
                // The cache never holds a partial segment, nor another fetch's file.
                if (ours) fs::remove(self->destTempFilePath, ec);
                return;
            }
            const long long stored = self->currentLength;
            self->currentLength = self->totalLength = 0;
            QMDiskDocumentsManager().checkAndReleaseFolderSize(QMM3U8DownLoad::cacheRoot());
            // The trim goes in listing order and may take the segment's own folder.
            fs::create_directories(fs::path(self->destFilePath).parent_path(), ec);
            fs::rename(self->destTempFilePath, self->destFilePath, ec);
            if (ec) Log::error("HLS cache: segment not stored: %@", ec.message());
            else Log::debug("HLS cache: stored %lld bytes as %@, at most %lu bytes held at once", stored, self->destFilePath,
                            (unsigned long)largestBufferHeld());
        });
}
