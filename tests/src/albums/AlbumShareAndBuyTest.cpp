// The album page sharing a textbook album into chats (three groups, fans, no one; one message
// a second under the busy indicator) and buying a paid album through the notice and the album
// purchase screen, after which a course opens directly.
#include "platform/core/Json.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/albums/QMDialogView.h"
#include "src/albums/QMPayAlbumViewController.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/albums/QMSpecialViewController.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/home/QMHomeScreens.h"
#include "src/home/api/QMCourseTile.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPeopleScreens.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/QMUserListViewController.h"
#include "src/publish/QMPublishScreens.h"
#include "src/publish/QMShareView.h"
#include "src/studio/QMDubbingPublicViewController.h"
#include "src/albums/QMPurchaseCells.h"
#include "src/studio/QMStudioScreens.h"
#include "tests/src/albums/AlbumsChatSupport.h"
#include "tests/support/app/ApiTest.h"

#include <atomic>

namespace {

Json shareCourses(int count) {
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i) rows.push_back({{"id", std::to_string(i)}, {"title", "Lesson " + std::to_string(i)}, {"pic", ""}});
    return rows;
}

Json sharedAlbum(const Json& extra = Json::object()) {
    Json album = {{"id", "42"}, {"album_title", "新概念英语第一册"}, {"pic", "https://pic.example.com/album42.png"}, {"dif_level", "3"},
                  {"description", "精选课文"}, {"if_classic", 1}, {"is_share", 1}, {"is_myalbum", 1}};
    for (const auto& [key, value] : extra.items()) album[key] = value;
    return album;
}

class AlbumShareAndBuyTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerGroupsRoutes();   // the group share opens the group picker
        registerPeopleRoutes();
        registerPublishRoutes();   // share buttons open the share panel
        registerStudioRoutes();   // courses open their material page
        registerHomeRoutes();     // the course tiles
        copyAppImages();
    }
    std::shared_ptr<QMSpecialViewController> openAlbum(const Json& album) {
        const auto before = api().count("album_detail");
        api().onEnvelope("album_detail", 1, "ok", album);
        api().onEnvelope("album_course_list", 1, "ok", shareCourses(4));
        api().onEnvelope("course_check_collect", 1, "ok", Json{{"is_collect", 0}});
        auto page = std::make_shared<QMSpecialViewController>();
        page->initControllerWithParameters(Json{{"albumId", 42}});
        pushScreen(page);
        EXPECT_TRUE(waitForRequest("album_detail", before + 1));
        EXPECT_TRUE(runUntil([&] { return !page->items.empty() && page->specialDetailData->identifier == "42"; }));
        driver().runUntilIdle();
        return page;
    }
    // Logs "900" into the app and the IM service, a member of the groups named.
    std::shared_ptr<RCIMClient> connectIM(const std::vector<std::string>& groups) {
        logIn("900");
        auto client = connectAlbumsChatUser(groups, [this](const std::function<bool()>& done) { return runUntil(done); });
        EXPECT_TRUE(client);
        return client;
    }
    bool sharing() {
        for (const auto& hud : driver().findAllOf<ProgressHUD>())
            if (hud->labelText() == "正在分享..." && !hud->isHidden() && hud->superview() && hud->alpha() > 0) return true;
        return false;
    }
    void openPanelItem(const std::shared_ptr<QMSpecialViewController>& page, const std::string& item) {
        ASSERT_FALSE(driver().find(QMSpecialIds::collectButton)->isHidden());
        ASSERT_TRUE(driver().tap(driver().find(QMSpecialIds::collectButton)));
        driver().advance(1);
        ASSERT_TRUE(page->shareView);
        ASSERT_TRUE(driver().tapText(item));
        driver().advance(1);
        driver().runUntilIdle();
    }
    std::size_t sent(const std::shared_ptr<RCIMClient>& client, RCConversationType type, const std::string& target) {
        return client->getLatestMessages(type, target, 10).size();
    }
};

}  // namespace

