// The share page after publishing: its channel buttons, the texts each channel shares, the
// group choice, the bottom bar and the advert banner's place.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSBundle.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/ads/QMAdsScreens.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMShareCollectionViewCell.h"
#include "src/publish/QMShareViewController.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/works/QMDubbingCommentViewController.h"
#include "src/works/QMWorkScreens.h"
#include "tests/support/app/ApiTest.h"

#include <filesystem>

namespace {

using App = VendorAppTestHandle::App;

class SharePageAppDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class SharePageTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerWorksRoutes();
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerAdsRoutes();
        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        MobClick::startWithAppkey("share-page-test", 0, "test");
        appDelegate = std::make_shared<SharePageAppDelegate>();
        UIApplication::sharedApplication().setDelegate(appDelegate);
        for (App a : {App::WeChat, App::QQ, App::Weibo}) VendorAppTestHandle::install(a);
        QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
        QMCommonShare::sharedInstance()->setAppkey("1234567890", 2);
        QMCommonShare::sharedInstance()->setAppkey("1105000000", 3);
    }
    void TearDown() override {
        QMCommonShare::resetForTests();
        ScreenTest::TearDown();
    }
    std::shared_ptr<QMShareViewController> openPage(bool withWork, const std::function<void(QMShareViewController&)>& options = {}) {
        auto page = std::make_shared<QMShareViewController>();
        auto content = std::make_shared<QMCommonShareContent>();
        content->dataType = 2;
        content->title = "原标题";
        content->desc = "原描述";
        content->thumbnailData = Bytes(64, 1);
        content->webpageUrl = "https://m.example.com/show/8589934599";
        content->commentStr = "发布成功";
        page->shareContent = content;
        if (withWork) {
            page->dubbingModel = std::make_shared<QMDubbingModel>();
            page->dubbingModel->couserTitle = "Frozen";
            page->dubbingModel->couserPic = "https://pic.example.com/frozen.png";
            page->uploadModel = std::make_shared<QMShowUploadModel>();
            page->uploadModel->showId = 8589934599LL;
            page->uploadModel->shows = 12;
        }
        if (options) options(*page);
        pushScreen(page);
        driver().advance(0.1);
        return page;
    }
    void choose(const std::string& title) {
        auto label = driver().findText(title);
        ASSERT_TRUE(label) << title;
        ASSERT_TRUE(driver().tap(label->superview()->superview()));   // the cell
        driver().advance(0.1);
    }
    Json lastRequest(App app) {
        auto sent = VendorAppTestHandle::requests(app);
        return sent.empty() ? Json() : Json::parse(sent.back().payload);
    }
    std::string lastShareEvent() {
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == "coursedetail_previewcompose_share") last = e.detail;
        return last;
    }
    std::shared_ptr<SharePageAppDelegate> appDelegate;
    std::string last;
};

TEST_F(SharePageTest, ChannelButtonsCloseButtonAndAdvertFollowTheOptions) {
    auto plain = openPage(true);
    EXPECT_EQ(driver().find(QMSharePageIds::shareGrid, plain->view())->numberOfItemsInSection(0), 5);
    // Without an advert the picture starts 10 points below the bar.
    EXPECT_EQ(driver().find(QMSharePageIds::header, plain->view())->frame().origin.y, 64 + 10);
    auto close = driver().find(QMSharePageIds::closeButton);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->frame().size, (CGSize{22, 22}));
    driver().advance(1);
    auto plainBanner = driver().find(QMTopAdvertViewIds::banner);
    ASSERT_TRUE(plainBanner);
    EXPECT_FALSE(plainBanner->advertType());
    EXPECT_TRUE(driver().findText("发布成功"));
    screenshot("share_page");
    expectReleasedAfterPop(plain);

    auto grouped = openPage(true, [](QMShareViewController& p) {
        p.isHaveGroup = true;
        p.isHadeCloseButton = true;
        p.needAdvert = true;
        p.isHideBottomView = true;
    });
    EXPECT_EQ(driver().find(QMSharePageIds::shareGrid, grouped->view())->numberOfItemsInSection(0), 6);
    EXPECT_TRUE(driver().findText("分享到小组"));
    // The advert's room lies above the picture.
    EXPECT_EQ(driver().find(QMSharePageIds::header, grouped->view())->frame().origin.y, 64 + 90 + 10);
    EXPECT_FALSE(driver().find(QMSharePageIds::closeButton));
    EXPECT_TRUE(driver().find(QMSharePageIds::bottomBar, grouped->view())->isHidden());
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    driver().advance(0.6);
    auto groupedBanner = driver().find(QMTopAdvertViewIds::banner);
    ASSERT_TRUE(groupedBanner);
    EXPECT_EQ(groupedBanner->advertType(), std::optional<long>(10003));
    expectReleasedAfterPop(grouped);
}

