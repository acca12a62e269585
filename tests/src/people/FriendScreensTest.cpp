// The friend screens: find friends with its address-book entrance, new friends, the paged
// friend list of one kind, and the address-book friends with invitations by SMS; sections
// with and without "查看全部", and follows that the server refuses or that fail undone.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/ABAddressBook.h"
#include "platform/device/OtherApps.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/MFMessageComposeViewController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/store/NSFileManager.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMNewAddFriendsViewController.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/api/QMAddressBookModel.h"
#include "src/people/friends/QMAddressBookNoAuthView.h"
#include "src/people/friends/QMAddressListViewController.h"
#include "src/people/friends/QMAddressTableViewCell.h"
#include "src/people/friends/QMCommonFriendsListViewController.h"
#include "src/people/api/QMFriendTypeDataModel.h"
#include "src/people/lists/QMULCommonTableViewCell.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"
#include "src/people/api/QMPeopleEndpoints.h"
#include "tests/src/people/AddressBookFixture.h"
#include "tests/support/app/ApiTest.h"

namespace {

Json friendUsers(long from, long count, long following = 0) {
    Json users = Json::array();
    for (long i = 0; i < count; ++i)
        users.push_back({{"uid", from + i}, {"nickname", "好友" + std::to_string(from + i)}, {"avatar", "https://a.example.com/" + std::to_string(from + i) + ".png"},
                         {"shows", 5}, {"fans", 12345}, {"is_following", following}, {"is_follow", 1}});
    return users;
}

Json group(long type, const std::string& name, const Json& list) {
    Json g{{"type", type}, {"name", name}};
    if (!list.is_null()) g["list"] = list;
    return g;
}

class FriendScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        logIn("1001");
    }
    // A row as the user sees it: after pending work and the layout pass that a tap runs first,
    // so a reload that is still due cannot replace the cell between taking it and tapping it.
    static void settleLayout() {
        RunLoop::main().runUntilIdle();
        UIWindow::layoutAllWindows();
    }
    std::shared_ptr<QMULCommonTableViewCell> userRow(const std::shared_ptr<UITableView>& table, NSInteger section, NSInteger row) {
        settleLayout();
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMULCommonTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    std::shared_ptr<QMAddressTableViewCell> addressRow(const std::shared_ptr<UITableView>& table, NSInteger section, NSInteger row) {
        settleLayout();
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<QMAddressTableViewCell>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    static std::string buttonTitle(const std::shared_ptr<UIButton>& button) { return UIDriver::textOf(*button); }
    int shownAvatars(const std::shared_ptr<QMCommonFriendEntranceView>& row) {
        int n = 0;
        for (const auto& icon : row->rightIcons) n += icon->isHidden() ? 0 : 1;
        return n;
    }
};

TEST_F(FriendScreensTest, FindFriendsShowsAddressBookAvatarsAndTheGroupsWithSeeAllFromFiveUsers) {
    api().onEnvelope(QMPeopleEndpoints::discoverGroups, 1, "",
                     Json::array({group(1, "通讯录", friendUsers(1, 2)), group(2, "可能认识的人", friendUsers(10, 4)),
                                  group(3, "达人", friendUsers(20, 5)), group(1, "空通讯录", nullptr),
                                  group(4, "热门", friendUsers(30, 8))}));
    auto screen = push<QMFindFriendViewController>();
    ASSERT_TRUE(runUntil([&] { return screen->sectionItems.size() == 4; }));
    EXPECT_EQ(screen->title(), "发现好友");
    EXPECT_EQ(screen->addressSectionItems.size(), 2u);
    EXPECT_EQ(shownAvatars(driver().find(QMFriendGroupsIds::entrance, screen)), 2);
    EXPECT_TRUE(driver().findText("通讯录好友"));
    auto table = driver().find(QMFriendGroupsIds::table, screen);
    table->layoutIfNeeded();
    // 4 users: no footer, a 10-point gap; 5 users: "查看全部"; a group without a list takes
    // no room; 8 users are all shown.
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);
    EXPECT_DOUBLE_EQ(table->rectForFooterInSection(0).size.height, 10);
    EXPECT_FALSE(table->footerViewForSection(0));
    EXPECT_DOUBLE_EQ(table->rectForFooterInSection(1).size.height, 50);
    EXPECT_TRUE(table->footerViewForSection(1));
    EXPECT_EQ(table->numberOfRowsInSection(2), 0);
    EXPECT_NEAR(table->rectForHeaderInSection(2).size.height, 0.001, 1e-6);
    EXPECT_EQ(table->numberOfRowsInSection(3), 8);
    EXPECT_EQ(UIDriver::textOf(*driver().find(QMULCommonCellIds::followerCount, userRow(table, 0, 0))), "粉丝：1.23万");
    screenshot("people_find_friends");

    // "查看全部" opens the paged list of that kind under the group's name.
    api().onEnvelope(QMPeopleEndpoints::friendsPage, 1, "", friendUsers(20, 5));
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(4, 1), UITableViewScrollPosition::Top, false);
    table->layoutIfNeeded();
    ASSERT_TRUE(driver().tap(std::dynamic_pointer_cast<QMPersonInfoSectionFooterView>(table->footerViewForSection(1))->touchButton));
    advance(0.5);
    auto list = top<QMCommonFriendsListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "达人");
    ASSERT_TRUE(waitForRequest("user_fansrecommentlist"));
    EXPECT_EQ(api().last(QMPeopleEndpoints::friendsPage).query("type"), "3");
    // Coming back asks for the groups again.
    navigation()->popViewControllerAnimated(false);
    advance(0.5);
    ASSERT_TRUE(waitForRequest("user_fansrecommentdicover", 2));
}

