#include "src/media/player/QMloaderURLConnection.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/Sandbox.h"
#include "src/foundation/store/QMDiskDocumentsManager.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t kLoaderWaitWindow = 307200;   // 300 KiB beyond the downloaded end
constexpr double kLoaderTimeout = 20;
constexpr long kLoaderZeroByteResource = -1014;   // the URL error of a reply without the bytes asked for
constexpr double kLoaderRetryDelay = 1;

std::string loaderCachePath() { return Sandbox::documentsPath() + "/temp.mp4"; }

void loaderMakeEmptyFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

std::string replaceScheme(const std::string& url, const std::string& scheme) {
    auto colon = url.find("://");
    if (colon == std::string::npos) return url;
    return scheme + url.substr(colon);
}

}  // namespace

// ---------------------------------------------------------------- QMVideoRequestTask

QMVideoRequestTask::QMVideoRequestTask(const std::string& key) {
    auto diskCacheManager = std::make_shared<QMDiskDocumentsManager>("CourseVideoDir");
    courseSaveFile = format("%@/%@.mp4", diskCacheManager->documentsDirectory, key);
    videoKey = key;
    tempPath = loaderCachePath();
    // The partial files a restarted download set aside belong to the previous clip: nothing
    // reads them, so they go when the next clip's download starts.
    deleteSetAsideFiles();
    loaderMakeEmptyFile(tempPath);
}

QMVideoRequestTask::~QMVideoRequestTask() {
    if (connection_) connection_->cancel();
}

void QMVideoRequestTask::deleteSetAsideFiles() {
    static const std::regex setAside("temp[0-9]+-[0-9]+");
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(Sandbox::documentsPath(), ec)) {
        if (std::regex_match(entry.path().filename().string(), setAside)) fs::remove(entry.path(), ec);
    }
}

void QMVideoRequestTask::setUrl(const std::string& u, std::uint64_t x) {
    if (answered_ > 0) {
        std::error_code ec;
        const std::string aside = Sandbox::documentsPath() + format("/temp%ld-%ld", long(offset), long(downLoadingOffset));
        fs::rename(tempPath, aside, ec);
        loaderMakeEmptyFile(tempPath);
    }
    url = u;
    offset = x;
    downLoadingOffset = 0;
    if (x > 0 && videoLength > 0) start(x);
    else if (x > 0) start(x);   // the length is not known yet: ask from the offset to the end
    else start(std::nullopt);
}

void QMVideoRequestTask::start(std::optional<std::uint64_t> rangeStart) {
    HTTPRequest request = HTTPRequest::GET(url);
    request.timeout = kLoaderTimeout;
    request.headers.set("Cache-Control", "no-cache");
    if (rangeStart) {
        if (videoLength > 0) request.headers.set("Range", format("bytes=%ld-%ld", long(*rangeStart), long(videoLength - 1)));
        else request.headers.set("Range", format("bytes=%ld-", long(*rangeStart)));
    }
    if (connection_) connection_->cancel();
    responded_ = false;
    failedStatus_ = false;
    const auto generation = ++generation_;
    connection_ = HTTPClient::shared().streamTask(
        std::move(request),
        guarded(this, [generation](QMVideoRequestTask& t, const HTTPResponse& r) {
            if (generation == t.generation_) t.didReceiveResponse(r);
        }),
        guarded(this, [generation](QMVideoRequestTask& t, const Bytes& data) {
            if (generation == t.generation_) t.didReceiveData(data);
        }),
        guarded(this, [generation](QMVideoRequestTask& t, const HTTPResponse&, const std::optional<NSError>& error) {
            if (generation == t.generation_) t.didFinish(error);
        }));
}

void QMVideoRequestTask::didReceiveResponse(const HTTPResponse& response) {
    responded_ = true;
    isFinishLoad = false;
    // Only a 2xx reply carries the clip; anything else is a failed download.
    if (!response.isSuccessStatus()) {
        failedStatus_ = true;
        Log::info(format("clip download answered %ld: nothing cached", response.statusCode));
        return;
    }
    const bool wholeFile = response.statusCode != 206;
    if (wholeFile && (offset > 0 || downLoadingOffset > 0)) {
        // The server ignored the range (of a restart, or of the retry after a time-out) and
        // sends the whole clip from its first byte: the cache file starts again at 0, so that
        // it holds exactly the clip's bytes from its offset.
        loaderMakeEmptyFile(tempPath);
        offset = 0;
        downLoadingOffset = 0;
    }
    std::uint64_t length = 0;
    if (auto range = response.headers.get("Content-Range")) {
        auto slash = range->rfind('/');
        if (slash != std::string::npos) length = std::strtoull(range->c_str() + slash + 1, nullptr, 10);
    }
    if (length == 0 && response.expectedContentLength > 0) length = std::uint64_t(response.expectedContentLength) + (wholeFile ? 0 : offset);
    if (length > 0) videoLength = length;
    mimeType = "video/mp4";
    if (auto d = delegate.lock()) d->taskDidReceiveVideoLength(*this, videoLength, mimeType);
    ++answered_;
}

