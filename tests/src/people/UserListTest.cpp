// The user list screen: the viewer's own follow and fan lists with their search, entrance row
// and pinning, another user's lists, the visitor list with follow all, the user search, and
// the picker; replies of a search reach only the list they were asked for, in order.
#include "platform/core/Json.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/QMUserListViewController.h"
#include "src/people/lists/QMULCommonTableViewCell.h"
#include "src/people/lists/QMUIVisitorTableViewCell.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/support/Gate.h"
#include "tests/support/app/ApiTest.h"

#include <algorithm>
#include <atomic>

namespace {

Json userRow(long uid, const std::string& nickname, long following = 0, long follow = 0, long sort = 0) {
    return Json{{"uid", uid},           {"nickname", nickname}, {"avatar", ""},   {"shows", uid * 3},
                {"fans", uid * 1000},   {"is_following", following}, {"is_follow", follow}, {"sort", sort},
                {"is_vip", uid % 2},    {"is_talent", uid % 3 == 0 ? 2 : 0}, {"update_time", "2026-03-02 09:30"}};
}

Json page(long from, long count) {
    Json lists = Json::array();
    for (long i = 0; i < count; ++i) lists.push_back(userRow(from + i, "用户" + std::to_string(from + i)));
    return Json{{"lists", lists}};
}

class UserListTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn("1001");
    }
    std::shared_ptr<QMUserListViewController> open(long type, const std::string& owner, const std::string& title,
                                                   bool picker = false) {
        auto screen = std::make_shared<QMUserListViewController>(type, owner);
        screen->setTitle(title);
        screen->isMutilSelected = picker;
        pushScreen(screen);
        return screen;
    }
    template <class Cell = QMULCommonTableViewCell>
    std::shared_ptr<Cell> row(const std::shared_ptr<UITableView>& table, NSInteger index) {
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    std::shared_ptr<UITableView> table(const std::shared_ptr<QMUserListViewController>& screen, CallSite where = CallSite::here()) {
        return driver().find(QMUserListIds::table, screen, where);
    }
    std::shared_ptr<RefreshFooter> footer(const std::shared_ptr<QMUserListViewController>& screen, CallSite where = CallSite::here()) {
        return driver().find(QMUserListIds::loadMoreFooter, screen, where);
    }
    std::shared_ptr<QMDirectionButton> followButton(const std::shared_ptr<QMULCommonTableViewCell>& cell, CallSite where = CallSite::here()) {
        return driver().find(QMULCommonCellIds::followButton, cell, where);
    }
    std::string followTitle(const std::shared_ptr<QMULCommonTableViewCell>& cell) {
        auto button = cell ? followButton(cell) : nullptr;
        return button && !button->isHidden() ? UIDriver::textOf(*button) : std::string("(none)");
    }
};

TEST_F(UserListTest, TheViewersOwnFollowListHasItsSearchBarEntranceRowAndPinButtons) {
    api().onEnvelope(QMPeopleEndpoints::follows, 1, "", Json{{"lists", Json::array({userRow(7, "小七", 1, 1, 1), userRow(8, "小八", 1, 0),
                                                                           userRow(1001, "我自己")})}});
    auto screen = open(QMUserListViewController::kFollows, "1001", "关注");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 3; }));
    const auto sent = api().last(QMPeopleEndpoints::follows);
    EXPECT_EQ(sent.query("member_id"), "1001");
    EXPECT_EQ(sent.query("start"), "0");
    EXPECT_EQ(sent.query("rows"), "20");
    EXPECT_FALSE(sent.hasQuery("keyword"));
    EXPECT_TRUE(screen->isMyUserList);
    EXPECT_TRUE(driver().isVisible(driver().find(QMUserListIds::searchBar, screen)));
    EXPECT_EQ(driver().find(QMUserListIds::searchBar, screen)->placeholder(), "搜索关注的人");
    ASSERT_TRUE(driver().findText("发现更多好友"));
    EXPECT_FALSE(driver().find(QMUserListIds::entranceIcon, screen)->isHidden());
    EXPECT_EQ(followTitle(row(table(screen), 0)), "相互关注");
    EXPECT_EQ(followTitle(row(table(screen), 1)), "已关注");
    EXPECT_EQ(followTitle(row(table(screen), 2)), "(none)");   // the viewer himself
    EXPECT_EQ(UIDriver::textOf(*row(table(screen), 0)->rightUtilityButtons().at(0)), "取消置顶");
    EXPECT_EQ(UIDriver::textOf(*row(table(screen), 1)->rightUtilityButtons().at(0)), "置顶");
    screenshot("people_own_follow_list");

    // Tapping the viewer's own row opens nothing; the entrance row opens the find-friends screen.
    driver().tap(row(table(screen), 2));
    EXPECT_EQ(top<QMUserListViewController>(), screen);
    ASSERT_TRUE(driver().tapText("发现更多好友"));
    advance(0.5);
    EXPECT_TRUE(top<QMFindFriendViewController>());
    navigation()->popViewControllerAnimated(false);
    advance(0.5);
    expectReleasedAfterPop(screen);
}

