#pragma once
// The client's side of the vendor services' loopback connections (the IM service, the call kit,
// the push service): the host's address and HTTP clients set up as every link wants them, and a
// thread that holds one long poll open at a time, hands each numbered frame of a reply over once
// (the next poll confirms what was taken), and, when the host goes away, waits for it to answer
// again.
#include "platform/core/JsonFwd.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Client;
}

struct LoopbackAddress {
    std::string host = "127.0.0.1";
    int port = 0;
    // "http://127.0.0.1:<port>[/...]"
    static LoopbackAddress parse(const std::string& baseURL);
    // A client of the host: short connection time-out, `readSeconds` to read a reply, keep-alive,
    // and TCP_NODELAY (headers and body go out in separate writes; without it the body would wait
    // for the host's delayed ACK).
    std::unique_ptr<httplib::Client> client(int readSeconds) const;
};

class LoopbackPoller {
public:
    struct Setup {
        LoopbackAddress address;
        // The poll's path after the last frame taken; `skip` asks the host to drop the first
        // frame after it (it made a reply too big).
        std::function<std::string(long long ack, bool skip)> path;
        std::vector<std::pair<std::string, std::string>> headers;
        std::size_t maxReplyBytes = 1u << 20;
        // A reply over the limit: skip its first frame on the next poll (else poll again).
        bool skipOversized = false;
        // One new frame (an object with a number past the last taken). False: the session is
        // over; what was taken is confirmed with `finalQuery` added to the path, and the poll ends.
        std::function<bool(const Json& frame)> frame;
        std::string finalQuery;
        // The host did not answer, or forgot the session (410). Unset: poll again a second later.
        // Set: called, then the poller waits for `pingPath` to answer (0.1 s doubling to 2 s)
        // and calls `back`; the poll ends when `back` answers true, and goes on pinging when it
        // answers false (the host answers its ping but not yet the rest).
        std::function<void()> lost;
        std::string pingPath;
        std::function<bool()> back;
        // A refused reply or frame, said as "refused ..." (and other troubles).
        std::function<void(const std::string&)> log;
    };

    static std::shared_ptr<LoopbackPoller> start(Setup setup);
    ~LoopbackPoller();
    LoopbackPoller(const LoopbackPoller&) = delete;
    LoopbackPoller& operator=(const LoopbackPoller&) = delete;

    // Ends the poll (from any thread, its own included) and waits for its thread elsewhere.
    void stop();

private:
    explicit LoopbackPoller(Setup setup);
    void run();
    bool pause(double seconds);   // false once stopping
    void say(const std::string& line) const;

    Setup setup_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;   // the client, against stop() from another thread
    std::condition_variable wake_;
    std::unique_ptr<httplib::Client> client_;
    std::thread thread_;
};