TEST_F(AlbumShareAndBuyTest, ThreeGroupsGetOneAlbumMessageASecondInThePickersOrder) {
    auto client = connectIM({"901", "902", "903"});
    api().on("group_my_group_list", [](const RecordedRequest&, LoopbackResponse& response) {
        Json list = Json::array();
        for (int i = 1; i <= 3; ++i)
            list.push_back({{"id", std::to_string(900 + i)}, {"uid", "900"}, {"name", "配音组" + std::to_string(i)},
                            {"image", "https://pic.example.com/g" + std::to_string(i) + ".png"}});
        FakeApiServer::reply(response, FakeApiServer::envelope(1, "ok", {{"lists", list}, {"new_time", "0"}}));
    });
    auto page = openAlbum(sharedAlbum());
    openPanelItem(page, "小组");
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isMultiSelected());
    auto groups = driver().find(QMMyGroupsSelectIds::table, picker);
    ASSERT_TRUE(runUntil([&] { return groups->numberOfRowsInSection(0) == 3; }));
    driver().advance(0.2);
    for (NSInteger row : {2, 0, 1}) {
        groups->layoutIfNeeded();
        ASSERT_TRUE(driver().tap(groups->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))));
    }
    groups.reset();
    ASSERT_TRUE(driver().tap(driver().findOne(QMMyGroupsSelectIds::confirmButton)));
    picker.reset();
    driver().runUntilIdle();
    EXPECT_EQ(top<QMSpecialViewController>(), page);
    EXPECT_TRUE(driver().findText("正在分享..."));

    // One message now, one a second later, the third after two; the indicator stays up through
    // the pause after the last one.
    ASSERT_TRUE(runUntil([&] { return sent(client, ConversationType_GROUP, "903") == 1; }));
    EXPECT_EQ(sent(client, ConversationType_GROUP, "901"), 0u);
    driver().advance(1);
    ASSERT_TRUE(runUntil([&] { return sent(client, ConversationType_GROUP, "901") == 1; }));
    EXPECT_EQ(sent(client, ConversationType_GROUP, "902"), 0u);
    driver().advance(1);
    ASSERT_TRUE(runUntil([&] { return sent(client, ConversationType_GROUP, "902") == 1; }));
    EXPECT_TRUE(sharing());
    driver().advance(1.1);
    EXPECT_FALSE(sharing());

    const auto message = QMIMMessageModel::initWithRCMessage(*client->getLatestMessages(ConversationType_GROUP, "902", 1).front());
    EXPECT_EQ(message->type, 9);
    EXPECT_EQ(message->receiveUserId, "902");
    EXPECT_EQ(message->receiveUserName, "配音组2");
    EXPECT_EQ(message->receiveAvadar, "https://pic.example.com/g2.png");
    EXPECT_EQ(message->senderUserId, "900");
    EXPECT_EQ(message->senderUserName, "小明");
    EXPECT_EQ(message->dataId, "42");
    EXPECT_EQ(message->dataUrl, "https://pic.example.com/album42.png");
    EXPECT_EQ(message->dataName, "我分享了一个很棒的专辑，快来配音吧！");
    EXPECT_EQ(message->content, "《新概念英语第一册》");
    expectReleasedAfterPop(page);
}

TEST_F(AlbumShareAndBuyTest, FansGetPrivateMessagesByTheirNumericIdAndAnEmptyChoiceSendsNothing) {
    auto client = connectIM({});
    RCIMServer::shared().registerUser("im-1201", "1201");
    auto page = openAlbum(sharedAlbum());
    openPanelItem(page, "粉丝");
    auto list = top<QMUserListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->userListType, QMUserListViewController::kFans);
    EXPECT_EQ(list->targetUID, "900");
    EXPECT_TRUE(list->isMutilSelected);
    EXPECT_EQ(list->title(), "粉丝");
    auto fan = QMModelAdapter::modelOfClass<QMULUserModel>(Json{{"uid", 1201}, {"nickname", "小红"}, {"avatar", "https://pic.example.com/u.png"}});
    list->selectedUsers = {fan};
    list->confirmSelection();
    list.reset();
    ASSERT_TRUE(runUntil([&] { return sent(client, ConversationType_PRIVATE, "1201") == 1; }));
    const auto message = QMIMMessageModel::initWithRCMessage(*client->getLatestMessages(ConversationType_PRIVATE, "1201", 1).front());
    EXPECT_EQ(message->receiveUserId, "1201");
    EXPECT_EQ(message->receiveUserName, "小红");
    EXPECT_EQ(message->type, 9);
    driver().advance(1.1);
    EXPECT_FALSE(sharing());

    // Followed users, none chosen: the indicator comes and goes, nothing is sent.
    openPanelItem(page, "关注");
    list = top<QMUserListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->userListType, QMUserListViewController::kFollows);
    EXPECT_EQ(list->title(), "关注");
    list->selectedUsers.clear();
    list->confirmSelection();
    list.reset();
    driver().runUntilIdle();
    EXPECT_FALSE(sharing());
    EXPECT_EQ(sent(client, ConversationType_PRIVATE, "1201"), 1u);
}

