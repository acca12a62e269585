#pragma once
// Screen tests of the group screens: the app's API goes to the fake server (HTTPS with a
// certificate made for the run, pinned by the test bundle), API names stand for their paths in
// api(), and helpers log a user in (also into the IM service) and build group replies.
#include "platform/core/Json.h"
#include "tests/support/ui/ScreenTest.h"

#include <memory>
#include <string>

class QMTabControl;

class GroupsTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTPS; }

    // Stores a logged-in user with a valid token; `im` also connects the IM client as him.
    void logIn(const std::string& uid = "1001", bool im = true);
    // A "group_detail" record; `changes` overrides its members.
    static Json groupJson(const Json& changes = Json::object());
    // Members {"uid", "nickname", "avatar", "level"} numbered from 1.
    static Json membersJson(int count);
    // Serves the main queue until the predicate holds (for replies that come over HTTP).
    bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

    // Taps the middle of a segment of a tab strip.
    void tapSegment(const std::shared_ptr<QMTabControl>& strip, NSInteger index);

private:
    std::string bundle_;
    bool imConnected_ = false;
};