TEST_F(UserListTest, AnotherUsersListHasNeitherSearchNorEntranceNorPinsAndHidesItsFooterAtTheEnd) {
    api().on(QMPeopleEndpoints::fans, [](const RecordedRequest& request, LoopbackResponse& response) {
        const long from = std::stol(request.query("start"));
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page(100 + from, from == 0 ? 20 : 0)));
    });
    auto screen = open(QMUserListViewController::kFans, "77", "粉丝");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 20; }));
    EXPECT_FALSE(screen->isMyUserList);
    EXPECT_TRUE(driver().findAll(QMUserListIds::searchBarContainer, screen->view()).empty());
    EXPECT_FALSE(driver().findText("发现更多好友"));
    EXPECT_TRUE(row(table(screen), 0)->rightUtilityButtons().empty());
    EXPECT_TRUE(UIScrollView_Refresh::header(table(screen)));
    EXPECT_FALSE(footer(screen)->isHidden());
    screen->footerRereshing();
    ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::fans) == 2 && footer(screen)->isHidden(); }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fans).query("start"), "20");
    EXPECT_EQ(screen->userArray.size(), 20u);
}

// A page is read user by user: an entry that is no user is passed over and the others are
// listed in the server's order; a page without its list lists nobody.
TEST_F(UserListTest, AnEntryThatIsNoUserIsPassedOverAndTheOthersListed) {
    struct Case {
        const char* name;
        Json data;
        std::vector<long long> uids;
    };
    Json badUid = userRow(9, "小九");
    badUid["uid"] = Json::array({9});
    const Case cases[] = {
        {"a text among the users", Json{{"lists", Json::array({userRow(7, "小七"), "小八", userRow(9, "小九")})}}, {7, 9}},
        {"a user whose id is a list", Json{{"lists", Json::array({userRow(7, "小七"), badUid, userRow(8, "小八")})}}, {7, 8}},
        {"a page whose list is a text", Json{{"lists", "小七"}}, {}},
        {"the users without their page", Json::array({userRow(7, "小七")}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().onEnvelope(QMPeopleEndpoints::fans, 1, "", c.data);
        const auto before = api().count(QMPeopleEndpoints::fans);
        auto screen = open(QMUserListViewController::kFans, "77", "粉丝");
        ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::fans) == before + 1 && !footer(screen)->isHidden(); }));
        runUntilIdle();
        std::vector<long long> uids;
        for (const auto& user : screen->userArray) uids.push_back(user->ulUid);
        EXPECT_EQ(uids, c.uids);
        EXPECT_EQ(table(screen)->numberOfRowsInSection(0), static_cast<NSInteger>(c.uids.size()));
        if (c.uids.empty()) { EXPECT_TRUE(driver().findText("暂时还没有粉丝")); }
        navigation()->popViewControllerAnimated(false);
        advance(0.5);
    }
}

TEST_F(UserListTest, EmptyListsSayWhatIsMissing) {
    const std::vector<std::tuple<long, const char*, const char*>> cases = {
        {QMUserListViewController::kFans, "member_fans", "暂时还没有粉丝"},
        {QMUserListViewController::kFollows, "member_follows", "暂时还没有关注其他人"}};
    for (const auto& [type, apiName, text] : cases) {
        api().onEnvelope(apiName, 1, "", Json{{"lists", Json::array()}});
        auto screen = open(type, "1001", "列表");
        const char* requested = apiName;
        ASSERT_TRUE(runUntil([&] { return api().count(requested) == 1 && !footer(screen)->isHidden(); })) << text;
        runUntilIdle();
        EXPECT_EQ(footer(screen)->titleForState(RefreshFooterState::Idle), text);
        EXPECT_TRUE(driver().findText(text)) << text;
        navigation()->popViewControllerAnimated(false);
        advance(0.5);
    }
}

