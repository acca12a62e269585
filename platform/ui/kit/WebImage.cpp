#include "platform/ui/kit/WebImage.h"

#include "platform/core/Crypto.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/URL.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/HTTPClient.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace {

std::uint64_t costOf(const std::shared_ptr<UIImage>& image) {
    if (!image) return 0;
    std::uint64_t total = 0;
    if (auto& bitmap = image->CGImage()) total += std::uint64_t(bitmap->width()) * std::uint64_t(bitmap->height()) * 4;
    for (auto& frame : image->images()) total += costOf(frame);
    return total;
}

// Images stored under keys such as "a@2x.png" are drawn at that scale.
CGFloat scaleForKey(const std::string& key) {
    if (key.find("@3x.") != std::string::npos) return 3;
    if (key.find("@2x.") != std::string::npos) return 2;
    return 1;
}

std::shared_ptr<UIImage> decode(const Bytes& data, const std::string& key) {
    if (data.empty()) return nullptr;
    if (ImageCodec::sniff(data) == ImageFormat::GIF) {
        if (auto animated = UIImage::animatedImageWithGIFData(data, scaleForKey(key))) return animated;
    }
    return UIImage::imageWithData(data, scaleForKey(key));
}

NSError webImageError(long code, const std::string& text) { return NSError(kWebImageErrorDomain, code, text); }

