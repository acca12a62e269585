#pragma once
// Screen tests of the message centre, its lists and the assistant chat, on the app's fake-API
// fixture: a logged-in user, replies in the API's envelope and the screens' HUD texts.
#include "platform/core/Json.h"
#include "tests/support/app/ApiTest.h"

#include <string>

class MessagesTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Serves the main queue until the predicate holds (replies come over HTTP).
    bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
    // Whether a view showing exactly this text is on screen (HUD hints included).
    bool showsText(const std::string& text) const;
};
