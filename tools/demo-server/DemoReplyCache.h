#pragma once
// The encoded replies of the demo server's heavy lists (the home page, the hot works and
// courses, the feeds, the rankings, a work's comments), kept for one state of the store and one
// second of the server's clock: every one of those lists is made from the store, the request's
// parameters, who asks and the time in whole seconds alone, so a reply kept under the same
// request, asker, store state and second is the one its handler would make again. Any change
// the server makes to its store (DemoStore::changeCount), or the next second, makes every kept
// reply stale; they are dropped at the next look. (A change another process makes to the file
// shows from the next second on.)
//
// Safe from any thread.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class DemoReplyCache {
public:
    // The state a reply was made in: the store's count of changes before its handler read the
    // store, and the second of the server's clock.
    struct Stamp {
        unsigned long long changes = 0;
        long long second = 0;
        bool operator==(const Stamp&) const = default;
    };

    // At most this many replies are kept, none larger than kLargestReply bytes.
    static constexpr std::size_t kMostReplies = 256;
    static constexpr std::size_t kLargestReply = 1u << 20;

    // Whether the replies of the API named `api` are kept.
    static bool keeps(const std::string& api);
    // The key of a request: the API and the parameters in the order they came (who asks and
    // his token among them), without the signature and its time, which change at every request
    // and decide nothing of the reply once the signature is found right.
    static std::string keyOf(const std::string& api, const std::vector<std::pair<std::string, std::string>>& params);

    // The reply kept under `key` for `stamp`; nothing when none is.
    std::shared_ptr<const std::string> find(const std::string& key, const Stamp& stamp);
    // Keeps `body` under `key`, made in `stamp` (a stamp whose changes the store has passed is
    // not kept).
    void keep(const std::string& key, const Stamp& stamp, std::string body);

private:
    // Drops every reply when `stamp` is newer than the kept ones'. Called with mutex_ held.
    void catchUp(const Stamp& stamp);

    std::mutex mutex_;
    Stamp stamp_;
    std::map<std::string, std::shared_ptr<const std::string>> replies_;
};
