#pragma once
// The call kit's service over a loopback connection. The kit keeps its one call logic (the
// sessions, their states and notices); what its service decides (the sign-in, the
// authorisation code, the far end's ring, answer, hang-up and in-call data) travels as JSON over
// HTTP on 127.0.0.1 under "/mtc/":
//   POST /mtc/login  {"account", "appKey"}                  -> {"code", "session"}
//   POST /mtc/auth   {"nonce", "code"}       (X-Mtc-Session) -> {"code"}   0: authorised
//   POST /mtc/call   {"op", "sess", ...}     (X-Mtc-Session) -> {"code"}
//        ops: "dial" {"uri", "info"}, "term" {"status"}, "data" {"name", "value"}, "logout"
//   POST /mtc/im     {"uri", "text", "userData"}   (X-Mtc-Session) -> {"code"}   an instant message;
//        404 when its account is neither taken by the host nor signed in
//   GET  /mtc/ping                                          -> {"ok": true}
//   GET  /mtc/poll?ack=N                     (X-Mtc-Session) -> {"frames": [{"seq", "to", "kind", "sess", ...}]}
//        held until a frame newer than N waits; "&skip=1" drops the first frame after N (it
//        made a reply too big for the kit); kinds "ring", "answer" {"video"}, "term"
//        {"status", "desc"}, "video" {"png": Base64}, "speech" {"pcm": Base64 of
//        16 kHz mono 16-bit little-endian samples}, "info" {"text"}, "data" {"name", "value"},
//        "file" {"name", "png": Base64, "userData"} (a whiteboard picture), "kicked", and
//        "im" {"from", "text", "userData"} (an instant message, outside any call).
// A request of another session, a malformed or oversized body and an unknown operation are
// refused with a 4xx reply and logged; a frame that is malformed, oversized, of an unknown kind
// or for another account is refused by the kit and written to its log. Neither ends the
// session or the call. A host that goes away (or forgets the session on a restart) is waited
// for: its calls hear their network lost, and once it answers /mtc/ping again the kit signs in
// anew under the same account and the calls of before end for want of their far end.
#include "platform/core/JsonFwd.h"
#include "platform/sdk/callkit/Mtc.h"

#include <functional>
#include <memory>
#include <string>

class LoopbackHTTPServer;

// The kit's service host: "http://127.0.0.1:<port>"; empty (the default) keeps the service in
// the process, with its test handle.
void Mtc_SetServiceHost(const std::string& baseURL);
std::string Mtc_ServiceHost();

class MtcLoopbackService {
public:
    // A call the application dialled: the session's account, the kit's session number, the
    // account dialled and the information JSON text.
    struct Dial {
        std::string session, account;
        ZUINT sess = ZMAXUINT;
        std::string uri, info;
    };
    struct Handlers {
        // Whether `code` is the one signed for `nonce` and `account`.
        std::function<bool(const std::string& account, const std::string& nonce, const std::string& code)> authorise;
        std::function<void(const Dial&)> dial;
        // The application hung up (`status`), or its session ended.
        std::function<void(const std::string& session, ZUINT sess, int status)> hungUp;
        std::function<void(const std::string& session, ZUINT sess, const std::string& name, const std::string& value)> data;
        // An instant message from a session's account to `to`: true when the host takes it (an
        // account it answers for); otherwise it goes to `to`'s signed-in kits.
        std::function<bool(const std::string& from, const std::string& to, const std::string& text, const std::string& userData)> im;
    };

    MtcLoopbackService(LoopbackHTTPServer& server, Handlers handlers, std::function<void(const std::string&)> log);
    ~MtcLoopbackService();
    MtcLoopbackService(const MtcLoopbackService&) = delete;
    MtcLoopbackService& operator=(const MtcLoopbackService&) = delete;

    // Wakes the held polls and refuses new requests: call it before stopping the server.
    void shutdown();
    void setPollHold(double seconds);

    // Sends a frame of `kind` with `fields` to a session's client; false when the session is gone.
    bool send(const std::string& session, ZUINT sess, const std::string& kind, const Json& fields);
    // Sends a raw frame (tests of a misbehaving service).
    bool sendRaw(const std::string& session, const Json& frame);
    // Hands an instant message from `from` to every signed-in kit of `to`; false when there is none.
    bool deliverIm(const std::string& to, const std::string& from, const std::string& text, const std::string& userData);
    std::string accountOf(const std::string& session) const;

    struct Impl;
private:
    std::shared_ptr<Impl> impl_;
};
