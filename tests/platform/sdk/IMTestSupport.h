#pragma once
// Helpers of the IM client tests: a listener playing the application's delegates, the outcome
// of one asynchronous call, and a text message with its payload.
#include "platform/core/RunLoop.h"
#include "platform/sdk/im/RCIMClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Received {
    std::shared_ptr<RCMessage> message;
    int left;
    bool onClientThread;
};

// Plays the application's receive and status delegates; records what arrives and on which thread.
class Listener : public Object, public RCIMClientReceiveMessageDelegate, public RCConnectionStatusChangeDelegate {
public:
    explicit Listener(std::shared_ptr<RCIMClient> client) : client_(std::move(client)) {}
    void onReceived(const std::shared_ptr<RCMessage>& message, int nLeft, const std::shared_ptr<Object>&) override {
        std::lock_guard lock(mutex);
        received.push_back({message, nLeft, client_->isClientThread()});
    }
    void onConnectionStatusChanged(RCConnectionStatus status) override {
        std::lock_guard lock(mutex);
        statuses.push_back(status);
    }
    std::size_t receivedCount() {
        std::lock_guard lock(mutex);
        return received.size();
    }
    bool sawStatus(RCConnectionStatus s) {
        std::lock_guard lock(mutex);
        return std::find(statuses.begin(), statuses.end(), s) != statuses.end();
    }
    Received at(std::size_t i) {
        std::lock_guard lock(mutex);
        return received.at(i);
    }
    std::mutex mutex;
    std::vector<Received> received;
    std::vector<RCConnectionStatus> statuses;

private:
    std::shared_ptr<RCIMClient> client_;
};

// MessageOutcome of one asynchronous call, filled on the client's thread.
struct MessageOutcome {
    std::mutex mutex;
    bool done = false;
    int code = 0;
    long messageId = 0;
    std::string text;
    bool onClientThread = false;
    void set(int c, long id = 0, std::string t = {}, bool thread = false) {
        std::lock_guard lock(mutex);
        code = c;
        messageId = id;
        text = std::move(t);
        onClientThread = thread;
        done = true;
    }
    bool isDone() {
        std::lock_guard lock(mutex);
        return done;
    }
};

inline bool waitFor(const std::function<bool()>& pred) { return RunLoop::main().runUntil(pred, 10.0); }


inline std::shared_ptr<RCTextMessage> text(const std::string& s, const std::string& extra = "") {
    auto m = RCTextMessage::messageWithContent(s);
    m->extra = extra;
    return m;
}

// Connects, installing `listener` as status delegate first and as receive delegate in the
// success callback, as the application does.
inline std::string imConnect(const std::shared_ptr<RCIMClient>& client, const std::string& token,
                    const std::shared_ptr<Listener>& listener = nullptr) {
    if (listener) client->setRCConnectionStatusChangeDelegate(listener);
    auto out = std::make_shared<MessageOutcome>();
    std::weak_ptr<RCIMClient> weak = client;
    client->connectWithToken(
        token,
        [out, listener, weak](const std::string& userId) {
            if (auto c = weak.lock(); c && listener) c->setReceiveMessageDelegate(listener, nullptr);
            out->set(0, 0, userId);
        },
        [out](RCErrorCode code) { out->set(code); }, [out] { out->set(RC_CONN_TOKEN_INCORRECT, 0, "refused"); });
    EXPECT_TRUE(waitFor([&] { return out->isDone(); }));
    return out->code == 0 ? out->text : "error " + std::to_string(out->code);
}
inline std::shared_ptr<MessageOutcome> imSend(const std::shared_ptr<RCIMClient>& client, RCConversationType type,
                              const std::string& target, std::shared_ptr<RCMessageContent> content,
                              std::shared_ptr<RCMessage>* stored = nullptr) {
    auto out = std::make_shared<MessageOutcome>();
    std::weak_ptr<RCIMClient> weak = client;
    auto m = client->sendMessage(
        type, target, std::move(content), "push", "",
        [out, weak](long id) { out->set(0, id, "sent", weak.lock() && weak.lock()->isClientThread()); },
        [out](RCErrorCode code, long id) { out->set(code, id, "failed"); });
    if (stored) *stored = m;
    return out;
}