TEST_F(AlbumShareAndBuyTest, APaidAlbumGoesThroughLoginNoticeAndPurchaseToACourseOpeningDirectly) {
    api().onEnvelope("funds_myAccount", 1, "ok", Json{{"available", "50.00"}});
    api().onEnvelope("funds_albumBuy", 1, "ok", nullptr);
    auto page = openAlbum(sharedAlbum(Json{{"if_classic", 0}, {"is_needbuy", 1}, {"album_price", 12.5}, {"course_num", 4}}));
    auto tapCourse = [&](NSInteger item) {
        auto grid = driver().find(QMSpecialIds::grid, page);
        grid->layoutIfNeeded();
        auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0));
        const bool tapped = cell && driver().tap(driver().find(QMCourseTileIds::title, cell));
        driver().runUntilIdle();
        return tapped;
    };
    ASSERT_TRUE(tapCourse(0));
    EXPECT_EQ(loginScreensShown(), 1u);
    navigation()->popViewControllerAnimated(false);
    driver().runUntilIdle();

    logIn();
    ASSERT_TRUE(tapCourse(0));
    ASSERT_TRUE(page->buyDialogView);
    ASSERT_TRUE(driver().tapText("购买"));
    driver().runUntilIdle();
    EXPECT_FALSE(page->buyDialogView->superview());
    auto pay = top<QMPayAlbumViewController>();
    ASSERT_TRUE(pay);
    EXPECT_EQ(pay->albumID, "42");
    ASSERT_TRUE(pay->specialDetailData);
    EXPECT_EQ(pay->specialDetailData->album_title, "新概念英语第一册");
    ASSERT_TRUE(waitForRequest("funds_myAccount"));
    ASSERT_TRUE(runUntil([&] { return pay->remainingBalanceCents == 5000; }));
    ASSERT_TRUE(driver().tap(driver().findOf<QMOtherPayMethodView>()));
    driver().runUntilIdle();
    driver().find<UITableView>("purchase.tableView")->layoutIfNeeded();
    ASSERT_TRUE(driver().tapText("使用余额"));
    ASSERT_TRUE(driver().tap(driver().findTextContaining("确认支付")));
    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForRequest("funds_albumBuy"));
    EXPECT_EQ(api().last("funds_albumBuy").param("amount"), "12.5");
    pay.reset();
    ASSERT_TRUE(runUntil([&] { return driver().findText("支付成功") != nullptr; }));
    driver().advance(2.5);
    driver().runUntilIdle();
    EXPECT_EQ(top<QMSpecialViewController>(), page);
    EXPECT_TRUE(page->specialDetailData->isBought());

    api().onEnvelope("course_detail_new", 1, "ok", Json{{"id", "1"}, {"title", "Lesson 1"}});
    ASSERT_TRUE(tapCourse(0));
    EXPECT_TRUE(top<QMDubbingPublicViewController>());
    EXPECT_FALSE(page->buyDialogView->superview());
}

TEST_F(AlbumShareAndBuyTest, TheSharePanelHidesThePaidNoticeWhichTheNextCourseTapShowsAgainWhole) {
    logIn();
    auto page = openAlbum(sharedAlbum(Json{{"is_needbuy", 1}}));
    auto tapFirstCourse = [&] {
        auto grid = driver().find(QMSpecialIds::grid, page);
        grid->layoutIfNeeded();
        auto cell = grid->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0));
        ASSERT_TRUE(cell && driver().tap(driver().find(QMCourseTileIds::title, cell)));
        driver().runUntilIdle();
    };
    tapFirstCourse();
    auto dialog = page->buyDialogView;
    ASSERT_TRUE(dialog && dialog->superview() && !dialog->isHidden());
    ASSERT_TRUE(driver().tap(driver().find(QMSpecialIds::collectButton)));
    driver().advance(1);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_TRUE(dialog->superview());
    EXPECT_TRUE(driver().findText("粉丝"));
    EXPECT_TRUE(driver().findText("关注"));
    screenshot("album_share_panel");
    ASSERT_TRUE(page->shareView);
    ASSERT_TRUE(driver().tap(driver().find(QMShareViewIds::cancelButton)));
    driver().advance(1);
    EXPECT_FALSE(page->shareView);
    EXPECT_FALSE(top<QMMyGroupsSelectViewController>());
    tapFirstCourse();
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_EQ(dialog->frame().size, page->view()->bounds().size);
}
