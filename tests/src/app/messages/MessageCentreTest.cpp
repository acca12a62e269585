// The message centre: counts on every appearance, rows by the review key, badges and the
// assistant dot, what each row opens, the comment and assistant notices, failure and retry,
// and the advert banner.
#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/app/messages/QMCommonMessageViewController.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/im/QMMessageCenterSystemTableViewCell.h"
#include "src/app/messages/QMMessageCenterViewController.h"
#include "src/app/messages/QMMipoChatViewController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/app/api/QMAppEndpoints.h"
#include "tests/src/app/messages/MessagesTestSupport.h"

namespace {
Json centreCounts(long comments, long supports, long fans, const Json& newestId = nullptr) {
    Json data = {{"comments", comments}, {"supports", supports}, {"fans", fans}, {"unvisitors", 2}};
    if (!newestId.is_null()) data["msg_system"] = {{"id", newestId}, {"from_uid", "1"}, {"content", "hi"}, {"msg_type", 0}};
    return FakeApiServer::envelope(1, "", data);
}

class MessageCentreTest : public MessagesTest {
protected:
    std::shared_ptr<QMMessageCenterViewController> openCentre(bool review = true) {
        NSUserDefaults::standardUserDefaults()->setBool(review, "kQMAppNotReviewStatusKey");
        auto centre = push<QMMessageCenterViewController>();
        return centre;
    }
    std::shared_ptr<QMMessageCenterSystemTableViewCell> row(const std::shared_ptr<QMMessageCenterViewController>& centre, int index) {
        return std::dynamic_pointer_cast<QMMessageCenterSystemTableViewCell>(
            driver().find(QMMessageCentreIds::list, centre)->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 0)));
    }
    // "99", "3", "dot" or "" for a row.
    std::string badge(const std::shared_ptr<QMMessageCenterViewController>& centre, int index) {
        auto cell = row(centre, index);
        if (!cell) return "no row";
        if (!cell->redDotView->isHidden()) return "dot";
        return cell->countLabel->isHidden() ? "" : cell->countLabel->text();
    }
};
}  // namespace

TEST_F(MessageCentreTest, CountsAreAskedOnEveryAppearanceAndShownAsBadges) {
    logIn("1001");
    api().on("messages_index", centreCounts(150, 3, 0, "58"));
    NSUserDefaults::standardUserDefaults()->setInteger(57, kLoginUserSystemIdKey);
    auto centre = openCentre();
    ASSERT_TRUE(waitFor([&] { return centre->model != nullptr; }));
    driver().advance(1.5);
    EXPECT_EQ(driver().find(QMMessageCentreIds::list, centre)->numberOfRowsInSection(0), 4);
    EXPECT_EQ(badge(centre, 0), "99");
    EXPECT_EQ(badge(centre, 1), "3");
    EXPECT_EQ(badge(centre, 2), "");
    EXPECT_EQ(badge(centre, 3), "dot");
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::banner, centre)->advertType(), QMMessageCenterViewController::kAdvertPosition);
    auto advert = std::make_shared<QMAdvertModel>();
    advert->title = "暑期活动";
    advert->url = "https://example.com/summer";
    advert->isShare = "1";
    advert->content = "一起来配音";
    advert->sharepicUrl = "https://example.com/s.png";
    driver().find(QMTopAdvertViewIds::banner, centre)->showAdvert(advert, UIImage::imageNamed("new_img_empty"));
    driver().advance(0.5);
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::banner, centre)->frame().size.height, 70);
    EXPECT_EQ(driver().find(QMMessageCentreIds::list, centre)->frame().origin.y, 70);
    screenshot("message_centre");

    push<QMCommonViewController>();
    navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitForRequest("messages_index", 2));

    // The banner's tap opens the web screen with the share fields; its close takes the room back.
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::picture, driver().find(QMTopAdvertViewIds::banner, centre))));
    driver().advance(1);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://example.com/summer");
    EXPECT_EQ(web->titleStr, "暑期活动");
    EXPECT_TRUE(web->needShare);
    EXPECT_EQ(web->shareMessage, "一起来配音");
    EXPECT_EQ(web->shareImageUrl, "https://example.com/s.png");
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().find(QMTopAdvertViewIds::closeButton, driver().find(QMTopAdvertViewIds::banner, centre))));
    EXPECT_EQ(driver().find(QMTopAdvertViewIds::banner, centre)->frame().size.height, 0);
}