// On a 320-point screen every channel's title shows whole, "分享到小组" at the right edge of the
// grid included: no view that clips its content cuts a title's characters.
TEST_F(SharePageTest, EveryChannelTitleShowsWholeOnANarrowScreen) {
    setScreenWidth(320);
    auto page = openPage(true, [](QMShareViewController& p) { p.isHaveGroup = true; });
    page->view()->layoutIfNeeded();
    int titles = 0;
    for (const char* title : {"新浪微博", "微信", "朋友圈", "QQ", "QQ空间", "分享到小组"}) {
        SCOPED_TRACE(title);
        auto label = std::dynamic_pointer_cast<UILabel>(driver().findText(title));
        ASSERT_TRUE(label);
        ++titles;
        EXPECT_FALSE(label->textIsCut());
        const CGRect text = label->convertRect(label->drawnTextRect(), nullptr);
        EXPECT_TRUE(CGRectContainsRect(UIScreen::mainScreen()->bounds(), text));
        for (auto view = label->superview(); view; view = view->superview())
            if (view->clipsToBounds()){ 
                EXPECT_TRUE(CGRectContainsRect(view->convertRect(view->bounds(), nullptr), text)) << UIDriver::textOf(*label); }
    }
    EXPECT_EQ(titles, 6);
    screenshot("share_page_320");
    expectReleasedAfterPop(page);
}

TEST_F(SharePageTest, EachChoiceStartsFromTheCreatorsTextsAndSharesTheWorksTexts) {
    auto page = openPage(true);
    choose("微信");
    EXPECT_NE(lastShareEvent().find("wechat"), std::string::npos);
    driver().advance(0.1);
    Json wechat = lastRequest(App::WeChat);
    EXPECT_EQ(wechat["title"], "我的配音作品《Frozen》");
    EXPECT_EQ(wechat["description"], "通过「英语Tovimo」录制");
    EXPECT_EQ(wechat["scene"], 0);
    driver().advance(1);
    EXPECT_TRUE(driver().findText("分享成功"));
    driver().advance(3);
    // Moments after WeChat: the creator's title again, with the work-count description (which
    // moments show as the title).
    choose("朋友圈");
    driver().advance(0.1);
    Json moments = lastRequest(App::WeChat);
    EXPECT_EQ(moments["title"], "我分享了我的第12个配音作品《Frozen》,快来看看吧");
    EXPECT_EQ(page->shareContent->desc, "我分享了我的第12个配音作品《Frozen》,快来看看吧");
    EXPECT_NE(lastShareEvent().find("friendgroup"), std::string::npos);
    driver().advance(3);
    VendorAppTestHandle::uninstall(App::QQ);
    choose("QQ空间");
    EXPECT_TRUE(driver().findText("您的手机不支持分享到该APP"));
    expectReleasedAfterPop(page);
}

