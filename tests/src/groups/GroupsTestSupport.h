#pragma once
// Screen tests of the group screens, on the app's fake-API fixture: helpers log a user in (also
// into the IM service) and build group replies.
#include "platform/core/Json.h"
#include "tests/support/app/ApiTest.h"

#include <memory>
#include <string>
#include <vector>

class QMChatListViewController;
class QMGroupChatMainViewController;
class QMTabControl;
class QMTeamTypeModel;

// The categories of a "group_tag" list, mapped as its request maps them; none for what is no
// list of categories.
std::vector<std::shared_ptr<QMTeamTypeModel>> groupCategories(const Json& list);

class GroupsTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The app's navigation controller: its bar's back button runs a screen's own leaving step.
    std::shared_ptr<UINavigationController> makeNavigation(std::shared_ptr<UIViewController> root) override;
    // Taps the navigation bar's back button.
    bool tapBack();
    // Stores a logged-in user with a valid token; `im` also connects the IM client as him.
    void logIn(const std::string& uid = "1001", bool im = true);
    // A "group_detail" record; `changes` overrides its members.
    static Json groupJson(const Json& changes = Json::object());
    // Members {"uid", "nickname", "avatar", "level"} numbered from 1.
    static Json membersJson(int count);
    // Serves the main queue until the predicate holds (for replies that come over HTTP).
    bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

    // The group chat page of a group's main page, as the chat screen it is.
    static std::shared_ptr<QMChatListViewController> chatOf(const QMGroupChatMainViewController& page);

    // Whether a group condition pop-up (join or create) is up, once its fade has run.
    bool conditionPopupShowing();

    // Taps the middle of a segment of a tab strip.
    void tapSegment(const std::shared_ptr<QMTabControl>& strip, NSInteger index);

private:
    bool imConnected_ = false;
};
