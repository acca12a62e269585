#pragma once
// The demo server's call host: the call kit's service served to the app over the loopback
// connection (MtcLoopbackService under "/mtc/"), the kit's authorisation codes signed by the
// teacher API, and the sample teachers at the far end: a call to one rings, is answered a few
// seconds later with video and a spoken greeting, answers the whiteboard with a slide card and
// strokes drawn on it, and talks until the app hangs up (when the bought minutes run out). A text
// message to a sample teacher is answered a moment later with a greeting and a trial offer;
// others go to the recipient's signed-in kit.
#include <functional>
#include <memory>
#include <string>

class DemoStore;
class LoopbackHTTPServer;

class DemoCalls {
public:
    static std::unique_ptr<DemoCalls> start(DemoStore& store, LoopbackHTTPServer& http,
                                            std::function<void(const std::string&)> log);
    // Ends the far ends and wakes the held polls: call it before stopping `http`.
    ~DemoCalls();
    void shutdown();

    // Seconds after a dial at which a sample teacher rings and answers (and answers a message).
    void setTeacherTimes(double ringAfter, double answerAfter);

    struct Impl;
private:
    DemoCalls() = default;
    std::shared_ptr<Impl> impl_;
};

// The code the teacher API signed for a kit nonce: `account` is the kit account it names (empty:
// any kit account of `uid`). A code is good once.
void demoKitCodeSigned(long long uid, const std::string& account, const std::string& nonce, const std::string& code);
