// The HTTP client while a host name's lookup is slow (a name server that does not answer, as
// under load it often does not at once). In this test program the system's getaddrinfo is stood
// in for by one that holds the lookups of one name until the test lets them go; every other name
// is looked up by the system as always.
#include "tests/platform/net/NetTestSupport.h"

#include "platform/core/Json.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <dlfcn.h>
#include <functional>
#include <mutex>
#include <netdb.h>
#include <vector>

namespace {

constexpr const char* kHeldLookupHost = "held-lookup.test";

// The lookups of kHeldLookupHost waiting right now, and whether they are held. Never destroyed:
// a lookup's thread may still be in it while the program ends.
struct HeldLookups {
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    int waiting = 0;

    static HeldLookups& shared() {
        static auto* held = new HeldLookups();
        return *held;
    }
    void hold() {
        std::lock_guard lock(mutex);
        holding = true;
    }
    // Lets every held lookup go and waits until they have left.
    void release() {
        std::unique_lock lock(mutex);
        holding = false;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return waiting == 0; });
    }
    int waitingNow() {
        std::lock_guard lock(mutex);
        return waiting;
    }
};

using HostLookUp = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

HostLookUp systemHostLookUp() {
    static const auto next = reinterpret_cast<HostLookUp>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next;
}

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** result) {
    if (node && std::strcmp(node, kHeldLookupHost) == 0) {
        auto& held = HeldLookups::shared();
        std::unique_lock lock(held.mutex);
        ++held.waiting;
        held.changed.notify_all();
        held.changed.wait_for(lock, std::chrono::seconds(20), [&] { return !held.holding; });
        --held.waiting;
        held.changed.notify_all();
        return EAI_NONAME;
    }
    return systemHostLookUp()(node, service, hints, result);
}

// A request given up while its host name is still being looked up (cancelled, or past its idle
// time-out) ends at once, and the requests after it go out and complete while that lookup still
// hangs: the client's one worker thread does not wait for the lookup to end.
TEST_F(NetTest, AnAbandonedHostLookupHoldsUpNoOtherRequest) {
    ASSERT_EQ(dlsym(RTLD_DEFAULT, "getaddrinfo"), reinterpret_cast<void*>(&getaddrinfo))
        << "the test program's stand-in for getaddrinfo is not the one the HTTP client reaches";
    api.on("/after", Json::object());
    struct Case {
        const char* name;
        std::function<void(HTTPTask&)> giveUp;
        long error;
    };
    const std::vector<Case> cases = {
        {"cancelled", [](HTTPTask& task) { task.cancel(); }, NSURLErrorCancelled},
        {"timed out", [](HTTPTask&) { RunLoop::main().advance(6); }, NSURLErrorTimedOut},
    };
    auto& held = HeldLookups::shared();
    for (const auto& c : cases) {
        held.hold();
        auto request = HTTPRequest::GET(std::string("http://") + kHeldLookupHost + ":9/picture.png");
        request.timeout = 5;
        auto looking = std::make_shared<Outcome>();
        auto task = HTTPClient::shared().dataTask(std::move(request), record(looking));
        ASSERT_TRUE(RunLoop::main().runUntil([&] { return held.waitingNow() > 0; })) << c.name << ": the lookup never began";
        c.giveUp(*task);
        const bool ended = RunLoop::main().runUntil([&] { return looking->done; });
        auto after = ended ? fetch(HTTPRequest::GET(api.url("/after"))) : nullptr;
        const bool stillLooking = held.waitingNow() > 0;
        held.release();
        ASSERT_TRUE(ended) << c.name << ": the request did not end while its lookup hung";
        EXPECT_EQ(looking->errorCode(), c.error) << c.name;
        ASSERT_TRUE(after->done) << c.name;
        EXPECT_FALSE(after->error) << c.name << ": " << after->error->localizedDescription;
        EXPECT_TRUE(stillLooking) << c.name << ": the lookup was not held throughout";
        EXPECT_EQ(looking->completions, 1) << c.name;
    }
}
