#include "platform/core/NSNotificationCenter.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

const Json& NSNotification::userInfo() const {
    static const Json* none = new Json(nullptr);
    return userInfoPtr ? *userInfoPtr : *none;
}

namespace {

struct Observer {
    std::string name;
    NSNotificationCenter::Block block;
    // Sender filter: the observer only hears notices from this object. Held weakly, so a
    // sender that is gone matches nothing (not a newcomer at its old address).
    bool filtersObject = false;
    std::weak_ptr<Object> object;
    // Owner observers live as long as their owner; block observers as long as their token.
    bool hasOwner = false;
    std::weak_ptr<Object> owner;
    const Object* ownerKey = nullptr;
    // Where the block runs; empty: on the posting thread.
    std::shared_ptr<NSOperationQueue> queue;
    std::atomic<bool> removed{false};
};

// Runs an observer's block on its queue and waits for it, as posting is synchronous.
void deliverOnQueue(const std::shared_ptr<Observer>& observer, const NSNotification& notification) {
    if (observer->queue->isCurrent()) {
        observer->block(notification);
        return;
    }
    struct Done {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
    };
    auto done = std::make_shared<Done>();
    observer->queue->addOperation([observer, notification, done] {
        struct Signal {
            Done& d;
            ~Signal() {
                std::lock_guard lock(d.m);
                d.done = true;
                d.cv.notify_all();
            }
        } signal{*done};
        if (!observer->removed && observer->block) observer->block(notification);
    });
    DispatchBlockingScope waiting;
    std::unique_lock lock(done->m);
    done->cv.wait(lock, [&] { return done->done; });
}

}  // namespace

struct NSNotificationCenter::Impl {
    std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;   // registration order

    void add(const std::shared_ptr<Observer>& observer) {
        std::vector<std::shared_ptr<Observer>> dead;
        std::lock_guard lock(mutex);
        pruneLocked(dead);
        observers.push_back(observer);
    }

    // Drops removed observers and those whose owner is gone. Their blocks are destroyed by the
    // caller after the lock is released, since captures may run arbitrary destructors.
    void pruneLocked(std::vector<std::shared_ptr<Observer>>& dead) {
        auto keep = std::stable_partition(observers.begin(), observers.end(), [](const auto& o) {
            return !o->removed.load() && !(o->hasOwner && o->owner.expired());
        });
        std::move(keep, observers.end(), std::back_inserter(dead));
        observers.erase(keep, observers.end());
    }

    template <class Pred> void removeWhere(Pred pred) {
        std::vector<std::shared_ptr<Observer>> dead;
        std::lock_guard lock(mutex);
        for (auto& o : observers)
            if (pred(*o)) o->removed = true;
        pruneLocked(dead);
    }
};

namespace {

// What a block observer's token holds: releasing the last copy removes the observer.
struct TokenHandle {
    NSNotificationCenter::Impl* center;
    std::weak_ptr<Observer> observer;
    ~TokenHandle() {
        auto o = observer.lock();
        if (!o) return;
        const Observer* target = o.get();
        o->removed = true;
        o.reset();
        center->removeWhere([target](const Observer& x) { return &x == target; });
    }
};

}  // namespace

NSNotificationCenter::NSNotificationCenter() : impl_(std::make_unique<Impl>()) {}
NSNotificationCenter::~NSNotificationCenter() = default;

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
    // Never destroyed: tokens held by other static objects may be released during exit.
    static NSNotificationCenter* center = new NSNotificationCenter();
    return *center;
}

namespace {

std::shared_ptr<Observer> makeObserver(const std::string& name, NSNotificationCenter::Block block,
                                       const std::shared_ptr<Object>& object) {
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->block = std::move(block);
    observer->filtersObject = bool(object);
    observer->object = object;
    return observer;
}

NSNotificationToken tokenFor(NSNotificationCenter::Impl* center, const std::shared_ptr<Observer>& observer) {
    auto handle = std::make_shared<TokenHandle>();
    handle->center = center;
    handle->observer = observer;
    return NSNotificationToken(std::shared_ptr<void>(std::move(handle)));
}

}  // namespace

NSNotificationToken NSNotificationCenter::addObserver(const std::string& name, Block block,
                                                      const std::shared_ptr<Object>& object) {
    auto observer = makeObserver(name, std::move(block), object);
    impl_->add(observer);
    return tokenFor(impl_.get(), observer);
}

NSNotificationToken NSNotificationCenter::addObserver(const std::string& name,
                                                      const std::shared_ptr<Object>& object,
                                                      const std::shared_ptr<NSOperationQueue>& queue,
                                                      Block block) {
    auto observer = makeObserver(name, std::move(block), object);
    observer->queue = queue;
    impl_->add(observer);
    return tokenFor(impl_.get(), observer);
}

void NSNotificationCenter::addObserver(const std::shared_ptr<Object>& owner, const std::string& name,
                                       Block block, const std::shared_ptr<Object>& object) {
    if (!owner) return;
    auto observer = makeObserver(name, std::move(block), object);
    observer->hasOwner = true;
    observer->owner = owner;
    observer->ownerKey = owner.get();
    impl_->add(observer);
}

void NSNotificationCenter::removeObserver(const Object* owner) {
    if (!owner) return;
    impl_->removeWhere([owner](const Observer& o) { return o.hasOwner && o.ownerKey == owner; });
}

void NSNotificationCenter::removeObserver(const Object* owner, const std::string& name) {
    if (!owner) return;
    impl_->removeWhere(
        [owner, &name](const Observer& o) { return o.hasOwner && o.ownerKey == owner && o.name == name; });
}

void NSNotificationCenter::post(const NSNotification& notification) {
    // Delivery works on a snapshot taken under the lock and calls out without it: observers
    // may add or remove observers and post further notices from inside their blocks.
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard lock(impl_->mutex);
        for (const auto& o : impl_->observers) {
            if (o->removed || o->name != notification.name) continue;
            if (o->filtersObject && o->object.lock().get() != notification.object.get()) continue;
            if (o->filtersObject && !notification.object) continue;
            targets.push_back(o);
        }
    }
    bool sawExpired = false;
    for (const auto& o : targets) {
        if (o->removed) continue;   // removed by an earlier observer of this same notice
        std::shared_ptr<Object> ownerAlive;
        if (o->hasOwner) {
            ownerAlive = o->owner.lock();   // keeps the owner alive while its block runs
            if (!ownerAlive) {
                o->removed = true;
                sawExpired = true;
                continue;
            }
        }
        if (!o->block) continue;
        if (o->queue) deliverOnQueue(o, notification);
        else o->block(notification);
    }
    if (sawExpired) impl_->removeWhere([](const Observer&) { return false; });
}

void NSNotificationCenter::post(const std::string& name, const std::shared_ptr<Object>& object) {
    NSNotification n;
    n.name = name;
    n.object = object;
    post(n);
}

void NSNotificationCenter::post(const std::string& name, const std::shared_ptr<Object>& object,
                                const Json& userInfo) {
    NSNotification n;
    n.name = name;
    n.object = object;
    n.userInfoPtr = std::make_shared<const Json>(userInfo);
    post(n);
}

void NSNotificationCenter::removeAllForTests() {
    impl_->removeWhere([](const Observer&) { return true; });
}