TEST_F(FriendScreensTest, AFailedGroupRequestShowsTheFailedStateAndATapRetries) {
    api().fail(QMPeopleEndpoints::discoverGroups);
    auto screen = push<QMFindFriendViewController>();
    ASSERT_TRUE(runUntil([&] { return shownLoadingStatus(screen) == QMLoadingView::kStatusFailed; }));
    api().clearFaults(QMPeopleEndpoints::discoverGroups);
    api().onEnvelope(QMPeopleEndpoints::discoverGroups, 1, "", Json::array({group(2, "可能认识的人", friendUsers(10, 1))}));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::loading, screen)));
    ASSERT_TRUE(runUntil([&] { return screen->sectionItems.size() == 1; }));
}

TEST_F(FriendScreensTest, NewFriendsSkipsWhatIsNoGroupAndOpensFindFriends) {
    api().onEnvelope(QMPeopleEndpoints::newFriendGroups, 1, "",
                     Json::array({group(5, "新加入", friendUsers(1, 5)), group(6, "空", Json::array())}));
    auto screen = push<QMNewAddFriendsViewController>();
    ASSERT_TRUE(runUntil([&] { return screen->sectionItems.size() == 2; }));
    EXPECT_EQ(screen->title(), "新加入的好友");
    EXPECT_TRUE(driver().findText("发现更多好友"));
    EXPECT_TRUE(driver().find(QMFriendGroupsIds::table, screen)->footerViewForSection(0));
    EXPECT_NEAR(driver().find(QMFriendGroupsIds::table, screen)->rectForFooterInSection(1).size.height, 0.001, 1e-6);
    screenshot("people_new_friends");
    api().onEnvelope(QMPeopleEndpoints::discoverGroups, 1, "", Json::array());
    ASSERT_TRUE(driver().tapText("发现更多好友"));
    advance(0.5);
    EXPECT_TRUE(top<QMFindFriendViewController>());
}