TEST_F(UserListTest, SearchingTheOwnFanListSendsEachKeystrokeAndKeepsOnlyTheLatestReply) {
    Gate firstKeystroke;
    api().on(QMPeopleEndpoints::fans, [&](const RecordedRequest& request, LoopbackResponse& response) {
        const std::string keyword = request.query("keyword");
        if (keyword.empty()) {
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page(1, 5)));
        } else if (keyword == "小") {
            firstKeystroke.wait();   // a slow reply of the earlier keystroke
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"lists", Json::array({userRow(31, "小旧")})}}));
        } else {
            FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"lists", Json::array({userRow(32, "小明", 0, 1)})}}));
        }
    });
    auto screen = open(QMUserListViewController::kFans, "1001", "我的粉丝");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 5; }));
    EXPECT_EQ(driver().find(QMUserListIds::searchBar, screen)->placeholder(), "搜索您的粉丝");
    driver().type(driver().find(QMUserListIds::searchBar, screen)->searchField(), "小 明");
    ASSERT_TRUE(runUntil([&] { return screen->searchUserArray.size() == 1; }));
    EXPECT_EQ(screen->searchUserArray[0]->ulNickname, "小明");
    // Each keystroke goes out on its own connection, so the server may see them in any order.
    ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::fans) == 4; }));
    std::vector<std::string> keywords;
    for (const auto& r : api().requests(QMPeopleEndpoints::fans)) keywords.push_back(r.query("keyword"));
    std::sort(keywords.begin(), keywords.end());
    EXPECT_EQ(keywords, (std::vector<std::string>{"", "小", "小", "小明"}));   // the space goes
    firstKeystroke.open();
    // The late replies of the first keystrokes are read before the results are looked at.
    ASSERT_TRUE(waitUntilQuiet());
    advance(0.5);
    runUntilIdle();
    ASSERT_EQ(screen->searchUserArray.size(), 1u);
    EXPECT_EQ(screen->searchUserArray[0]->ulNickname, "小明");
    EXPECT_EQ(screen->userArray.size(), 5u);   // the main list is left alone

    // A follow from the results marks the found user, not the main list's row at that place.
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 1, "ok");
    auto results = driver().find(QMUserListIds::searchResults, screen);
    ASSERT_TRUE(driver().tap(followButton(row(results, 0))));
    ASSERT_TRUE(runUntil([&] { return screen->searchUserArray[0]->ulIsFollowing == 1; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansAdd).param("fans_uid"), "32");
    EXPECT_EQ(screen->userArray[0]->ulIsFollowing, 0);
    EXPECT_EQ(followTitle(row(results, 0)), "相互关注");
    screenshot("people_fan_list_search");

    // Cancel ends the search; a late reply of it fills nothing.
    api().hold(QMPeopleEndpoints::fans);
    driver().type(driver().find(QMUserListIds::searchBar, screen)->searchField(), "x");
    ASSERT_TRUE(waitForRequest("member_fans", 5));
    ASSERT_TRUE(driver().tapText("取消"));
    api().release(QMPeopleEndpoints::fans);
    advance(0.5);
    runUntilIdle();
    EXPECT_TRUE(screen->searchUserArray.empty());
    EXPECT_EQ(screen->userArray.size(), 5u);
    EXPECT_FALSE(screen->isSearching);
}

