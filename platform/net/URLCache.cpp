#include "platform/net/URLCache.h"
#include "platform/core/JsonText.h"

#include "platform/core/Crypto.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/Sandbox.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::mutex sharedMutex;
std::shared_ptr<URLCache> sharedCache;
std::atomic<unsigned long> writeCounter{0};

constexpr const char* kResponseFile = "response.json";
constexpr const char* kBodyFile = "body";

bool saysNoStore(const HTTPHeaders& headers) {
    std::string value = headers.get("Cache-Control").value_or("");
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value.find("no-store") != std::string::npos;
}

std::int64_t fileSize(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

}  // namespace

std::shared_ptr<URLCache> URLCache::sharedURLCache() {
    std::lock_guard<std::mutex> lock(sharedMutex);
    if (!sharedCache) sharedCache = std::make_shared<URLCache>();
    return sharedCache;
}

void URLCache::setSharedURLCache(std::shared_ptr<URLCache> cache) {
    std::lock_guard<std::mutex> lock(sharedMutex);
    sharedCache = std::move(cache);
}

URLCache::URLCache(std::int64_t diskCapacity, std::string diskPath)
    : diskCapacity_(std::max<std::int64_t>(diskCapacity, 0)), diskPath_(std::move(diskPath)) {}

std::string URLCache::diskPath() const {
    return diskPath_.empty() ? Sandbox::cachesPath() + "/URLCache" : diskPath_;
}

std::int64_t URLCache::diskCapacity() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return diskCapacity_;
}

void URLCache::setDiskCapacity(std::int64_t capacity) {
    std::lock_guard<std::mutex> lock(mutex_);
    diskCapacity_ = std::max<std::int64_t>(capacity, 0);
    trimLocked(0);
}

std::string URLCache::entryPath(const std::string& url) const {
    // A fixed-length name of the URL: any URL maps to one plain folder inside the cache.
    return (fs::path(diskPath()) / Crypto::sha256Hex("GET " + url)).string();
}

std::optional<CachedURLResponse> URLCache::cachedResponseForRequest(const HTTPRequest& request) {
    if (request.method != "GET" || request.url.empty()) return std::nullopt;
    std::lock_guard<std::mutex> lock(mutex_);
    const fs::path entry = entryPath(request.url);
    std::ifstream in(entry / kResponseFile, std::ios::binary);
    if (!in) return std::nullopt;
    Json stored = Json::parse(in, nullptr, false);
    const fs::path body = entry / kBodyFile;
    std::error_code ec;
    // The name a download is stored under comes from here: only a plain file name will do.
    const std::string name = stored.is_object() ? stored.value("suggestedFilename", std::string()) : std::string();
    const bool plainName = name != "." && name != ".." && name.find('/') == std::string::npos &&
                           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
    const bool usable = plainName && stored.is_object() && stored.value("url", std::string()) == request.url &&
                        stored.value("status", 0L) == 200 && fs::is_regular_file(body, ec) &&
                        fileSize(body) == stored.value("size", std::int64_t(-1));
    if (!usable) {
        // A damaged entry is dropped, and the request goes to the network.
        fs::remove_all(entry, ec);
        return std::nullopt;
    }
    CachedURLResponse cached;
    cached.bodyPath = body.string();
    cached.size = fileSize(body);
    HTTPResponse& r = cached.response;
    r.statusCode = stored.value("status", 0L);
    r.url = stored.value("responseURL", request.url);
    r.mimeType = stored.value("mimeType", std::string());
    r.suggestedFilename = stored.value("suggestedFilename", std::string());
    r.expectedContentLength = cached.size;
    if (auto headers = stored.find("headers"); headers != stored.end() && headers->is_array()) {
        for (const auto& field : *headers)
            if (field.is_array() && field.size() == 2 && field[0].is_string() && field[1].is_string())
                r.headers.add(field[0].get<std::string>(), field[1].get<std::string>());
    }
    // Used now: the last to go when the cache is full.
    fs::last_write_time(entry / kResponseFile, fs::file_time_type::clock::now(), ec);
    return cached;
}

bool URLCache::storeCachedResponse(const HTTPResponse& response, const std::string& bodyFile, const HTTPRequest& request) {
    if (request.method != "GET" || request.url.empty() || response.statusCode != 200) return false;
    if (request.headers.has("Range") || saysNoStore(response.headers)) return false;
    const std::int64_t size = fileSize(bodyFile);
    std::error_code ec;
    if (!fs::is_regular_file(bodyFile, ec)) return false;

    std::lock_guard<std::mutex> lock(mutex_);
    if (size > diskCapacity_ / 20) return false;
    const fs::path folder = diskPath();
    fs::create_directories(folder, ec);
    const fs::path entry = entryPath(request.url);
    const fs::path fresh = folder / (".entry-" + std::to_string(++writeCounter) + ".tmp");
    fs::remove_all(fresh, ec);
    if (!fs::create_directory(fresh, ec)) return false;
    auto fail = [&](const std::string& why) {
        Log::warn("URL cache: %@ not kept: %@", request.url, why);
        std::error_code ignored;
        fs::remove_all(fresh, ignored);
        return false;
    };
    if (!fs::copy_file(bodyFile, fresh / kBodyFile, fs::copy_options::overwrite_existing, ec)) return fail(ec.message());
    Json stored = Json::object();
    stored["url"] = request.url;
    stored["responseURL"] = response.url;
    stored["status"] = response.statusCode;
    stored["mimeType"] = response.mimeType;
    stored["suggestedFilename"] = response.suggestedFilename;
    stored["size"] = size;
    Json headers = Json::array();
    for (const auto& [name, value] : response.headers.fields()) headers.push_back(Json::array({name, value}));
    stored["headers"] = std::move(headers);
    {
        std::ofstream out(fresh / kResponseFile, std::ios::binary | std::ios::trunc);
        out << jsonText(stored);
        out.flush();
        if (!out) return fail("the response could not be written");
    }
    fs::remove_all(entry, ec);
    trimLocked(size);
    fs::rename(fresh, entry, ec);
    if (ec) return fail(ec.message());
    return true;
}

void URLCache::removeCachedResponseForRequest(const HTTPRequest& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    fs::remove_all(entryPath(request.url), ec);
}

void URLCache::removeAllCachedResponses() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    const fs::path folder = diskPath();
    if (!fs::is_directory(folder, ec)) return;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    for (const auto& entry : entries) fs::remove_all(entry, ec);
}

std::int64_t URLCache::currentDiskUsage() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return usageLocked();
}

std::int64_t URLCache::usageLocked() const {
    std::int64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(diskPath(), ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind(".entry-", 0) != 0) total += fileSize(it->path() / kBodyFile);
    return total;
}

// Drops the entries used longest ago until `keepFree` more bytes fit the capacity.
void URLCache::trimLocked(std::int64_t keepFree) {
    struct Entry {
        fs::path path;
        fs::file_time_type used;
        std::int64_t size;
    };
    std::vector<Entry> entries;
    std::int64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(diskPath(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(".entry-", 0) == 0) continue;
        std::error_code timeError;
        auto used = fs::last_write_time(it->path() / kResponseFile, timeError);
        const std::int64_t size = fileSize(it->path() / kBodyFile);
        entries.push_back({it->path(), timeError ? fs::file_time_type::min() : used, size});
        total += size;
    }
    if (total + keepFree <= diskCapacity_) return;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const auto& entry : entries) {
        if (total + keepFree <= diskCapacity_) break;
        fs::remove_all(entry.path, ec);
        total -= entry.size;
    }
}
