// Reachability from the machine's network interfaces.
#include "platform/net/Reachability.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
std::shared_ptr<Reachability>& managerSlot() {
    static std::shared_ptr<Reachability> manager = std::make_shared<Reachability>();
    return manager;
}
}  // namespace

std::shared_ptr<Reachability> Reachability::sharedManager() { return managerSlot(); }

void Reachability::resetForTests() {
    RunLoop::main().cancelAll(managerSlot().get());
    managerSlot() = std::make_shared<Reachability>();
}

NetworkReachabilityStatus Reachability::currentSystemStatus() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachabilityStatus::NotReachable;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK)) up = true;
    }
    freeifaddrs(list);
    return up ? NetworkReachabilityStatus::ReachableViaWiFi : NetworkReachabilityStatus::NotReachable;
}

void Reachability::startMonitoring() {
    if (monitoring_) return;
    monitoring_ = true;
    if (fixedForTests_) {
        // Report the fixed status to whoever started listening now.
        auto self = sharedAs<Reachability>();
        RunLoop::main().post([self] {
            if (self->monitoring_) self->report();
        });
        return;
    }
    // The first answer arrives asynchronously, as it did on the phone.
    auto self = sharedAs<Reachability>();
    RunLoop::main().post([self] {
        if (self->monitoring_ && !self->fixedForTests_) self->update(currentSystemStatus());
    });
    scheduleCheck();
}

void Reachability::scheduleCheck() {
    std::weak_ptr<Reachability> weak = sharedAs<Reachability>();
    RunLoop::main().postAfter(kCheckInterval, [weak] {
        auto self = weak.lock();
        if (!self || !self->monitoring_ || self->fixedForTests_) return;
        self->update(currentSystemStatus());
        self->scheduleCheck();
    }, this);
}

void Reachability::stopMonitoring() {
    if (!monitoring_) return;
    monitoring_ = false;
    RunLoop::main().cancelAll(this);
}

void Reachability::update(NetworkReachabilityStatus status) {
    if (status == status_) return;
    status_ = status;
    if (monitoring_) report();
}

void Reachability::report() {
    auto status = status_;
    if (block_) block_(status);
    NSNotificationCenter::defaultCenter().post(kReachabilityChangedNotification, sharedAs<Object>(),
                                               Json{{"status", static_cast<long>(status)}});
}

void Reachability::setStatusForTests(NetworkReachabilityStatus status) {
    auto self = sharedManager();
    self->fixedForTests_ = true;
    RunLoop::main().cancelAll(self.get());
    self->update(status);
}

const char* NetworkReachabilityStatusString(NetworkReachabilityStatus status) {
    switch (status) {
    case NetworkReachabilityStatus::NotReachable: return "Not Reachable";
    case NetworkReachabilityStatus::ReachableViaWWAN: return "Reachable via WWAN";
    case NetworkReachabilityStatus::ReachableViaWiFi: return "Reachable via WiFi";
    case NetworkReachabilityStatus::Unknown: break;
    }
    return "Unknown";
}
