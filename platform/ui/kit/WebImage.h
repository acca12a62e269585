#pragma once
// Remote pictures: a two-level image cache (memory, then files under Library/Caches), a
// manager that loads a URL from the caches or the network, and the operations that put a
// remote picture into an image view or a button.
//
// Loading shows the placeholder at once; a memory hit is set at once as well; a disk hit or a
// download is decoded on a background queue and set on the main thread, followed by the
// completion. A later load on the same view supersedes an earlier one that has not finished:
// its result never reaches the view. A URL whose download failed is remembered for the life
// of the process and fails at once afterwards, unless the load asks to retry failed URLs.
// Failures that say nothing about the URL itself (cancelled, offline, timed out, connection
// lost) are not remembered.
#include "platform/core/Object.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Types.h"
#include "platform/ui/UIKitTypes.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

class UIImage;
class UIImageView;
class UIButton;
class UIView;
class DispatchQueue;
class HTTPTask;

enum class ImageCacheType { None, Disk, Memory };

// Errors the loads report (domain kWebImageErrorDomain).
inline constexpr const char* kWebImageErrorDomain = "WebImageErrorDomain";
namespace WebImageError {
inline constexpr long InvalidURL = 1;          // missing or malformed URL
inline constexpr long BlacklistedURL = 2;      // failed before and not retried
inline constexpr long BadImageData = 3;        // the reply is not a picture we can decode
inline constexpr long BadServerResponse = 4;   // a status outside 200-299
}  // namespace WebImageError

using WebImageOptions = unsigned;
inline constexpr WebImageOptions WebImageRetryFailed = 1u << 0;       // request failed URLs again
inline constexpr WebImageOptions WebImageCacheMemoryOnly = 1u << 1;   // keep nothing on disk
inline constexpr WebImageOptions WebImageRefreshCached = 1u << 2;     // skip the caches, always download

using WebImageProgress = std::function<void(std::int64_t received, std::int64_t expected)>;
using WebImageCompletion = std::function<void(const std::shared_ptr<UIImage>& image, const std::optional<NSError>& error,
                                              ImageCacheType cacheType, const std::string& url)>;

class ImageCache : public Object {
public:
    // The shared cache in <Caches>/default/com.larkwell.WebImageCache.default.
    static std::shared_ptr<ImageCache> sharedImageCache();
    // Drops the shared cache and manager; the next use makes them again in the sandbox of
    // that moment (between tests).
    static void resetForTests();
    // A cache named `ns` in `directory` (its own folder is <directory>/com.larkwell.WebImageCache.<ns>).
    static std::shared_ptr<ImageCache> create(const std::string& ns, const std::string& directory);
    ~ImageCache() override;

    // Memory limit in bytes of decoded pixels (0: no limit); the least recently used go first.
    void setMaxMemoryCost(std::uint64_t bytes);
    std::uint64_t memoryCost() const;
    std::size_t memoryCount() const;

    // Stores the image in memory and (unless `toDisk` is false) its file on disk. `data`, when
    // given, is what goes to disk (the downloaded bytes); otherwise the image is encoded (PNG).
    void storeImage(const std::shared_ptr<UIImage>& image, const std::string& key, bool toDisk = true);
    void storeImage(const std::shared_ptr<UIImage>& image, const Bytes& data, const std::string& key, bool toDisk = true);
    std::shared_ptr<UIImage> imageFromMemoryCacheForKey(const std::string& key);
    // Reads and decodes the file now (and puts the image in memory).
    std::shared_ptr<UIImage> imageFromDiskCacheForKey(const std::string& key);
    // Memory first (answering at once), then the disk on the cache's queue with the decoded
    // image handed back on the main queue.
    void queryDiskCacheForKey(const std::string& key,
                              std::function<void(const std::shared_ptr<UIImage>&, ImageCacheType)> done);
    bool diskImageExistsWithKey(const std::string& key) const;
    void removeImageForKey(const std::string& key, bool fromDisk = true);

    void clearMemory();
    // Removes every file; `completion` runs on the main queue.
    void clearDisk(std::function<void()> completion = {});
    // Bytes and files on disk now.
    std::uint64_t getSize() const;
    std::size_t getDiskCount() const;

