// Inviting people: the entry's sources, the user search with its invite buttons, and the
// invitation list with the version rule, the chosen strip, the 40 limit and the invitation.
#include "platform/ui/UIButton.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/controls/MoreButton.h"
#include "src/groups/members/MemberListViewController.h"
#include "src/groups/members/SelectMemberViewController.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "tests/src/groups/GroupsTestSupport.h"

namespace {
Json invitationUsers(int first, int count, const std::string& version = "3.5") {
    Json list = Json::array();
    for (int i = first; i < first + count; ++i) {
        list.push_back({{"uid", std::to_string(3000 + i)}, {"avatar", ""}, {"nickname", "用户" + std::to_string(i)}, {"sex", i % 2},
                        {"shows", 12}, {"fans", 30}, {"school_name", "第一中学"}, {"version", version}});
    }
    return list;
}
}  // namespace

class GroupInvitationsTest : public GroupsTest {
protected:
    void SetUp() override {
        GroupsTest::SetUp();
        logIn("1001", false);
    }
    void TearDown() override {
        StatusHUD::dismiss();
        GroupsTest::TearDown();
    }
    std::shared_ptr<SelectMemberViewController> openEntry() {
        auto entry = std::make_shared<SelectMemberViewController>();
        entry->ids = "501";
        entry->setTitle("选择成员");
        pushScreen(entry);
        driver().advance(1);
        return entry;
    }
    std::shared_ptr<MemberListViewController> openList(const Json& users) {
        api().onEnvelope(QMGroupEndpoints::aboutMembers, 1, "", users);
        auto entry = openEntry();
        EXPECT_TRUE(driver().tapText("邀请你的粉丝"));
        driver().advance(1);
        auto list = top<MemberListViewController>();
        EXPECT_TRUE(list);
        EXPECT_TRUE(runUntil([&] { return driver().find(MemberListIds::table, list)->numberOfRowsInSection(0) == NSInteger(users.size()); }));
        driver().advance(1);   // the load-more footer follows the rows
        return list;
    }
    std::shared_ptr<UIButton> confirmButton() { return driver().findOne(MemberListIds::confirmButton); }
    std::string buttonTitle(const std::shared_ptr<MemberListViewController>&) { return UIDriver::textOf(*confirmButton()); }
    // The users gathered in the strip.
    NSInteger chosen(const std::shared_ptr<MemberListViewController>& list) {
        return driver().find(MemberListIds::picked, list)->numberOfRowsInSection(0);
    }
    NSInteger found(const std::shared_ptr<SearchInviteViewController>& search) {
        return driver().find(SearchInviteIds::table, search)->numberOfRowsInSection(0);
    }
};

TEST_F(GroupInvitationsTest, EachSourceOpensTheListWithItsType) {
    api().onEnvelope(QMGroupEndpoints::aboutMembers, 1, "", invitationUsers(1, 3));
    struct Case { const char* row; const char* title; const char* type; };
    const Case cases[] = {{"邀请你的粉丝", "邀请你的粉丝", "1"}, {"邀请你关注的人", "邀请你关注的人", "2"},
                          {"邀请同城的人", "邀请同城", "3"}, {"邀请同校的人", "邀请同校", "4"}};
    auto entry = openEntry();
    screenshot("group_invite_entry");
    for (const auto& c : cases) {
        ASSERT_TRUE(driver().tapText(c.row)) << c.row;
        driver().advance(1);
        auto list = top<MemberListViewController>();
        ASSERT_TRUE(list) << c.row;
        EXPECT_EQ(list->title(), c.title);
        ASSERT_TRUE(waitFor([&] { return driver().find(MemberListIds::table, list)->numberOfRowsInSection(0) == 3; }));
        const auto sent = api().last(QMGroupEndpoints::aboutMembers);
        EXPECT_EQ(sent.param("type"), c.type);
        EXPECT_EQ(sent.param("group_id"), "501");
        EXPECT_EQ(sent.param("start"), "0");
        EXPECT_EQ(sent.param("rows"), "20");
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        expectReleasedAfterPop(list);
    }
}