void QMVideoRequestTask::didReceiveData(const Bytes& data) {
    if (failedStatus_ || data.empty()) return;
    if (std::FILE* f = std::fopen(tempPath.c_str(), "ab")) {
        std::fwrite(data.data(), 1, data.size(), f);
        std::fclose(f);
    }
    downLoadingOffset += data.size();
    if (auto d = delegate.lock()) d->didReceiveVideoDataWithTask(*this);
}

void QMVideoRequestTask::didFinish(const std::optional<NSError>& error) {
    connection_.reset();
    if (!error && failedStatus_) {
        if (auto d = delegate.lock()) d->didFailLoadingWithTask(*this, NSURLErrorBadServerResponse);
        return;
    }
    if (!error) {
        if (videoLength == 0) videoLength = offset + downLoadingOffset;
        if (answered_ < 2) {
            isFinishLoad = true;
            std::error_code ec;
            fs::remove(courseSaveFile, ec);
        }
        if (auto d = delegate.lock()) d->didFinishLoadingWithTask(*this);
        return;
    }
    if (error->code == NSURLErrorCancelled) return;
    if (error->code == NSURLErrorTimedOut && !once) {
        RunLoop::main().postAfter(kLoaderRetryDelay, guarded(this, [](QMVideoRequestTask& t) { t.continueLoading(); }));
    }
    if (auto d = delegate.lock()) d->didFailLoadingWithTask(*this, error->code);
    if (error->code == NSURLErrorNotConnectedToInternet) Log::info("无网络连接");
}

void QMVideoRequestTask::continueLoading() {
    once = true;
    // From the first byte not yet in the file; before any response that is the task's offset.
    const std::uint64_t from = offset + downLoadingOffset;
    if (from == 0 && videoLength == 0) start(std::nullopt);
    else start(from);
}

void QMVideoRequestTask::cancel() {
    ++generation_;
    if (connection_) connection_->cancel();
    connection_.reset();
}

void QMVideoRequestTask::clearData() {
    cancel();
    std::error_code ec;
    fs::remove(tempPath, ec);
}

// ---------------------------------------------------------------- QMloaderURLConnection

QMloaderURLConnection::QMloaderURLConnection() : videoPath(loaderCachePath()) {}

std::string QMloaderURLConnection::getSchemeVideoURL(const std::string& url) {
    auto colon = url.find("://");
    if (colon != std::string::npos) clipScheme_ = url.substr(0, colon);
    return replaceScheme(url, "streaming");
}

std::string QMloaderURLConnection::originalURL(const std::string& streamingURL) const {
    return replaceScheme(streamingURL, clipScheme_ == "https" ? "https" : "http");
}

bool QMloaderURLConnection::resourceLoaderShouldWaitForLoadingOfRequestedResource(
    AVAssetResourceLoader&, const std::shared_ptr<AVAssetResourceLoadingRequest>& request) {
    pendingRequests.push_back(request);
    dealWithLoadingRequest(request);
    return true;
}

void QMloaderURLConnection::resourceLoaderDidCancelLoadingRequest(AVAssetResourceLoader&,
                                                                  const std::shared_ptr<AVAssetResourceLoadingRequest>& request) {
    pendingRequests.erase(std::remove(pendingRequests.begin(), pendingRequests.end(), request), pendingRequests.end());
}

void QMloaderURLConnection::dealWithLoadingRequest(const std::shared_ptr<AVAssetResourceLoadingRequest>& request) {
    const std::string url = originalURL(request->URL());
    const auto a = std::uint64_t(std::max<long long>(0, request->dataRequest()->requestedOffset()));
    if (task && task->downLoadingOffset > 0) processPendingRequests();
    if (!task) {
        task = std::make_shared<QMVideoRequestTask>(videoKey);
        task->delegate = std::static_pointer_cast<QMVideoRequestTaskDelegate>(sharedAs<QMloaderURLConnection>());
        task->setUrl(url, 0);
        return;
    }
    if (a > task->offset + task->downLoadingOffset + kLoaderWaitWindow || a < task->offset) task->setUrl(url, a);
}