// Failures that tell nothing about the URL itself: the URL may well work next time.
bool isTransient(const NSError& e) {
    if (e.domain != NSURLErrorDomain) return false;
    switch (e.code) {
    case NSURLErrorCancelled:
    case NSURLErrorTimedOut:
    case NSURLErrorNotConnectedToInternet:
    case NSURLErrorNetworkConnectionLost:
    case NSURLErrorCannotConnectToHost:
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// ImageCache

ImageCache::ImageCache(const std::string& ns, const std::string& directory)
    : diskPath_(directory + "/com.larkwell.WebImageCache." + ns),
      io_(DispatchQueue::serial("com.larkwell.WebImageCache." + ns)) {}

ImageCache::~ImageCache() = default;

std::shared_ptr<ImageCache> ImageCache::create(const std::string& ns, const std::string& directory) {
    auto cache = std::make_shared<ImageCache>(ns, directory);
    std::weak_ptr<ImageCache> weak = cache;
    cache->memoryWarning_ = NSNotificationCenter::defaultCenter().addObserver(
        UIApplicationDidReceiveMemoryWarningNotification, [weak](const NSNotification&) {
            if (auto self = weak.lock()) self->clearMemory();
        });
    return cache;
}

namespace {
// The shared cache and manager are made on first use, from any thread.
std::mutex& webImageSharedMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<ImageCache>& sharedCacheSlot() {
    static std::shared_ptr<ImageCache> shared;
    return shared;
}
std::shared_ptr<WebImageManager>& sharedManagerSlot() {
    static std::shared_ptr<WebImageManager> shared;
    return shared;
}
}  // namespace

std::shared_ptr<ImageCache> ImageCache::sharedImageCache() {
    std::lock_guard<std::mutex> lock(webImageSharedMutex());
    auto& shared = sharedCacheSlot();
    if (!shared) shared = create("default", Sandbox::cachesPath() + "/default");
    return shared;
}

void ImageCache::resetForTests() {
    std::shared_ptr<WebImageManager> manager;
    std::shared_ptr<ImageCache> cache;
    {
        std::lock_guard<std::mutex> lock(webImageSharedMutex());
        manager = std::move(sharedManagerSlot());
        cache = std::move(sharedCacheSlot());
        sharedManagerSlot().reset();
        sharedCacheSlot().reset();
    }
}

void ImageCache::setMaxMemoryCost(std::uint64_t bytes) {
    maxCost_ = bytes;
    evict();
}

std::uint64_t ImageCache::memoryCost() const { return cost_; }
std::size_t ImageCache::memoryCount() const { return memory_.size(); }

std::string ImageCache::defaultCachePathForKey(const std::string& key) const {
    // The name is a digest of the key, so no key (however long, or full of "../") can
    // reach outside the folder; a short alphanumeric extension is kept for people reading it.
    std::string name = Crypto::md5Hex(key);
    if (auto url = NSURL::URLWithString(key)) {
        std::string ext = url->pathExtension();
        bool plain = !ext.empty() && ext.size() <= 5 &&
                     std::all_of(ext.begin(), ext.end(), [](unsigned char c) { return std::isalnum(c); });
        if (plain) name += "." + ext;
    }
    return diskPath_ + "/" + name;
}

void ImageCache::touch(const std::string& key) {
    auto it = memory_.find(key);
    if (it == memory_.end()) return;
    lru_.splice(lru_.begin(), lru_, it->second.order);
}

void ImageCache::insertMemory(const std::string& key, const std::shared_ptr<UIImage>& image) {
    if (!image) return;
    auto it = memory_.find(key);
    if (it != memory_.end()) {
        cost_ -= it->second.cost;
        lru_.erase(it->second.order);
        memory_.erase(it);
    }
    lru_.push_front(key);
    Entry e{image, costOf(image), lru_.begin()};
    cost_ += e.cost;
    memory_.emplace(key, std::move(e));
    evict();
}

void ImageCache::evict() {
    if (maxCost_ == 0) return;
    while (cost_ > maxCost_ && lru_.size() > 1) {
        auto it = memory_.find(lru_.back());
        cost_ -= it->second.cost;
        memory_.erase(it);
        lru_.pop_back();
    }
}

void ImageCache::storeImage(const std::shared_ptr<UIImage>& image, const std::string& key, bool toDisk) {
    if (!image || key.empty()) return;
    insertMemory(key, image);
    if (!toDisk) return;
    // Encoding happens on the cache's queue, off the main thread.
    std::string path = defaultCachePathForKey(key), folder = diskPath_;
    io_->async([image, path, folder] {
        auto data = UIImagePNGRepresentation(image);
        if (!data) return;
        NSFileManager::defaultManager()->createDirectoryAtPath(folder, true);
        NSError error;
        if (!FileIO::writeFileAtomically(path, *data, &error, 0644, FileIO::Durability::Process))
            Log::warn("image cache: cannot write %@: %@", path, error.localizedDescription);
    });
}

void ImageCache::storeImage(const std::shared_ptr<UIImage>& image, const Bytes& data, const std::string& key, bool toDisk) {
    if (key.empty()) return;
    if (image) insertMemory(key, image);
    if (!toDisk || data.empty()) {
        if (toDisk && image) storeImage(image, key, true);
        return;
    }
    std::string path = defaultCachePathForKey(key), folder = diskPath_;
    io_->async([data, path, folder] {
        NSFileManager::defaultManager()->createDirectoryAtPath(folder, true);
        NSError error;
        if (!FileIO::writeFileAtomically(path, data, &error, 0644, FileIO::Durability::Process))
            Log::warn("image cache: cannot write %@: %@", path, error.localizedDescription);
    });
}

std::shared_ptr<UIImage> ImageCache::imageFromMemoryCacheForKey(const std::string& key) {
    auto it = memory_.find(key);
    if (it == memory_.end()) return nullptr;
    touch(key);
    return it->second.image;
}

std::shared_ptr<UIImage> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
    if (auto hit = imageFromMemoryCacheForKey(key)) return hit;
    waitForDiskWrites();   // a store still in the queue counts as on disk
    auto data = FileIO::readFile(defaultCachePathForKey(key));
    if (!data) return nullptr;
    auto image = decode(*data, key);
    if (image) insertMemory(key, image);
    return image;
}

void ImageCache::queryDiskCacheForKey(const std::string& key,
                                      std::function<void(const std::shared_ptr<UIImage>&, ImageCacheType)> done) {
    if (!done) return;
    if (key.empty()) {
        done(nullptr, ImageCacheType::None);
        return;
    }
    if (auto hit = imageFromMemoryCacheForKey(key)) {
        done(hit, ImageCacheType::Memory);
        return;
    }
    std::weak_ptr<ImageCache> weak = std::static_pointer_cast<ImageCache>(shared_from_this());
    std::string path = defaultCachePathForKey(key);
    io_->async([weak, key, path, done = std::move(done)] {
        std::shared_ptr<UIImage> image;
        if (auto data = FileIO::readFile(path)) image = decode(*data, key);
        RunLoop::main().post([weak, key, image, done] {
            auto self = weak.lock();
            if (self && image) self->insertMemory(key, image);
            done(image, image ? ImageCacheType::Disk : ImageCacheType::None);
        });
    });
}

bool ImageCache::diskImageExistsWithKey(const std::string& key) const {
    io_->sync([] {});
    return NSFileManager::defaultManager()->fileExistsAtPath(defaultCachePathForKey(key));
}

void ImageCache::removeImageForKey(const std::string& key, bool fromDisk) {
    auto it = memory_.find(key);
    if (it != memory_.end()) {
        cost_ -= it->second.cost;
        lru_.erase(it->second.order);
        memory_.erase(it);
    }
    if (!fromDisk) return;
    std::string path = defaultCachePathForKey(key);
    io_->async([path] { NSFileManager::defaultManager()->removeItemAtPath(path); });
}

void ImageCache::clearMemory() {
    memory_.clear();
    lru_.clear();
    cost_ = 0;
}

void ImageCache::clearDisk(std::function<void()> completion) {
    std::string folder = diskPath_;
    io_->async([folder, completion = std::move(completion)] {
        auto fm = NSFileManager::defaultManager();
        fm->removeItemAtPath(folder);
        fm->createDirectoryAtPath(folder, true);
        if (completion) RunLoop::main().post(completion);
    });
}

std::uint64_t ImageCache::getSize() const {
    io_->sync([] {});
    return NSFileManager::defaultManager()->folderSizeAtPath(diskPath_);
}

std::size_t ImageCache::getDiskCount() const {
    io_->sync([] {});
    auto names = NSFileManager::defaultManager()->contentsOfDirectoryAtPath(diskPath_, nullptr);
    return names ? names->size() : 0;
}

void ImageCache::waitForDiskWrites() { io_->sync([] {}); }

// ---------------------------------------------------------------------------------------
// WebImageOperation

void WebImageOperation::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    auto f = std::move(onCancel_);
    onCancel_ = nullptr;
    if (f) f();
}