TEST_F(GroupInvitationsTest, TheUserSearchFindsAndInvitesOneUserAtATime) {
    auto entry = openEntry();
    ASSERT_TRUE(driver().tap(driver().find(SelectMemberIds::searchButton, entry)));
    driver().advance(1);
    auto search = top<SearchInviteViewController>();
    ASSERT_TRUE(search);
    EXPECT_EQ(search->title(), "邀请组成员");
    EXPECT_TRUE(driver().findText("这里空空如也!"));
    EXPECT_EQ(api().count(QMGroupEndpoints::aboutMembers), 0u);

    api().on(QMGroupEndpoints::aboutMembers, [](const RecordedRequest& request, LoopbackResponse& response) {
        const int start = std::stoi(request.param("start"));
        const int total = request.param("name") == "小" ? 25 : 3;
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", invitationUsers(start + 1, std::max(0, std::min(20, total - start)))));
    });
    driver().type(driver().find(SearchInviteIds::searchField, search), "小\n");
    ASSERT_TRUE(runUntil([&] { return found(search) == 20; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::aboutMembers).param("type"), "5");
    EXPECT_EQ(api().last(QMGroupEndpoints::aboutMembers).param("name"), "小");
    EXPECT_FALSE(driver().find(SearchInviteIds::loadMoreFooter, search)->isHidden());
    driver().find(SearchInviteIds::loadMoreFooter, search)->beginRefreshing();
    ASSERT_TRUE(runUntil([&] { return found(search) == 25; }));
    EXPECT_EQ(api().last(QMGroupEndpoints::aboutMembers).param("start"), "20");
    EXPECT_TRUE(driver().find(SearchInviteIds::loadMoreFooter, search)->isHidden());
    // A new search shows the footer again and starts over.
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().find(SearchInviteIds::searchButton, search)));
    EXPECT_FALSE(driver().find(SearchInviteIds::loadMoreFooter, search)->isHidden());
    ASSERT_TRUE(runUntil([&] { return api().last(QMGroupEndpoints::aboutMembers).param("start") == "0" && found(search) == 20; }));
    driver().runUntilIdle();

    auto row = std::dynamic_pointer_cast<InviteCell>(driver().find(SearchInviteIds::table, search)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    screenshot("group_invite_search");
    api().hold(QMGroupEndpoints::invitationMember);
    api().onEnvelope(QMGroupEndpoints::invitationMember, 1, "ok");
    // "邀请" in white on the group screens' yellow-green.
    EXPECT_EQ(row->invite->backgroundColor(), UIColor_Hex::colorWithHexString("89ca30"));
    EXPECT_EQ(row->invite->currentTitle(), "邀请");
    ASSERT_TRUE(driver().tap(row->invite));
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMGroupEndpoints::invitationMember) == 1; }));
    // The button stays enabled while its request runs: a second tap sends a second invitation.
    EXPECT_TRUE(row->invite->isEnabled());
    ASSERT_TRUE(driver().tap(row->invite));
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMGroupEndpoints::invitationMember) == 2; }));
    api().release(QMGroupEndpoints::invitationMember);
    ASSERT_TRUE(runUntil([&] { return driver().findText("成功发送邀请") != nullptr; }));
    EXPECT_EQ(api().count(QMGroupEndpoints::invitationMember), 2u);
    EXPECT_TRUE(row->invite->isEnabled());
    const auto sent = api().last(QMGroupEndpoints::invitationMember);
    EXPECT_EQ(sent.param("invited_uid"), "3001");
    EXPECT_EQ(sent.param("type"), "2");
    EXPECT_EQ(sent.param("group_id"), "501");
    EXPECT_TRUE(sent.hasParam("remark"));

    StatusHUD::dismiss();
    driver().advance(1);
    api().onEnvelope(QMGroupEndpoints::invitationMember, 0, "他已经在小组里了");
    ASSERT_TRUE(driver().tap(row->invite));
    ASSERT_TRUE(runUntil([&] { return driver().findText("他已经在小组里了") != nullptr; }));
    StatusHUD::dismiss();
    driver().advance(1);
    api().fail(QMGroupEndpoints::invitationMember, 500);
    ASSERT_TRUE(driver().tap(row->invite));
    ASSERT_TRUE(runUntil([&] { return driver().findText("网络请求有误！") != nullptr; }));
}

TEST_F(GroupInvitationsTest, OnlyRecentAppsCanBeChosen) {
    struct Case { const char* version; bool chosen; };
    for (const auto& c : {Case{"3.2", true}, Case{"3.5", true}, Case{"10.0", true}, Case{"3.19", false}, Case{"3.10", false}, Case{"", false}}) {
        EXPECT_EQ(MemberListViewController::canBeChosen(Json{{"version", c.version}}), c.chosen) << c.version;
    }
    EXPECT_FALSE(MemberListViewController::canBeChosen(Json{{"uid", "1"}}));
}