TEST_F(UserListTest, PinningReloadsTheListAFifthOfASecondLater) {
    api().on(QMPeopleEndpoints::fans, [](const RecordedRequest&, LoopbackResponse& response) {
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", Json{{"lists", Json::array({userRow(7, "小七", 0, 1), userRow(8, "小八", 0, 1, 1)})}}));
    });
    api().onEnvelope(QMPeopleEndpoints::fansSetTop, 1, "ok");
    api().onEnvelope(QMPeopleEndpoints::fansCancelTop, 0, "");
    auto screen = open(QMUserListViewController::kFans, "1001", "我的粉丝");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 2; }));
    auto first = row(table(screen), 0);
    driver().swipe(first, UISwipeGestureRecognizerDirectionLeft);
    advance(0.3);
    ASSERT_TRUE(driver().findText("置顶"));
    screenshot("people_fan_row_pin_button");
    ASSERT_TRUE(driver().tapText("置顶"));
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("置顶成功")); }));
    const auto pin = api().last(QMPeopleEndpoints::fansSetTop);
    EXPECT_EQ(pin.param("member_id"), "7");
    EXPECT_EQ(pin.param("type"), "fans");
    EXPECT_EQ(api().count(QMPeopleEndpoints::fans), 1u);
    advance(0.19);
    runUntilIdle();
    EXPECT_EQ(api().count(QMPeopleEndpoints::fans), 1u);
    advance(0.02);
    ASSERT_TRUE(waitForRequest("member_fans", 2));

    // Unpinning a pinned row; a refusal without a message names the network.
    ASSERT_TRUE(runUntil([&] { return api().count(QMPeopleEndpoints::fans) == 2; }));
    advance(2.5);
    auto second = row(table(screen), 1);
    driver().swipe(second, UISwipeGestureRecognizerDirectionLeft);
    advance(0.3);
    ASSERT_TRUE(driver().tapText("取消置顶"));
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("请检查网络")); }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansCancelTop).param("member_id"), "8");
}

TEST_F(UserListTest, TheVisitorListLoadsOnAppearanceShowsVisitTimesAndFollowsEveryoneAtOnce) {
    api().onEnvelope(QMPeopleEndpoints::visitors, 1, "",
                     Json{{"lists", Json::array({userRow(7, "小七", 0, 1), userRow(8, "小八", 1, 0), userRow(9, "小九"),
                                                 userRow(7, "小七"), userRow(1001, "我自己")})}});
    api().onEnvelope(QMPeopleEndpoints::fansBatchAdd, 1, "ok");
    auto screen = open(QMUserListViewController::kVisitors, "1001", "谁看过我");
    screen->isFromPersonCenterVisters = true;
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 5; }));
    EXPECT_FALSE(UIScrollView_Refresh::header(table(screen)));
    auto visitor = row<QMUIVisitorTableViewCell>(table(screen), 0);
    ASSERT_TRUE(visitor);
    EXPECT_EQ(driver().find(QMVisitorCellIds::visitTime, visitor)->text(), "09:30");
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMVisitorCellIds::followButton, visitor)), "加关注");
    EXPECT_TRUE(driver().find(QMVisitorCellIds::followButton, row<QMUIVisitorTableViewCell>(table(screen), 4))->isHidden());
    EXPECT_TRUE(driver().findOne(QMUserListIds::followAllButton)->isEnabled());
    screenshot("people_visitor_list");

    // A follow from the viewer's own visitor entries is counted.
    MobClick::startWithAppkey("analytics-key", 0, "test");
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMVisitorCellIds::followButton, row<QMUIVisitorTableViewCell>(table(screen), 2))));
    ASSERT_TRUE(runUntil([&] { return screen->userArray[2]->ulIsFollowing == 1; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansAdd).param("fans_uid"), "9");
    EXPECT_EQ(AnalyticsRecorder::entries("MobClick", "event").back().name, "tab_info_visit_follow");

    ASSERT_TRUE(driver().tap(driver().findOne(QMUserListIds::followAllButton)));
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("关注成功")); }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fansBatchAdd).param("fans_uid"), "7,1001,");
    for (const auto& user : screen->userArray) EXPECT_EQ(user->ulIsFollowing, 1) << user->ulNickname;
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMVisitorCellIds::followButton, row<QMUIVisitorTableViewCell>(table(screen), 0))), "相互关注");
    advance(2.5);
    ASSERT_TRUE(driver().tap(driver().findOne(QMUserListIds::followAllButton)));
    EXPECT_TRUE(driver().findText("已经全部关注"));
    EXPECT_EQ(api().count(QMPeopleEndpoints::fansBatchAdd), 1u);
}

TEST_F(UserListTest, VisitTimesReadAsTodayThisYearOrEarlierAndNothingForAnUnreadableTime) {
    // The test clock stands on 2026-03-02 in Asia/Shanghai.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2026-03-02 09:30", "09:30"}, {"2026-01-05 18:05", "01-05 18:05"}, {"2024-03-02 18:05", "2024-03-02 18:05"},
        {"", ""}, {"昨天", ""}};
    for (const auto& [stored, shown] : cases) EXPECT_EQ(QMUIVisitorTableViewCell::visitTimeText(stored), shown) << stored;
}