TEST_F(FriendScreensTest, ARefusedOrFailedFollowIsUndoneOnEveryFriendScreen) {
    api().onEnvelope(QMPeopleEndpoints::newFriendGroups, 1, "", Json::array({group(5, "新加入", friendUsers(1, 2))}));
    api().onEnvelope(QMPeopleEndpoints::discoverGroups, 1, "", Json::array({group(5, "可能认识", friendUsers(1, 2))}));
    api().onEnvelope(QMPeopleEndpoints::friendsPage, 1, "", friendUsers(1, 2));
    struct Screen { const char* name; std::function<std::shared_ptr<UITableView>()> open; };
    const Screen screens[] = {
        {"new friends", [&] { return driver().find(QMFriendGroupsIds::table, push<QMNewAddFriendsViewController>()); }},
        {"find friends", [&] { return driver().find(QMFriendGroupsIds::table, push<QMFindFriendViewController>()); }},
        {"friend list", [&] { return driver().find(QMCommonFriendsListIds::table, push<QMCommonFriendsListViewController>()); }},
    };
    for (const auto& s : screens) {
        auto table = s.open();
        ASSERT_TRUE(runUntil([&] { return table->numberOfRowsInSection(0) == 2; })) << s.name;
        const std::size_t before = api().count(QMPeopleEndpoints::fansAdd);
        api().onEnvelope(QMPeopleEndpoints::fansAdd, 0, "关注太频繁");
        ASSERT_TRUE(driver().tap(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0)))) << s.name;
        ASSERT_TRUE(runUntil([&] { return bool(driver().findText("关注太频繁")); })) << s.name;
        EXPECT_EQ(buttonTitle(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0))), "加关注") << s.name;
        advance(2.5);
        api().fail(QMPeopleEndpoints::fansAdd);
        ASSERT_TRUE(driver().tap(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0)))) << s.name;
        ASSERT_TRUE(runUntil([&] { return bool(driver().findText("关注失败")); })) << s.name;
        EXPECT_EQ(buttonTitle(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0))), "加关注") << s.name;
        advance(2.5);
        api().clearFaults(QMPeopleEndpoints::fansAdd);
        api().onEnvelope(QMPeopleEndpoints::fansAdd, 1, "ok");
        ASSERT_TRUE(driver().tap(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0)))) << s.name;
        ASSERT_TRUE(runUntil([&] { return buttonTitle(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0))) == "相互关注"; })) << s.name;
        EXPECT_EQ(api().count(QMPeopleEndpoints::fansAdd), before + 3) << s.name;
        // A followed user's button sends nothing more.
        driver().tap(driver().find(QMULCommonCellIds::followButton, userRow(table, 0, 0)));
        runUntilIdle();
        EXPECT_EQ(api().count(QMPeopleEndpoints::fansAdd), before + 3) << s.name;
        navigation()->popToRootViewControllerAnimated(false);
        advance(0.5);
    }
}

TEST_F(FriendScreensTest, TheFriendListPagesByTwentyUntilAnEmptyPage) {
    api().on(QMPeopleEndpoints::friendsPage, [](const RecordedRequest& request, LoopbackResponse& response) {
        const long start = std::stol(request.query("start"));
        const Json data = start == 0 ? friendUsers(100, 20) : start == 20 ? Json{{"not", "a list"}} : Json::array();
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "", data));
    });
    auto screen = std::make_shared<QMCommonFriendsListViewController>();
    screen->friendType = 7;
    pushScreen(screen);
    ASSERT_TRUE(runUntil([&] { return screen->items.size() == 20; }));
    EXPECT_EQ(api().last(QMPeopleEndpoints::friendsPage).query("rows"), "20");
    EXPECT_EQ(api().last(QMPeopleEndpoints::friendsPage).query("type"), "7");
    screen->queryData();
    ASSERT_TRUE(runUntil([&] { return screen->start == 40; }));
    auto footer = UIScrollView_Refresh::footer(driver().find(QMCommonFriendsListIds::table, screen));
    EXPECT_EQ(footer->state(), RefreshFooterState::NoMoreData);   // data that is no list is an empty page
    EXPECT_EQ(screen->items.size(), 20u);
    EXPECT_EQ(api().requests(QMPeopleEndpoints::friendsPage)[1].query("start"), "20");
}

class AddressListTest : public FriendScreensTest {
protected:
    // The matcher with two unfollowed registered users and four contacts (no upload: the
    // test bundle carries no server certificate).
    void prepareMatches() {
        AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
        AddressBookTestHandle::addPerson(contact("张", "三", {"13800000001"}));
        AddressBookTestHandle::addPerson(contact("", "Amy", {"13800000002", "+8613800000003"}));
        AddressBookTestHandle::addPerson(contact("", "3号", {"13800000004"}));
        AddressBookTestHandle::addPerson(contact("阿", "飞", {"13800000005"}));
        auto manager = QMAddressBookManager::sharedManager();
        manager->loadAllPeople();
        ASSERT_TRUE(runUntil([&] { return manager->addressBooks().size() == 4; }));
        QMAddressBookManager::Friends users;
        for (const char* id : {"501", "502"}) {
            auto user = std::make_shared<QMAddressBookFriendModel>();
            user->identifiter = id;
            user->displayName = std::string("朋友") + id;
            user->nickname = std::string("昵称") + id;
            user->avatar = std::string("https://a.example.com/") + id + ".png";
            users.push_back(user);
        }
        manager->updateUnFollows(users);
        QMAddressBookManager::waitForPendingWrites();
    }
};