TEST_F(GroupInvitationsTest, ChosenUsersGatherInTheStripAndAreInvitedTogether) {
    Json users = invitationUsers(1, 5);
    users[3]["version"] = "3.1";
    users.push_back(users[0]);   // the same user listed twice
    auto list = openList(users);
    EXPECT_EQ(buttonTitle(list), "     确定");
    ASSERT_TRUE(driver().tap(confirmButton()));   // nothing chosen: nothing sent
    EXPECT_EQ(api().count(QMGroupEndpoints::invitationMember), 0u);

    ASSERT_TRUE(driver().tapText("用户1"));
    ASSERT_TRUE(driver().tapText("用户3"));
    ASSERT_TRUE(driver().tapText("用户4"));   // too old an app: not chosen
    EXPECT_EQ(chosen(list), 2);
    EXPECT_EQ(buttonTitle(list), "确定(2/40)");
    EXPECT_EQ(driver().find(MemberListIds::picked, list)->numberOfRowsInSection(0), 2);
    ASSERT_TRUE(driver().tapText("用户3"));   // un-chosen
    EXPECT_EQ(buttonTitle(list), "确定(1/40)");
    ASSERT_TRUE(driver().tapText("用户2"));
    screenshot("group_invite_list");

    api().onEnvelope(QMGroupEndpoints::invitationMember, 0, "邀请太频繁");
    ASSERT_TRUE(driver().tap(confirmButton()));
    ASSERT_TRUE(runUntil([&] { return driver().findText("邀请太频繁") != nullptr; }));
    EXPECT_EQ(chosen(list), 2);   // the choice stays for another try
    const auto sent = api().last(QMGroupEndpoints::invitationMember);
    EXPECT_EQ(sent.param("invited_uid"), "3001,3002");
    EXPECT_EQ(sent.param("remark"), "2");
    EXPECT_EQ(sent.param("type"), "2");

    StatusHUD::dismiss();
    driver().advance(1);
    api().onEnvelope(QMGroupEndpoints::invitationMember, 1, "ok");
    ASSERT_TRUE(driver().tap(confirmButton()));
    ASSERT_TRUE(runUntil([&] { return driver().findText("成功发送邀请") != nullptr; }));
    EXPECT_EQ(chosen(list), 0);
    driver().advance(1);
    EXPECT_TRUE(top<SelectMemberViewController>());
    expectReleasedAfterPop(list);
}

TEST_F(GroupInvitationsTest, AFortyFirstChoiceIsRefused) {
    Json users = invitationUsers(1, 20);
    for (const auto& more : invitationUsers(21, 21)) users.push_back(more);
    auto list = openList(users);
    // Reaching the last rows asks for more; that page stays away so the rows hold still.
    api().hold(QMGroupEndpoints::aboutMembers);
    for (std::size_t i = 0; i < 41; ++i) {
        driver().find(MemberListIds::table, list)->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(NSInteger(i), 0), UITableViewScrollPosition::Middle, false);
        driver().runUntilIdle();
        ASSERT_TRUE(driver().tapText("用户" + std::to_string(i + 1))) << i;
    }
    EXPECT_EQ(chosen(list), 40);
    EXPECT_TRUE(driver().findText("最多选择40人"));
    EXPECT_EQ(buttonTitle(list), "确定(40/40)");
    api().release(QMGroupEndpoints::aboutMembers);
}

TEST_F(GroupInvitationsTest, TheStripBarStaysAboveTheKeyboard) {
    auto list = openList(invitationUsers(1, 3));
    ASSERT_TRUE(driver().tapText("用户2"));
    const CGFloat h = list->view()->bounds().size.height;
    auto barY = [&] { return driver().find(MemberListIds::pickedBar, list)->frame().origin.y; };
    EXPECT_EQ(barY(), h - 50);

    ASSERT_TRUE(driver().tap(driver().find(MemberListIds::searchField, list)));
    driver().advance(1);
    EXPECT_TRUE(driver().find(MemberListIds::searchField, list)->isFirstResponder());
    EXPECT_TRUE(driver().find(MemberListIds::placeholder, list)->isHidden());
    EXPECT_EQ(barY(), h - 216 - 50);

    // A taller keyboard (a candidate bar) lifts the bar by its whole height once it has moved.
    struct Step { const char* name; CGFloat keyboard; CGFloat y; };
    const std::vector<Step> steps = {{"taller", 258, h - 50 - 258}, {"standard again", 216, h - 50 - 216}, {"tallest", 300, h - 50 - 300}};
    for (const auto& step : steps) {
        driver().showKeyboard(step.keyboard);
        driver().advance(1);
        EXPECT_EQ(barY(), step.y) << step.name;
    }
    screenshot("group_invite_list_keyboard");

    driver().hideKeyboard();
    driver().advance(1);
    EXPECT_EQ(barY(), h - 50);
    EXPECT_FALSE(driver().find(MemberListIds::searchField, list)->isFirstResponder());

    // While another screen covers it, frame changes leave the bar alone.
    pushScreen(std::make_shared<QMCommonViewController>());
    driver().advance(1);
    driver().showKeyboard(300);
    driver().advance(1);
    EXPECT_EQ(barY(), h - 216 - 50);
    driver().hideKeyboard();
    driver().advance(1);
}

TEST_F(GroupInvitationsTest, AnEmptySourceAndAFailedPage) {
    auto list = openList(Json::array());
    ASSERT_TRUE(runUntil([&] { return driver().findText("这里空空如也!") != nullptr; }));
    EXPECT_TRUE(driver().find(MemberListIds::loadMoreFooter, list)->isHidden());
    EXPECT_EQ(driver().find(MemberListIds::table, list)->frame().size.height, 0);
    api().fail(QMGroupEndpoints::aboutMembers, 500);
    driver().type(driver().find(MemberListIds::searchField, list), "a\n");
    ASSERT_TRUE(runUntil([&] { return driver().findText("加载失败") != nullptr; }));
}
