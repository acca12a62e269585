#include "platform/media/AVAssetResourceLoader.h"

#include "platform/core/RunLoop.h"
#include "platform/media/MediaInternal.h"

#include <algorithm>
#include <chrono>
#include <cstring>

using namespace media_ff;

namespace {
// Every request a reader is waiting on, so the process can wake them all at its end.
std::mutex& liveRequestsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::weak_ptr<AVAssetResourceLoadingRequest>>& liveRequests() {
    static auto* v = new std::vector<std::weak_ptr<AVAssetResourceLoadingRequest>>();
    return *v;
}
void keepTrackOf(const std::shared_ptr<AVAssetResourceLoadingRequest>& req) {
    std::lock_guard<std::mutex> lock(liveRequestsMutex());
    auto& live = liveRequests();
    live.erase(std::remove_if(live.begin(), live.end(), [](const auto& w) { return w.expired(); }), live.end());
    live.push_back(req);
}
}  // namespace

// ---- requests -----------------------------------------------------------------------------

AVAssetResourceLoadingRequest::AVAssetResourceLoadingRequest(std::string url, long long offset, long length, bool withInfo)
    : url_(std::move(url)), hasInfo_(withInfo) {
    data_.owner_ = this;
    data_.requestedOffset_ = offset;
    data_.requestedLength_ = length;
    data_.toEnd_ = length <= 0;
}

long long AVAssetResourceLoadingDataRequest::currentOffset() const {
    std::lock_guard<std::mutex> lock(owner_->mutex_);
    return requestedOffset_ + (long long)owner_->received_.size();
}

void AVAssetResourceLoadingDataRequest::respondWithData(const Bytes& data) { respondWithData(data.data(), data.size()); }

void AVAssetResourceLoadingDataRequest::respondWithData(const std::uint8_t* data, size_t size) {
    if (!data || size == 0) return;
    {
        std::lock_guard<std::mutex> lock(owner_->mutex_);
        if (owner_->finished_ || owner_->cancelled_) return;
        owner_->received_.insert(owner_->received_.end(), data, data + size);
    }
    owner_->changed_.notify_all();
}

void AVAssetResourceLoadingRequest::finishLoading() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void AVAssetResourceLoadingRequest::finishLoadingWithError(const NSError& error) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
        failed_ = true;
        error_ = error;
    }
    changed_.notify_all();
}

bool AVAssetResourceLoadingRequest::isFinished() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
}

bool AVAssetResourceLoadingRequest::isCancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

void AVAssetResourceLoader::setDelegate(const std::weak_ptr<AVAssetResourceLoaderDelegate>& delegate) {
    std::lock_guard<std::mutex> lock(mutex_);
    delegate_ = delegate;
}

std::shared_ptr<AVAssetResourceLoaderDelegate> AVAssetResourceLoader::delegate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return delegate_.lock();
}

// ---- the reader behind FFmpeg's I/O -------------------------------------------------------

// Reads a custom-scheme resource through loading requests: one request is open at a time,
// covering the bytes from the read position on; a read outside it cancels it and starts
// another. The demuxer's thread waits; the delegate answers on the main queue.
struct ResourceReader {
    std::string url;
    std::weak_ptr<AVAssetResourceLoader> loader;
    long long position = 0;
    long long length = -1;  // from the content information, once known
    bool askedInfo = false;
    std::shared_ptr<AVAssetResourceLoadingRequest> current;
    AVIOContext* io = nullptr;

