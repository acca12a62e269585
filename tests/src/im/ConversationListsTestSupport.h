#pragma once
// Screen tests of the conversation lists on the fake API server with a user connected to the
// IM service: messages arrive from other users through the service, pictures and texts of the
// app are in the bundle.
#include "platform/core/Json.h"
#include "tests/support/app/ApiTest.h"

#include <memory>
#include <string>

class QMIMMessageModel;

class ConversationListsTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs in as `uid` and connects the IM client.
    void logInWithIm(const std::string& uid = "1001");
    // A message from `from` through the service, its payload filled from `payload`; waits
    // until the IM client has stored it.
    void receive(const std::string& from, int conversationType, const std::string& target, const Json& payload);
    // A private text sent by the logged-in user, with the receiver fields given.
    void sendPrivate(const std::string& to, const Json& payload);
    long unreadOf(int conversationType, const std::string& target) const;
    bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

private:
    bool imConnected_ = false;
};
