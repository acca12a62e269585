#pragma once
// The response cache of requests sent with the cache flag: memory and disk (Caches/
// "QMResponseCache"), surviving restarts.
//
// An entry belongs to one request of one user: its key is the API URL together with the
// request's parameters (all but the per-request "timestamp", "sign" and "auth_token") and
// the user id, so a reply is never served for another page or to another user. The cache
// also remembers whose entries it holds: the first read or write after the user id changed
// (a logout, or a login as someone else) empties it.
//
// Safe from any thread.
#include "platform/core/JsonFwd.h"
#include "src/net/QMResponseData.h"

#include <optional>
#include <string>

class QMResponseCache {
public:
    // The key of a request: URL, sorted parameters without the per-request ones, user id.
    static std::string keyForRequest(const std::string& url, const Json& parameters, const std::string& userID);

    // Entries are kept for `userID`; an entry stored for another user is never returned.
    static std::optional<QMResponseData> objectForKey(const std::string& key, const std::string& userID);
    // Stores a model, a list of models or JSON; a missing payload stores nothing and leaves an
    // older entry in place.
    static void setObject(const QMResponseData& value, const std::string& key, const std::string& userID);
    static void removeAllObjects();

    // Where the entries are kept on disk.
    static std::string directory();
};
