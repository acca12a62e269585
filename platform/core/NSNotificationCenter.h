#pragma once
// NSNotificationCenter: synchronous delivery on the posting thread, to block observers and
// owner observers. Observers are removed when their owner dies or their token is released.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class NSOperationQueue;

struct NSNotification {
    std::string name;
    std::shared_ptr<Object> object{};                           // the sender, may be empty
    std::shared_ptr<const Json> userInfoPtr{};                  // may be empty
    std::map<std::string, std::shared_ptr<Object>> objects{};   // live objects some notices carry

    const Json& userInfo() const;   // Json null when there is none
};

// Keeps an observation alive; destroying it removes the observer.
class NSNotificationToken {
public:
    NSNotificationToken() = default;
    explicit NSNotificationToken(std::shared_ptr<void> handle) : handle_(std::move(handle)) {}
    void reset() { handle_.reset(); }
    explicit operator bool() const { return bool(handle_); }
private:
    std::shared_ptr<void> handle_;
};

class NSNotificationCenter {
public:
    using Block = std::function<void(const NSNotification&)>;
    static NSNotificationCenter& defaultCenter();

    // Block observer: lives as long as the returned token. `object` filters by sender when set.
    [[nodiscard]] NSNotificationToken addObserver(const std::string& name, Block block,
                                                  const std::shared_ptr<Object>& object = nullptr);
    // Block observer whose block runs on `queue` (the main operation queue, say). Posting
    // still waits until the block has run, as on the platform; a poster that already runs on
    // that queue (the main thread, for the main queue) runs the block at once.
    [[nodiscard]] NSNotificationToken addObserver(const std::string& name,
                                                  const std::shared_ptr<Object>& object,
                                                  const std::shared_ptr<NSOperationQueue>& queue,
                                                  Block block);
    // Owner observer: lives until removeObserver(owner) or until the owner is destroyed
    // (the block is then never called again). The block is only called while the owner is
    // alive, and the owner is held for the length of the call, so the block may capture the
    // owner's plain `this` (capturing the owner's shared_ptr would keep it alive for ever).
    void addObserver(const std::shared_ptr<Object>& owner, const std::string& name, Block block,
                     const std::shared_ptr<Object>& object = nullptr);
    void removeObserver(const Object* owner);
    void removeObserver(const Object* owner, const std::string& name);

    void post(const NSNotification& notification);
    void post(const std::string& name, const std::shared_ptr<Object>& object = nullptr);
    void post(const std::string& name, const std::shared_ptr<Object>& object, const Json& userInfo);

    void removeAllForTests();

    struct Impl;
    ~NSNotificationCenter();
private:
    NSNotificationCenter();
    std::unique_ptr<Impl> impl_;
};