void QMloaderURLConnection::processPendingRequests() {
    std::vector<std::shared_ptr<AVAssetResourceLoadingRequest>> done;
    for (auto& request : pendingRequests) {
        fillInContentInformation(request->contentInformationRequest());
        if (respondWithDataForRequest(request->dataRequest())) {
            request->finishLoading();
            done.push_back(request);
        }
    }
    for (auto& request : done)
        pendingRequests.erase(std::remove(pendingRequests.begin(), pendingRequests.end(), request), pendingRequests.end());
}

void QMloaderURLConnection::fillInContentInformation(AVAssetResourceLoadingContentInformationRequest* info) {
    if (!info || !task) return;
    info->contentType = "public.mpeg-4";
    info->byteRangeAccessSupported = true;
    info->contentLength = static_cast<long long>(task->videoLength);
}

bool QMloaderURLConnection::respondWithDataForRequest(AVAssetResourceLoadingDataRequest* data) {
    if (!data || !task) return false;
    std::uint64_t s = std::uint64_t(data->requestedOffset());
    if (data->currentOffset() != 0) s = std::uint64_t(data->currentOffset());
    const std::uint64_t O = task->offset, N = task->downLoadingOffset;
    if (O + N < s || s < O) return false;
    // A request for everything to the end runs to the clip's length (unknown: not yet).
    std::uint64_t end = std::uint64_t(data->requestedOffset()) + std::uint64_t(std::max<long>(0, data->requestedLength()));
    if (data->requestsAllDataToEndOfResource()) end = task->videoLength > 0 ? task->videoLength : UINT64_MAX;
    const std::uint64_t wanted = end > s ? end - s : 0;
    const std::uint64_t n = std::min<std::uint64_t>(wanted, N - (s - O));
    if (n > 0) {
        Bytes bytes(n);
        std::size_t got = 0;
        if (std::FILE* f = std::fopen(videoPath.c_str(), "rb")) {
            if (std::fseek(f, long(s - O), SEEK_SET) == 0) got = std::fread(bytes.data(), 1, n, f);
            std::fclose(f);
        }
        bytes.resize(got);
        if (!bytes.empty()) data->respondWithData(bytes);
    }
    return O + N >= end;
}

void QMloaderURLConnection::taskDidReceiveVideoLength(QMVideoRequestTask&, std::uint64_t, const std::string&) {}

void QMloaderURLConnection::didReceiveVideoDataWithTask(QMVideoRequestTask&) { processPendingRequests(); }

void QMloaderURLConnection::didFinishLoadingWithTask(QMVideoRequestTask& t) {
    processPendingRequests();
    // The download reached the clip's end (an empty reply reaches it at once): a request still
    // waiting for bytes at or past that end is never answered, so it fails now rather than at
    // the reader's time-out.
    if (t.offset + t.downLoadingOffset >= t.videoLength) {
        std::vector<std::shared_ptr<AVAssetResourceLoadingRequest>> unanswerable;
        for (auto& request : pendingRequests) {
            auto* data = request->dataRequest();
            const long long from = data && data->currentOffset() != 0 ? data->currentOffset()
                                   : data                             ? data->requestedOffset()
                                                                      : 0;
            if (from >= static_cast<long long>(t.offset)) unanswerable.push_back(request);
        }
        for (auto& request : unanswerable) {
            pendingRequests.erase(std::remove(pendingRequests.begin(), pendingRequests.end(), request),
                                  pendingRequests.end());
            Log::info(t.videoLength == 0 ? std::string("clip download finished empty")
                                         : format("clip download finished at %ld bytes, before the bytes asked for",
                                                  long(t.videoLength)));
            request->finishLoadingWithError(NSError(NSURLErrorDomain, kLoaderZeroByteResource,
                                                    t.videoLength == 0 ? "the clip is empty" : "the clip ends before the bytes asked for"));
        }
    }
    if (auto d = delegate.lock()) d->didFinishLoadingWithTask(t);
}

void QMloaderURLConnection::didFailLoadingWithTask(QMVideoRequestTask& t, long long errorCode) {
    if (auto d = delegate.lock()) d->didFailLoadingWithTask(t, errorCode);
}