// ---------------------------------------------------------------------------------------
// WebImageManager

struct WebImageManager::Download {
    std::shared_ptr<HTTPTask> task;
    std::vector<Waiter> waiters;
};

std::shared_ptr<WebImageManager> WebImageManager::sharedManager() {
    auto cache = ImageCache::sharedImageCache();
    std::lock_guard<std::mutex> lock(webImageSharedMutex());
    auto& shared = sharedManagerSlot();
    if (!shared) shared = std::make_shared<WebImageManager>(std::move(cache));
    return shared;
}

WebImageManager::WebImageManager(std::shared_ptr<ImageCache> cache) : cache_(std::move(cache)) {}

std::shared_ptr<WebImageOperation> WebImageManager::loadImageWithURL(const std::string& url, WebImageOptions options,
                                                                     WebImageProgress progress,
                                                                     WebImageCompletion completed) {
    auto op = std::make_shared<WebImageOperation>();
    auto fail = [&](long code, const std::string& text) {
        if (completed) completed(nullptr, webImageError(code, text), ImageCacheType::None, url);
    };
    auto parsed = url.empty() ? std::nullopt : NSURL::URLWithString(url);
    if (!parsed || parsed->host().empty() || (parsed->scheme() != "http" && parsed->scheme() != "https")) {
        fail(WebImageError::InvalidURL, "Trying to load a missing or malformed URL");
        return op;
    }
    if (!(options & WebImageRetryFailed) && isFailedURL(url)) {
        fail(WebImageError::BlacklistedURL, "The URL failed before");
        return op;
    }
    Waiter waiter{op, std::move(progress), std::move(completed), options};
    if (options & WebImageRefreshCached) {
        download(url, op, std::move(waiter));
        return op;
    }
    std::weak_ptr<WebImageManager> weak = std::static_pointer_cast<WebImageManager>(shared_from_this());
    cache_->queryDiskCacheForKey(cacheKeyForURL(url), [weak, url, op, waiter](const std::shared_ptr<UIImage>& image,
                                                                               ImageCacheType type) mutable {
        if (op->isCancelled()) return;
        if (image) {
            if (waiter.completed) waiter.completed(image, std::nullopt, type, url);
            return;
        }
        if (auto self = weak.lock()) self->download(url, op, std::move(waiter));
    });
    return op;
}