    ~ResourceReader() {
        cancelCurrent();
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    void cancelCurrent() {
        if (!current) return;
        auto req = current;
        current.reset();
        bool wasOpen;
        {
            std::lock_guard<std::mutex> lock(req->mutex_);
            wasOpen = !req->finished_;
            req->cancelled_ = true;
        }
        if (!wasOpen) return;
        std::weak_ptr<AVAssetResourceLoader> weakLoader = loader;
        RunLoop::main().post([weakLoader, req] {
            auto l = weakLoader.lock();
            if (!l) return;
            if (auto d = l->delegate()) d->resourceLoaderDidCancelLoadingRequest(*l, req);
        });
    }

    bool start(long long offset) {
        auto l = loader.lock();
        if (!l) return false;
        bool withInfo = !askedInfo;
        askedInfo = true;
        long len = length > 0 ? long(std::max<long long>(0, length - offset)) : 0;
        auto req = std::make_shared<AVAssetResourceLoadingRequest>(url, offset, len, withInfo);
        keepTrackOf(req);
        current = req;
        std::weak_ptr<AVAssetResourceLoader> weakLoader = loader;
        auto ask = [weakLoader, req] {
            auto l = weakLoader.lock();
            auto d = l ? l->delegate() : nullptr;
            bool waits = d && d->resourceLoaderShouldWaitForLoadingOfRequestedResource(*l, req);
            if (!waits && !req->isFinished())
                req->finishLoadingWithError(media_internal::avError(AVErrorContentIsUnavailable, "resource unavailable"));
        };
        // A reader on the main thread (a picture asked for by the screen) asks at once.
        if (RunLoop::isMainThread()) ask();
        else RunLoop::main().post(ask);
        return true;
    }

    // Waits until the current request holds the byte at `position`, or ends.
    int read(uint8_t* buf, int size) {
        if (length >= 0 && position >= length) return AVERROR_EOF;
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (current) {
                long long base = current->data_.requestedOffset_;
                std::unique_lock<std::mutex> lock(current->mutex_);
                bool inside = position >= base && position <= base + (long long)current->received_.size();
                if (!inside || current->cancelled_ || (current->finished_ && position == base + (long long)current->received_.size())) {
                    lock.unlock();
                    if (current->failed_) return AVERROR(EIO);
                    cancelCurrent();
                } else {
                    double timeout = 0;
                    if (auto l = loader.lock()) timeout = l->readTimeout;
                    auto arrived = [&] {
                        return position < base + (long long)current->received_.size() || current->finished_ || current->cancelled_;
                    };
                    bool ready;
                    if (RunLoop::isMainThread()) {
                        // The delegate answers on the main queue: keep serving it while waiting.
                        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
                        while (!(ready = arrived()) && std::chrono::steady_clock::now() < until) {
                            lock.unlock();
                            RunLoop::main().runOnce(0.005);
                            lock.lock();
                        }
                    } else {
                        // A loader that goes away (its player with it) answers nothing more: stop
                        // waiting then, rather than keeping the read alive until the time-out.
                        const auto until = std::chrono::steady_clock::now() +
                                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(timeout));
                        while (!(ready = arrived()) && !loader.expired()) {
                            const auto now = std::chrono::steady_clock::now();
                            if (now >= until) break;
                            const std::chrono::steady_clock::duration slice = std::chrono::milliseconds(100);
                            current->changed_.wait_for(lock, std::min<std::chrono::steady_clock::duration>(until - now, slice));
                        }
                    }
                    if (!ready) return AVERROR(ETIMEDOUT);
                    if (current->hasInfo_ && length < 0 && current->info_.contentLength > 0) length = current->info_.contentLength;
                    long long avail = base + (long long)current->received_.size() - position;
                    if (avail > 0) {
                        int n = int(std::min<long long>(avail, size));
                        std::memcpy(buf, current->received_.data() + (position - base), size_t(n));
                        position += n;
                        return n;
                    }
                    if (current->failed_) return AVERROR(EIO);
                    // Finished with nothing more: the end of the resource.
                    return AVERROR_EOF;
                }
            }
            if (length >= 0 && position >= length) return AVERROR_EOF;
            if (!start(position)) return AVERROR(EIO);
        }
        return AVERROR(EIO);
    }

    static int readPacket(void* opaque, uint8_t* buf, int size) { return static_cast<ResourceReader*>(opaque)->read(buf, size); }

    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* r = static_cast<ResourceReader*>(opaque);
        whence &= ~AVSEEK_FORCE;
        if (whence == AVSEEK_SIZE) {
            if (r->length < 0 && !r->current && !r->askedInfo) {
                // Learn the length from the first request.
                uint8_t probe;
                long long keep = r->position;
                int n = r->read(&probe, 1);
                r->position = keep;
                if (n < 0) return n;
            }
            return r->length >= 0 ? r->length : AVERROR(ENOSYS);
        }
        long long target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? r->position + offset
                                                                           : (r->length >= 0 ? r->length + offset : -1);
        if (target < 0) return AVERROR(EINVAL);
        r->position = target;
        return target;
    }
};

namespace media_internal {

OpenedInput openSource(const std::string& url, const std::weak_ptr<AVAssetResourceLoader>& loader, int* err) {
    OpenedInput out;
    if (!isCustomScheme(url)) {
        out.input = openInput(url, err);
        return out;
    }
    auto reader = std::make_shared<ResourceReader>();
    reader->url = url;
    reader->loader = loader;
    const int bufSize = 64 * 1024;
    auto* buffer = static_cast<uint8_t*>(av_malloc(bufSize));
    reader->io = avio_alloc_context(buffer, bufSize, 0, reader.get(), &ResourceReader::readPacket, nullptr, &ResourceReader::seek);
    if (!reader->io) {
        av_free(buffer);
        if (err) *err = AVERROR(ENOMEM);
        return out;
    }
    out.input = openInput(url, err, reader->io);
    if (out.input) out.io = reader;
    return out;
}

void cancelAllResourceReads() {
    std::vector<std::shared_ptr<AVAssetResourceLoadingRequest>> live;
    {
        std::lock_guard<std::mutex> lock(liveRequestsMutex());
        for (const auto& w : liveRequests())
            if (auto r = w.lock()) live.push_back(std::move(r));
    }
    for (const auto& r : live) {
        {
            std::lock_guard<std::mutex> lock(r->mutex_);
            r->cancelled_ = true;
        }
        r->changed_.notify_all();
    }
}

}  // namespace media_internal