    // The file that holds a key: the MD5 of the key in hex, with the URL's extension when it
    // is a plain one. Never outside the cache folder, whatever the key.
    std::string defaultCachePathForKey(const std::string& key) const;
    const std::string& diskCachePath() const { return diskPath_; }
    // Waits until queued disk writes are done (tests, shutdown).
    void waitForDiskWrites();

    ImageCache(const std::string& ns, const std::string& directory);

private:
    void touch(const std::string& key);
    void insertMemory(const std::string& key, const std::shared_ptr<UIImage>& image);
    void evict();
    std::string diskPath_;
    std::shared_ptr<DispatchQueue> io_;
    struct Entry {
        std::shared_ptr<UIImage> image;
        std::uint64_t cost;
        std::list<std::string>::iterator order;
    };
    std::unordered_map<std::string, Entry> memory_;
    std::list<std::string> lru_;   // most recent at the front
    std::uint64_t cost_ = 0, maxCost_ = 0;
    NSNotificationToken memoryWarning_;
};

// A running load; cancelling it stops the download (if it is the only one waiting for the URL)
// and its completion never runs.
class WebImageOperation : public Object {
public:
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    friend class WebImageManager;
    bool cancelled_ = false;
    std::function<void()> onCancel_;
};

class WebImageManager : public Object {
public:
    static std::shared_ptr<WebImageManager> sharedManager();
    WebImageManager(std::shared_ptr<ImageCache> cache);
    std::shared_ptr<ImageCache> imageCache() const { return cache_; }

    // The cache key of a URL (the URL text itself).
    static std::string cacheKeyForURL(const std::string& url) { return url; }

    // Loads from memory, disk or the network. `completed` runs on the main thread (at once for
    // a memory hit, a missing URL or a remembered failure).
    std::shared_ptr<WebImageOperation> loadImageWithURL(const std::string& url, WebImageOptions options,
                                                        WebImageProgress progress, WebImageCompletion completed);
    bool isFailedURL(const std::string& url) const { return failedURLs_.count(url) > 0; }
    void cancelAll();
    // Number of downloads on the wire now.
    std::size_t runningDownloads() const { return downloads_.size(); }
    // Extra headers sent with every download (a user agent, a referrer).
    std::vector<std::pair<std::string, std::string>> downloadHeaders;
    double downloadTimeout = 15;

private:
    struct Download;
    struct Waiter {
        std::weak_ptr<WebImageOperation> operation;
        WebImageProgress progress;
        WebImageCompletion completed;
        WebImageOptions options;
    };
    void download(const std::string& url, const std::shared_ptr<WebImageOperation>& op, Waiter waiter);
    void finishDownload(const std::string& url, std::shared_ptr<UIImage> image, const Bytes& data,
                        std::optional<NSError> error);
    std::shared_ptr<ImageCache> cache_;
    std::set<std::string> failedURLs_;
    std::unordered_map<std::string, std::shared_ptr<Download>> downloads_;
};

// Remote pictures in image views.
namespace UIImageView_WebCache {
void setImageWithURL(const std::shared_ptr<UIImageView>& view, const std::string& url,
                     const std::shared_ptr<UIImage>& placeholder = nullptr, WebImageOptions options = 0,
                     WebImageProgress progress = {}, WebImageCompletion completed = {});
// Stops the view's running load: its result will not reach the view.
void cancelCurrentImageLoad(const std::shared_ptr<UIImageView>& view);
// The URL of the view's latest load ("" when none).
std::string imageURL(const std::shared_ptr<UIImageView>& view);
}  // namespace UIImageView_WebCache

// Remote pictures in buttons, per state, as the image or the background image.
namespace UIButton_WebCache {
void setImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, UIControlState state,
                     const std::shared_ptr<UIImage>& placeholder = nullptr, WebImageOptions options = 0,
                     WebImageCompletion completed = {});
void setBackgroundImageWithURL(const std::shared_ptr<UIButton>& button, const std::string& url, UIControlState state,
                               const std::shared_ptr<UIImage>& placeholder = nullptr, WebImageOptions options = 0,
                               WebImageCompletion completed = {});
void cancelImageLoad(const std::shared_ptr<UIButton>& button, UIControlState state);
}  // namespace UIButton_WebCache