void WebImageManager::download(const std::string& url, const std::shared_ptr<WebImageOperation>& op, Waiter waiter) {
    std::weak_ptr<WebImageManager> weak = std::static_pointer_cast<WebImageManager>(shared_from_this());
    std::weak_ptr<WebImageOperation> weakOp = op;
    op->onCancel_ = [weak, url, weakOp] {
        auto self = weak.lock();
        if (!self) return;
        auto it = self->downloads_.find(url);
        if (it == self->downloads_.end()) return;
        auto& ws = it->second->waiters;
        ws.erase(std::remove_if(ws.begin(), ws.end(), [&](const Waiter& w) {
                     auto o = w.operation.lock();
                     return !o || o == weakOp.lock();
                 }), ws.end());
        if (ws.empty()) {
            // Nobody waits for the picture any more: stop fetching it.
            auto task = it->second->task;
            self->downloads_.erase(it);
            if (task) task->cancel();
        }
    };
    auto existing = downloads_.find(url);
    if (existing != downloads_.end()) {
        // One download serves every load of the same URL.
        existing->second->waiters.push_back(std::move(waiter));
        return;
    }
    auto dl = std::make_shared<Download>();
    dl->waiters.push_back(std::move(waiter));
    downloads_[url] = dl;

    HTTPRequest request = HTTPRequest::GET(url);
    request.timeout = downloadTimeout;
    request.headers.set("Accept", "image/*;q=0.8");
    for (auto& [name, value] : downloadHeaders) request.headers.set(name, value);
    std::weak_ptr<Download> weakDl = dl;
    auto onProgress = [weakDl](std::int64_t done, std::int64_t total) {
        auto d = weakDl.lock();
        if (!d) return;
        auto waiters = d->waiters;
        for (auto& w : waiters) {
            auto o = w.operation.lock();
            if (o && !o->isCancelled() && w.progress) w.progress(done, total);
        }
    };
    auto onDone = [weak, weakDl, url](const HTTPResponse& response, const std::optional<NSError>& error) {
        auto self = weak.lock();
        auto d = weakDl.lock();
        if (!self || !d) return;
        auto it = self->downloads_.find(url);
        if (it == self->downloads_.end() || it->second != d) return;   // cancelled meanwhile
        if (error) {
            self->finishDownload(url, nullptr, {}, error);
            return;
        }
        if (!response.isSuccessStatus()) {
            self->finishDownload(url, nullptr, {},
                                 webImageError(WebImageError::BadServerResponse,
                                               "Download answered with status " + std::to_string(response.statusCode)));
            return;
        }
        // Decoding is the expensive part: a background queue does it.
        Bytes data = response.data;
        dispatch_get_global_queue(DispatchPriority::Default)->async([weak, url, data] {
            auto image = decode(data, url);
            RunLoop::main().post([weak, url, data, image] {
                auto self = weak.lock();
                if (!self) return;
                std::optional<NSError> err;
                if (!image) err = webImageError(WebImageError::BadImageData, "Downloaded data is not a picture");
                self->finishDownload(url, image, data, err);
            });
        });
    };
    dl->task = HTTPClient::shared().dataTask(std::move(request), onDone, {}, onProgress);
}

void WebImageManager::finishDownload(const std::string& url, std::shared_ptr<UIImage> image, const Bytes& data,
                                     std::optional<NSError> error) {
    auto it = downloads_.find(url);
    if (it == downloads_.end()) return;
    auto dl = it->second;
    downloads_.erase(it);
    if (error) {
        if (!isTransient(*error)) failedURLs_.insert(url);
    } else {
        failedURLs_.erase(url);
        bool toDisk = std::any_of(dl->waiters.begin(), dl->waiters.end(),
                                  [](const Waiter& w) { return !(w.options & WebImageCacheMemoryOnly); });
        cache_->storeImage(image, data, cacheKeyForURL(url), toDisk);
    }
    for (auto& w : dl->waiters) {
        auto op = w.operation.lock();
        if (!op || op->isCancelled()) continue;
        op->onCancel_ = nullptr;
        if (w.completed) w.completed(error ? nullptr : image, error, ImageCacheType::None, url);
    }
}

void WebImageManager::cancelAll() {
    auto all = std::move(downloads_);
    downloads_.clear();
    for (auto& [url, dl] : all) {
        for (auto& w : dl->waiters)
            if (auto op = w.operation.lock()) op->cancelled_ = true;
        if (dl->task) dl->task->cancel();
    }
}

// ---------------------------------------------------------------------------------------
// Views