TEST_F(MessageCentreTest, TheAssistantDotFollowsTheNewestIdTheStoredMarkAndTheLoginState) {
    struct Case {
        const char* name;
        Json newest;
        long loginMark;
        long guestMark;
        bool loggedIn;
        long expected;
    } cases[] = {
        {"no summary", nullptr, 57, 0, true, 0},
        {"same as the mark", "57", 57, 0, true, 0},
        {"newer", "58", 57, 0, true, 1},
        {"older", "56", 57, 0, true, 1},
        {"fresh installation", "1", -1, -1, true, 1},
        {"guest reads its own mark", "57", 0, 57, false, 0},
        {"guest with the login mark only", "57", 57, -1, false, 1},
        {"id 0", "0", 57, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey(kLoginUserSystemIdKey);
        defaults->removeObjectForKey(kNoLoginUserSystemIdKey);
        if (c.loginMark >= 0) defaults->setInteger(c.loginMark, kLoginUserSystemIdKey);
        if (c.guestMark >= 0) defaults->setInteger(c.guestMark, kNoLoginUserSystemIdKey);
        if (c.loggedIn) logIn("1001");
        else QMLoginManager::sharedManager().logout();
        std::shared_ptr<QMMessageCenterSystemModel> summary;
        if (!c.newest.is_null()) summary = QMModelAdapter::modelOfClass<QMMessageCenterSystemModel>(Json{{"id", c.newest}});
        EXPECT_EQ(QMMessageCenterSystemModel::unreadCount(summary), c.expected);
    }
}

TEST_F(MessageCentreTest, RowsOpenTheirListsOrTheChatAndZeroTheirCounts) {
    api().on("messages_index", centreCounts(2, 5, 7, "58"));
    api().on(QMAppEndpoints::messageList, FakeApiServer::envelope(1, "", Json::array()));
    api().on(QMAppEndpoints::chatMessages, FakeApiServer::envelope(1, "", Json::array()));
    // A guest's tap opens only the login screen.
    auto centre = openCentre(false);
    ASSERT_TRUE(waitFor([&] { return centre->model != nullptr; }));
    EXPECT_EQ(driver().find(QMMessageCentreIds::list, centre)->numberOfRowsInSection(0), 3);
    ASSERT_TRUE(driver().tapText("新增粉丝"));
    driver().advance(1);
    EXPECT_EQ(loginScreensShown(), 1u);
    EXPECT_FALSE(top<QMCommonMessageViewController>());
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(1);

    logIn("1001");
    NSUserDefaults::standardUserDefaults()->setInteger(57, kLoginUserSystemIdKey);
    centre = openCentre(true);
    ASSERT_TRUE(waitFor([&] { return centre->model != nullptr; }));
    driver().advance(1);
    struct Case {
        int row;
        unsigned long type;
        const char* title;
    } cases[] = {{0, 0, "评论回复"}, {1, 1, "新增点赞"}, {2, 2, "新增粉丝"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        api().hold("messages_index");   // the zeroed count stays until the next reply
        ASSERT_TRUE(driver().tap(row(centre, c.row)));
        driver().advance(1);
        auto list = top<QMCommonMessageViewController>();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->type, c.type);
        EXPECT_EQ(list->title(), c.title);
        navigation()->popViewControllerAnimated(false);
        driver().advance(1);
        EXPECT_EQ(badge(centre, c.row), "");
        api().release("messages_index");
        ASSERT_TRUE(waitFor([&] { return badge(centre, c.row) != ""; }));
    }
    ASSERT_TRUE(driver().tap(row(centre, 3)));
    driver().advance(1);
    auto chat = top<QMMipoChatViewController>();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->targetUserID, "-1");
    EXPECT_EQ(NSUserDefaults::standardUserDefaults()->integerForKey(kLoginUserSystemIdKey), 58);
}

TEST_F(MessageCentreTest, NoticesAddToTheirRowsOncePerNoticeAndFailuresRetry) {
    logIn("1001");
    api().on("messages_index", centreCounts(1, 0, 0));
    auto centre = openCentre();
    ASSERT_TRUE(waitFor([&] { return centre->model != nullptr; }));
    // Shown three times: still one observation each.
    for (int i = 0; i < 2; ++i) {
        push<QMCommonViewController>();
        navigation()->popViewControllerAnimated(false);
        driver().advance(0.5);
    }
    ASSERT_TRUE(waitForRequest("messages_index", 3));
    ASSERT_TRUE(waitFor([&] { return centre->model && centre->model->commentCount == 1; }));
    NSNotificationCenter::defaultCenter().post("Notice_Tag_RecieveComment");
    NSNotificationCenter::defaultCenter().post("Notice_Tag_RecieveComment");
    NSNotificationCenter::defaultCenter().post("Notice_Tag_MipoMan");
    EXPECT_EQ(centre->model->commentCount, 3);
    EXPECT_EQ(centre->model->systemCount, 1);
    EXPECT_EQ(badge(centre, 0), "3");

    api().onEnvelope("messages_index", 0, "busy");
    auto failed = openCentre();
    ASSERT_TRUE(waitFor([&] { return shownLoading(failed) && shownLoading(failed)->status == QMLoadingView::kStatusFailed; }));
    api().on("messages_index", centreCounts(4, 0, 0));
    ASSERT_TRUE(driver().tap(driver().find(QMLoadingViewIds::retryButton, failed)));
    ASSERT_TRUE(waitFor([&] { return failed->model != nullptr; }));
    driver().advance(1.5);
    EXPECT_EQ(badge(failed, 0), "4");
}