TEST_F(UserListTest, ThePickerTicksRowsAndHandsThemOverInPickingOrder) {
    api().onEnvelope(QMPeopleEndpoints::fans, 1, "", page(1, 4));
    auto screen = open(QMUserListViewController::kFans, "1001", "粉丝", true);
    std::vector<long long> picked;
    bool handed = false;
    screen->didSelectedUsersBlock = [&](const std::vector<std::shared_ptr<QMULUserModel>>& users) {
        handed = true;
        for (const auto& u : users) picked.push_back(u->ulUid);
    };
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 4; }));
    EXPECT_TRUE(driver().findAll(QMUserListIds::searchBarContainer, screen->view()).empty());
    EXPECT_TRUE(followButton(row(table(screen), 0))->isHidden());
    EXPECT_DOUBLE_EQ(driver().find(QMULCommonCellIds::avatar, row(table(screen), 0))->frame().origin.x, 40);
    EXPECT_FALSE(driver().findOne(QMUserListIds::confirmButton)->isEnabled());
    ASSERT_TRUE(driver().tap(row(table(screen), 2)));
    ASSERT_TRUE(driver().tap(row(table(screen), 0)));
    EXPECT_EQ(UIDriver::textOf(*driver().findOne(QMUserListIds::confirmButton)), "确定(2)");
    EXPECT_TRUE(row(table(screen), 2)->isMultiSelected());
    screenshot("people_user_picker");
    ASSERT_TRUE(driver().tap(row(table(screen), 2)));
    ASSERT_TRUE(driver().tap(row(table(screen), 0)));
    EXPECT_EQ(UIDriver::textOf(*driver().findOne(QMUserListIds::confirmButton)), "确定");
    EXPECT_FALSE(driver().findOne(QMUserListIds::confirmButton)->isEnabled());
    ASSERT_TRUE(driver().tap(row(table(screen), 3)));
    ASSERT_TRUE(driver().tap(row(table(screen), 1)));
    ASSERT_TRUE(driver().tap(driver().findOne(QMUserListIds::confirmButton)));
    advance(0.5);
    EXPECT_TRUE(handed);
    EXPECT_EQ(picked, (std::vector<long long>{4, 2}));
    EXPECT_NE(top<QMUserListViewController>(), screen);
}

TEST_F(UserListTest, AUserSearchWithoutResultsShowsThePictureAboveHotUsers) {
    api().onEnvelope(QMPeopleEndpoints::searchUsers, 1, "", Json::array());
    Json hot = Json::array();
    for (long i = 0; i < 40; ++i) hot.push_back(userRow(200 + i, "热门" + std::to_string(i)));
    api().onEnvelope(QMPeopleEndpoints::hotUsers, 1, "", hot);
    auto screen = open(QMUserListViewController::kUserSearch, "1001", "");
    EXPECT_EQ(api().count(), 0u);
    screen->searchUserWithKeyWord("没人");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 40; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::hotUsers).query("rows"), "40");
    EXPECT_EQ(api().last(QMPeopleEndpoints::hotUsers).query("start"), "0");
    ASSERT_TRUE(driver().find(QMUserListIds::noResultsPicture, screen));
    EXPECT_DOUBLE_EQ(table(screen)->contentInset().top, 98);
    EXPECT_TRUE(footer(screen)->isHidden());
}

TEST_F(UserListTest, FollowingFromARowNeedsALoginAndShowsARefusal) {
    api().onEnvelope(QMPeopleEndpoints::follows, 1, "", Json{{"lists", Json::array({userRow(7, "小七")})}});
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 0, "不能关注");
    auto screen = open(QMUserListViewController::kFollows, "77", "关注");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 1; }));
    ASSERT_TRUE(driver().tap(followButton(row(table(screen), 0))));
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("不能关注")); }));
    EXPECT_EQ(screen->userArray[0]->ulIsFollowing, 0);
}