namespace {

// The latest load of each (view, slot): a later load bumps the generation, so an earlier
// result finds itself superseded.
struct Binding {
    std::weak_ptr<Object> owner;
    std::uint64_t generation = 0;
    std::shared_ptr<WebImageOperation> operation;
    std::string url;
};
using BindingKey = std::pair<const void*, unsigned>;
std::map<BindingKey, Binding>& bindings() {
    static std::map<BindingKey, Binding> map;
    return map;
}

Binding& bindingFor(const std::shared_ptr<Object>& owner, unsigned slot) {
    auto& map = bindings();
    if (map.size() > 512) {
        for (auto it = map.begin(); it != map.end();) it = it->second.owner.expired() ? map.erase(it) : std::next(it);
    }
    auto& b = map[{owner.get(), slot}];
    if (b.owner.expired() || b.owner.lock() != owner) b = Binding{owner, b.generation, nullptr, {}};
    return b;
}

// Starts a load for the slot of `owner`; `apply` puts an image into the view.
void bindLoad(const std::shared_ptr<Object>& owner, unsigned slot, const std::string& url, WebImageOptions options,
              WebImageProgress progress, WebImageCompletion completed,
              std::function<void(Object&, const std::shared_ptr<UIImage>&)> apply) {
    auto& b = bindingFor(owner, slot);
    if (b.operation) b.operation->cancel();
    b.operation.reset();
    b.url = url;
    auto generation = ++b.generation;
    std::weak_ptr<Object> weak = owner;
    auto op = WebImageManager::sharedManager()->loadImageWithURL(
        url, options, std::move(progress),
        [weak, slot, generation, apply, completed](const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                                                   ImageCacheType type, const std::string& u) {
            auto view = weak.lock();
            if (!view) return;
            auto it = bindings().find({view.get(), slot});
            if (it == bindings().end() || it->second.generation != generation) return;   // superseded
            it->second.operation.reset();
            if (image) apply(*view, image);
            if (completed) completed(image, error, type, u);
        });
    auto it = bindings().find({owner.get(), slot});
    if (it != bindings().end() && it->second.generation == generation && !op->isCancelled()) {
        // Still running (a memory hit or an immediate failure has already finished).
        it->second.operation = op;
    }
}

void cancelSlot(const std::shared_ptr<Object>& owner, unsigned slot) {
    if (!owner) return;
    auto it = bindings().find({owner.get(), slot});
    if (it == bindings().end()) return;
    ++it->second.generation;
    if (it->second.operation) it->second.operation->cancel();
    it->second.operation.reset();
}

unsigned buttonSlot(UIControlState state, bool background) { return 1 + unsigned(state) * 2 + (background ? 1 : 0); }

}  // namespace

namespace UIImageView_WebCache {

void setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                     const std::shared_ptr<UIImage>& placeholder, WebImageOptions options, WebImageProgress progress,
                     WebImageCompletion completed) {
    if (!view) return;
    cancelSlot(view, 0);
    view->setImage(placeholder);
    bindLoad(view, 0, url, options, std::move(progress), std::move(completed),
             [](Object& o, const std::shared_ptr<UIImage>& image) {
                 auto& v = static_cast<UIImageView&>(o);
                 v.setImage(image);
                 v.setNeedsLayout();
             });
}

void cancelCurrentImageLoad(const std::shared_ptr<UIImageView>& view) { cancelSlot(view, 0); }

std::string imageURL(const std::shared_ptr<UIImageView>& view) {
    if (!view) return {};
    std::shared_ptr<Object> owner = view;
    auto it = bindings().find({owner.get(), 0});
    if (it == bindings().end() || it->second.owner.lock() != owner) return {};
    return it->second.url;
}

}  // namespace UIImageView_WebCache

namespace UIButton_WebCache {

void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, UIControlState state,
                     const std::shared_ptr<UIImage>& placeholder, WebImageOptions options, WebImageCompletion completed) {
    if (!button) return;
    cancelSlot(button, buttonSlot(state, false));
    button->setImage(placeholder, state);
    bindLoad(button, buttonSlot(state, false), url, options, {}, std::move(completed),
             [state](Object& o, const std::shared_ptr<UIImage>& image) { static_cast<UIButton&>(o).setImage(image, state); });
}

void setBackgroundImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, UIControlState state,
                               const std::shared_ptr<UIImage>& placeholder, WebImageOptions options,
                               WebImageCompletion completed) {
    if (!button) return;
    cancelSlot(button, buttonSlot(state, true));
    button->setBackgroundImage(placeholder, state);
    bindLoad(button, buttonSlot(state, true), url, options, {}, std::move(completed),
             [state](Object& o, const std::shared_ptr<UIImage>& image) {
                 static_cast<UIButton&>(o).setBackgroundImage(image, state);
             });
}

void cancelImageLoad(const std::shared_ptr<UIButton>& button, UIControlState state) {
    cancelSlot(button, buttonSlot(state, false));
    cancelSlot(button, buttonSlot(state, true));
}

}  // namespace UIButton_WebCache