TEST_F(SharePageTest, WithoutTheWorkTheCreatorsTextsAreShared) {
    auto page = openPage(false);
    choose("微信");
    driver().advance(0.1);
    Json wechat = lastRequest(App::WeChat);
    EXPECT_EQ(wechat["title"], "原标题");
    EXPECT_EQ(wechat["description"], "原描述");
    // Nothing to open without the published work.
    ASSERT_TRUE(driver().tap(driver().find(QMSharePageIds::lookMyVideoButton, page->view())));
    EXPECT_EQ(navigation()->viewControllers().size(), 2u);
    expectReleasedAfterPop(page);
}

TEST_F(SharePageTest, AGroupChoiceSendsTheWorkIntoTheGroupAndTheBottomBarOpensTheWork) {
    logIn("1001");
    // Online in the IM service, so the sent message is kept.
    RCIMServer::shared().registerUser("rong-1001", "1001");
    QMLoginUser::setRongToken(Json("rong-1001"));
    QMIMManager::shareManager()->login();
    ASSERT_TRUE(runUntil([] { return RCIMServer::shared().isOnline("1001"); }));
    // The viewer's one group, as the picker lists it.
    api().onEnvelope(QMGroupEndpoints::myGroups, 1, "ok",
                     Json{{"lists", Json::array({{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic.example.com/g.png"}}})},
                          {"new_time", "0"}});
    auto page = openPage(true, [](QMShareViewController& p) { p.isHaveGroup = true; });
    choose("分享到小组");
    driver().advance(1);
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    EXPECT_NE(lastShareEvent().find("Sharetogruop"), std::string::npos);
    ASSERT_TRUE(runUntil([&] { return driver().findText("配音小组") != nullptr; }));
    ASSERT_TRUE(driver().tapText("配音小组"));
    driver().advance(0.5);
    // Reported at once, whatever the IM service answers later.
    EXPECT_TRUE(driver().findText("分享成功"));
    auto sent = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, "g1", 10);
    ASSERT_EQ(sent.size(), 1u);
    auto message = QMIMMessageModel::initWithRCMessage(*sent[0]);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->type, 3);
    EXPECT_EQ(message->dataId, "8589934599");   // the whole id, never cut to 32 bits
    EXPECT_EQ(message->dataUrl, "https://pic.example.com/frozen.png");
    EXPECT_EQ(message->receiveUserName, "配音小组");
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().find(QMSharePageIds::lookMyVideoButton, page->view())));
    driver().advance(1);
    auto work = top<QMDubbingCommentViewController>();
    ASSERT_TRUE(work);
    EXPECT_EQ(work->dubbingID(), 8589934599L);
    EXPECT_TRUE(work->isBackToHome);
    EXPECT_NE(lastShareEvent().find("checkworks"), std::string::npos);
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    expectReleasedAfterPop(page);
}

}  // namespace

namespace {

// The share page makes the stack's one navigation bar transparent: every screen shown after it
// (one it opens, or the one under it once it is closed) has the bar back with its background
// and hairline, and the page is transparent again when it shows once more.
TEST_F(SharePageTest, TheScreensAfterTheSharePageHaveTheBarBackWithItsBackgroundAndHairline) {
    auto bar = navigation()->navigationBar();
    ASSERT_TRUE(bar->drawsBackground());
    const auto hairline = bar->shadowImage;
    const auto overlay = bar->backgroundOverlayColor;
    auto page = openPage(true, [](QMShareViewController& p) { p.isHaveGroup = true; });
    EXPECT_FALSE(bar->drawsBackground());
    choose("分享到小组");
    driver().advance(1);
    ASSERT_TRUE(top<QMMyGroupsSelectViewController>());
    EXPECT_TRUE(bar->drawsBackground());
    EXPECT_EQ(bar->shadowImage, hairline);
    EXPECT_EQ(bar->backgroundOverlayColor, overlay);
    EXPECT_FALSE(bar->clipsToBounds());
    navigation()->popViewControllerAnimated(false);
    driver().advance(1);
    EXPECT_FALSE(bar->drawsBackground());
    expectReleasedAfterPop(page);
    EXPECT_TRUE(bar->drawsBackground());
    EXPECT_EQ(bar->shadowImage, hairline);
}

}  // namespace