TEST_F(AddressListTest, RegisteredUsersComeFirstThenContactsByInitialWithTheHashGroupFirst) {
    prepareMatches();
    auto screen = push<QMAddressListViewController>();
    EXPECT_EQ(screen->title(), "通讯录好友");
    EXPECT_EQ(screen->indexArray, (std::vector<std::string>{"配", "#", "A", "Z"}));
    EXPECT_EQ(driver().find(QMAddressListIds::table, screen)->sectionIndexTitles(), screen->indexArray);
    EXPECT_TRUE(driver().findText("已经加入英语Tovimo的朋友"));
    auto registered = addressRow(driver().find(QMAddressListIds::table, screen), 0, 0);
    EXPECT_EQ(driver().find(QMAddressCellIds::title, registered)->text(), "朋友501");
    EXPECT_EQ(driver().find(QMAddressCellIds::subtitle, registered)->text(), "Tovimo昵称：昵称501");
    EXPECT_EQ(buttonTitle(driver().find(QMAddressCellIds::inviteButton, registered)), "关注");
    EXPECT_TRUE(addressRow(driver().find(QMAddressListIds::table, screen), 0, 1)->bottomLineHidden());
    EXPECT_EQ(driver().find(QMAddressCellIds::title, addressRow(driver().find(QMAddressListIds::table, screen), 2, 0))->text(), "阿飞");
    EXPECT_EQ(driver().find(QMAddressCellIds::title, addressRow(driver().find(QMAddressListIds::table, screen), 2, 1))->text(), "Amy");
    EXPECT_EQ(buttonTitle(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 2, 1))), "邀请");
    screenshot("people_address_book_friends");
}

TEST_F(AddressListTest, AFollowLeavesTheMatchersListAndARefusedOneBringsTheUserBack) {
    prepareMatches();
    auto screen = push<QMAddressListViewController>();
    auto manager = QMAddressBookManager::sharedManager();
    api().onEnvelope(QMPeopleEndpoints::fansAdd, 0, "");
    ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 0))));
    EXPECT_EQ(buttonTitle(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 0))), "已关注");
    ASSERT_EQ(manager->unFollows().size(), 1u);
    ASSERT_TRUE(waitForRequest("fans_add"));
    ASSERT_TRUE(runUntil([&] { return bool(driver().findText("关注失败")); }));
    EXPECT_EQ(buttonTitle(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 0))), "关注");
    EXPECT_EQ(manager->unFollows().size(), 2u);
    advance(2.5);

    api().onEnvelope(QMPeopleEndpoints::fansAdd, 1, "ok");
    ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 0))));
    ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 1))));
    ASSERT_TRUE(waitForRequest("fans_add", 3));
    runUntilIdle();
    EXPECT_TRUE(manager->unFollows().empty());
    EXPECT_FALSE(NSFileManager::defaultManager()->fileExistsAtPath(QMAddressBookManager::unfollowsFilePath()));
    EXPECT_EQ(buttonTitle(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 0, 1))), "已关注");
}

TEST_F(AddressListTest, AnInvitationGoesToEveryNumberOfTheContactWithTheViewersNumberAndName) {
    prepareMatches();
    QMLoginUser::setPeiyinNumber(Json("8801001"));
    QMLoginUser::setNickname(Json("小明"));
    auto screen = push<QMAddressListViewController>();
    ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 2, 1))));
    advance(0.5);
    auto composer = MessageComposeTestHandle::current();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->recipients, (std::vector<std::string>{"13800000002", "13800000003"}));
    EXPECT_EQ(composer->body, "学口语就上英语Tovimo！在“Tovimo”里搜索ID：8801001（小明），关注我哦，下载地址：https://open.larkwell.example.com/download");
    screenshot("people_sms_invitation");
    ASSERT_TRUE(driver().tapText("发送"));
    advance(0.5);
    EXPECT_TRUE(driver().findText("发送成功"));
    EXPECT_EQ(top<QMAddressListViewController>(), screen);
    advance(2.5);

    struct Case { MessageComposeResult result; const char* hint; };
    for (const auto& c : {Case{MessageComposeResultFailed, "发送失败"}, Case{MessageComposeResultCancelled, nullptr}}) {
        ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 1, 0))));
        advance(0.5);
        ASSERT_TRUE(MessageComposeTestHandle::finish(c.result));
        advance(0.5);
        EXPECT_EQ(top<QMAddressListViewController>(), screen);
        if (c.hint) EXPECT_TRUE(driver().findText(c.hint));
        else EXPECT_FALSE(driver().findText("发送成功") || driver().findText("发送失败"));
        advance(2.5);
    }
    // A device that cannot send text messages shows nothing.
    MessageComposeTestHandle::setCanSendText(false);
    ASSERT_TRUE(driver().tap(driver().find(QMAddressCellIds::inviteButton, addressRow(driver().find(QMAddressListIds::table, screen), 1, 0))));
    advance(0.5);
    EXPECT_FALSE(MessageComposeTestHandle::current());
    EXPECT_EQ(top<QMAddressListViewController>(), screen);
}

