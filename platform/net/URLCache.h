#pragma once
// The URL response cache on disk, as the platform's shared NSURLCache: replies of GET
// requests kept by URL (status, headers and body), read back by requests whose cache policy
// allows it (HTTPRequest::cachePolicy) without going to the network.
//
// The shared cache lives in the sandbox's Caches folder ("<Caches>/URLCache", following the
// home when tests move it) with a disk capacity of 20 MiB; like the platform's, it keeps no
// reply bigger than a twentieth of its capacity, and when full it lets go of the replies
// used longest ago. Every entry is written to a fresh folder and moved into place whole, so
// a reader never meets half an entry and a failed write leaves none.
//
// Which tasks use it: download tasks whose request asks for cached data
// (ReturnCacheDataElseLoad, ReturnCacheDataDontLoad) read their reply from it and store
// a successful whole reply (status 200) in it; other requests neither read nor write it.
// Thread-safe: the client's worker stores and reads while the app may empty it.
#include "platform/net/HTTPClient.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

// One kept reply: the response as received (its body not in memory) and the file that holds
// the body inside the cache.
struct CachedURLResponse {
    HTTPResponse response;
    std::string bodyPath;
    std::int64_t size = 0;
};

class URLCache {
public:
    static constexpr std::int64_t kDefaultDiskCapacity = 20 * 1024 * 1024;

    static std::shared_ptr<URLCache> sharedURLCache();
    // Replaces the shared cache (tests point it at their own folder); nothing goes back to
    // the default one in the sandbox.
    static void setSharedURLCache(std::shared_ptr<URLCache> cache);

    // A cache in `diskPath`; an empty path follows the sandbox ("<Caches>/URLCache").
    explicit URLCache(std::int64_t diskCapacity = kDefaultDiskCapacity, std::string diskPath = {});

    // The reply kept for the request's URL (GET only), or nothing. A hit counts as a use.
    std::optional<CachedURLResponse> cachedResponseForRequest(const HTTPRequest& request);
    // Keeps the reply with the body found in `bodyFile` (copied). False when the reply is not
    // one to keep (not a GET, not 200, ranged, "no-store", too big) or the disk refused it.
    bool storeCachedResponse(const HTTPResponse& response, const std::string& bodyFile, const HTTPRequest& request);
    void removeCachedResponseForRequest(const HTTPRequest& request);
    void removeAllCachedResponses();

    std::int64_t diskCapacity() const;
    void setDiskCapacity(std::int64_t capacity);
    // Bytes of every kept body.
    std::int64_t currentDiskUsage() const;
    std::string diskPath() const;

private:
    std::string entryPath(const std::string& url) const;
    void trimLocked(std::int64_t keepFree);
    std::int64_t usageLocked() const;

    mutable std::mutex mutex_;
    std::int64_t diskCapacity_;
    std::string diskPath_;
};