TEST_F(UserListTest, LeavingTheScreenEndsASearchInsideTheList) {
    api().on(QMPeopleEndpoints::fans, [](const RecordedRequest& request, LoopbackResponse& response) {
        const bool search = !request.query("keyword").empty();
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", search ? Json{{"lists", Json::array({userRow(32, "小明")})}}
                                                                             : page(1, 5)));
    });
    auto screen = open(QMUserListViewController::kFans, "1001", "我的粉丝");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 5; }));
    driver().type(driver().find(QMUserListIds::searchBar, screen)->searchField(), "小");
    ASSERT_TRUE(runUntil([&] { return screen->searchUserArray.size() == 1; }));
    auto results = driver().find(QMUserListIds::searchResults, screen);
    ASSERT_TRUE(driver().isVisible(results));
    ASSERT_TRUE(screen->strongSearchDisplayController->isActive());
    // A found user's page opens; coming back shows the fan list itself.
    ASSERT_TRUE(driver().tap(row(results, 0)));
    advance(0.5);
    ASSERT_TRUE(top<QMPersonHomePageViewController>());
    ASSERT_TRUE(driver().goBack());
    advance(0.5);
    ASSERT_EQ(top<QMUserListViewController>(), screen);
    EXPECT_FALSE(screen->strongSearchDisplayController->isActive());
    EXPECT_FALSE(driver().isVisible(results));
    EXPECT_FALSE(screen->isSearching);
    EXPECT_TRUE(driver().find(QMUserListIds::searchBar, screen)->text().empty());
    EXPECT_TRUE(driver().findText("用户1"));
    // A pull-down now reloads the fan list itself.
    const auto asked = api().count(QMPeopleEndpoints::fans);
    driver().dragScrollView(table(screen), {0, 200}, 0.3, true);
    ASSERT_TRUE(waitForRequest("member_fans", asked + 1));
    EXPECT_FALSE(api().last(QMPeopleEndpoints::fans).hasQuery("keyword"));
    ASSERT_TRUE(runUntil([&] { return !UIScrollView_Refresh::header(table(screen))->isRefreshing(); }));
    EXPECT_EQ(screen->userArray.size(), 5u);
}

TEST_F(UserListTest, ALoadMoreDuringAPullDownKeepsThePullDownsFirstPage) {
    // Pages of 20; after the pull-down the server's first page has new names.
    std::atomic<int> round{0};
    api().on(QMPeopleEndpoints::fans, [&](const RecordedRequest& request, LoopbackResponse& response) {
        const long from = std::stol(request.query("start"));
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", page((round.load() + 1) * 100 + from, 20)));
    });
    auto screen = open(QMUserListViewController::kFans, "77", "粉丝");
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 20; }));
    EXPECT_EQ(screen->userArray[0]->ulNickname, "用户100");
    round = 1;
    api().hold(QMPeopleEndpoints::fans);
    driver().dragScrollView(table(screen), {0, 200}, 0.3, true);
    ASSERT_TRUE(waitForRequest("member_fans", 2));
    // While the first page is on its way, the list is dragged to its end.
    driver().dragToBottom(table(screen));
    runUntilIdle();
    api().release(QMPeopleEndpoints::fans);
    ASSERT_TRUE(runUntil([&] {
        return !UIScrollView_Refresh::header(table(screen))->isRefreshing() &&
               footer(screen)->state() != RefreshFooterState::Refreshing && screen->userArray.size() == 20 &&
               screen->userArray[0]->ulNickname == "用户200";
    }));
    ASSERT_TRUE(waitUntilQuiet());
    runUntilIdle();
    ASSERT_EQ(screen->userArray.size(), 20u);
    EXPECT_EQ(screen->userArray[0]->ulNickname, "用户200");
    EXPECT_EQ(screen->start, 20);
    EXPECT_EQ(api().count(QMPeopleEndpoints::fans), 2u);   // no next page went out meanwhile
    // The next page now follows the new first page: back to the top, then down to the end.
    const auto asked = api().count(QMPeopleEndpoints::fans);
    driver().dragToTop(table(screen));
    ASSERT_TRUE(driver().dragUpUntil(table(screen), [&] {
        return footer(screen)->isRefreshing() || api().count(QMPeopleEndpoints::fans) > asked;
    }));
    ASSERT_TRUE(waitForRequest("member_fans", asked + 1));
    ASSERT_TRUE(runUntil([&] { return screen->userArray.size() == 40; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::fans).query("start"), "20");
    EXPECT_EQ(screen->userArray[20]->ulNickname, "用户220");
}

}  // namespace
