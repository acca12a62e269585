#pragma once
// The demo server's IM host: the IM service's logic (RCIMServer) served to the app over the
// loopback connection (RCIMLoopbackService under "/rcim/"), its state kept in the data folder
// ("im.sqlite" and "im-media/"), IM tokens handed out at log-in, and the sample users who are
// not at a window answering a private message in kind a moment later.
#include "tools/demo-server/DemoApi.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class DemoStore;
class LoopbackHTTPServer;

class DemoIm {
public:
    // Starts the host on the running `http`. Nothing, with the reason, when its store cannot be
    // opened.
    static std::unique_ptr<DemoIm> start(DemoStore& store, LoopbackHTTPServer& http,
                                         std::function<void(const std::string&)> log, std::string* error);
    // Ends the sessions and the answering thread: call it before stopping `http`.
    ~DemoIm();
    void shutdown();

    // How long a sample user takes to answer (seconds).
    void setAnswerDelay(double seconds);
    // Pushes a payload to a user's device; false when he has none or it is refused.
    bool pushToUser(long long uid, const Json& payload);

    struct Impl;
private:
    DemoIm() = default;
    std::shared_ptr<Impl> impl_;
};

// The IM token of a log-in: a fresh random token the IM host accepts for `uid`.
std::string demoImToken(DemoStore& store, long long uid);

// Tells `toUid` through the push service that `fromUid` commented on ("comments"), liked
// ("shows") a work of his (`showId`) or follows him ("fans"): a push to the device his app last
// connected to the IM service from, with the icon badge counting up. Nothing for oneself, or
// while no IM host runs.
enum class DemoNotice { Comment, Like, Follow };
void demoNotify(DemoStore& store, long long toUid, long long fromUid, DemoNotice notice, long long showId = 0,
                const std::string& text = {});