TEST_F(AddressListTest, WithoutPermissionAViewLeadsToTheSettings) {
    OtherApps::installHook();
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusDenied);
    QMAddressBookManager::sharedManager()->loadAllPeople();
    auto screen = push<QMAddressListViewController>();
    ASSERT_TRUE(driver().find(QMAddressListIds::noPermission, screen));
    EXPECT_EQ(driver().find(QMAddressListIds::table, screen)->numberOfSections(), 0);
    EXPECT_TRUE(driver().findTextContaining("需要获得通讯录授权"));
    screenshot("people_address_book_no_permission");
    ASSERT_TRUE(driver().tap(driver().find(QMAddressBookNoAuthIds::settingButton, screen)));
    ASSERT_FALSE(UIApplication::sharedApplication().openedURLs().empty());
    EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "app-settings:");
}

TEST_F(AddressListTest, TheFindFriendsEntranceFollowsTheMatchersUnfollowedUsersWhileThereAreAny) {
    prepareMatches();
    api().onEnvelope(QMPeopleEndpoints::discoverGroups, 1, "", Json::array({group(2, "可能认识的人", friendUsers(10, 1))}));
    auto screen = push<QMFindFriendViewController>();
    ASSERT_TRUE(runUntil([&] { return screen->sectionItems.size() == 1; }));
    EXPECT_EQ(shownAvatars(driver().find(QMFriendGroupsIds::entrance, screen)), 2);
    auto manager = QMAddressBookManager::sharedManager();
    manager->updateUnFollows({manager->unFollows()[0]});
    EXPECT_EQ(shownAvatars(driver().find(QMFriendGroupsIds::entrance, screen)), 1);
    manager->updateUnFollows({});
    EXPECT_EQ(shownAvatars(driver().find(QMFriendGroupsIds::entrance, screen)), 1);   // an empty list leaves the row as it is
    // The entrance opens the address-book friends.
    ASSERT_TRUE(driver().tapText("通讯录好友"));
    advance(0.5);
    EXPECT_TRUE(top<QMAddressListViewController>());
}

TEST_F(AddressListTest, WithPermissionButNoUnfollowedUsersTheFirstGroupLeads) {
    AddressBookTestHandle::setAuthorizationStatus(kABAuthorizationStatusAuthorized);
    QMAddressBookManager::sharedManager()->loadAllPeople();
    runUntilIdle();
    auto empty = push<QMAddressListViewController>();
    EXPECT_TRUE(driver().findAll(QMAddressListIds::noPermission, empty->view()).empty());
    EXPECT_EQ(driver().find(QMAddressListIds::table, empty)->numberOfSections(), 0);   // nothing at all: an empty table
    navigation()->popViewControllerAnimated(false);
    advance(0.5);

    QMAddressBookManager::resetSharedManagerForTests();
    AddressBookTestHandle::addPerson(contact("", "3号", {"13800000004"}));
    AddressBookTestHandle::addPerson(contact("王", "五", {"13800000005"}));
    auto manager = QMAddressBookManager::sharedManager();
    manager->loadAllPeople();
    ASSERT_TRUE(runUntil([&] { return manager->addressBooks().size() == 2; }));
    auto screen = push<QMAddressListViewController>();
    EXPECT_EQ(screen->indexArray, (std::vector<std::string>{"#", "W"}));
}

}  // namespace
