// The review screen of a composed dubbing: the share targets and their remembered choice, the
// score panel and its looks, the check box reaching the post, keeping the work on the device,
// and where the screen goes 2.0 s after a successful post (group chat, contest page, web page,
// share, group picker, home) with the clock-in text once a day per user; failures leave the
// screen as it was.
#include "src/media/player/QMVideoPlayerView.h"
#include "src/publish/QMReviewAndShareController.h"

#include "src/activities/QMDubMatchInfoViewController.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/ads/QMAdsScreens.h"
#include "src/groups/QMGroupsScreens.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/discovery/QMMyGroupsSelectViewController.h"
#include "src/groups/members/QMGroupChatMainViewController.h"
#include "src/im/QMImScreens.h"
#include "src/model/QMIMMessageModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/publish/QMReviewShareScoreView.h"
#include "src/publish/QMShareCollectionViewCell.h"
#include "src/works/api/QMShowUploadModel.h"
#include "src/publish/api/QMUnpublishDubbingUploadManager.h"
#include "src/studio/api/QMDubbingModel.h"
#include "src/studio/api/QMMyDubbingDatabaseManager.h"
#include "src/studio/api/QMMyUnpublishedBaseModel.h"
#include "src/studio/QMStudioScreens.h"
#include "src/studio/drafts/QMMyDubbingMainViewController.h"
#include "src/works/api/QMWorksEndpoints.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/TimeZone.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "tests/src/publish/ComposedDubbing.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/media/MediaFixtures.h"
#include "tests/support/app/HeardRoutes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using App = VendorAppTestHandle::App;
constexpr const char* kCourse = "77";
constexpr const char* kVideo = "mergeVideo1493800000u123.mp4";
constexpr const char* kAac = "mergeVideo1493800000u123.aac";
constexpr long long kWorkId = 9007199254740993LL;   // beyond 32 bits (and beyond a double's integers)

class ReviewShareAppDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

class ReviewAndShareTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        registerStudioRoutes();   // a work kept on the device opens the user's dubbings
        if (HasFatalFailure()) return;
        registerGroupsRoutes();
        registerImRoutes();   // a group's main page holds its chat
        registerAdsRoutes();
        copyAppImages();
        UIImage::clearNamedCache();
        logIn("123");
        QMLoginUser::setNickname("小明");
        QMLoginUser::setUploadToken("general-token");
        QMLoginUser::setUploadVideoToken("video-token");
        setSetting("fileStoreUploadHost", store.url());
        Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
        api().onEnvelope(QMWorksEndpoints::showAdd, 1, "ok", {{"show_id", kWorkId}, {"share_url", "https://w/s/1"}, {"shows", 12}});

        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        MobClick::startWithAppkey("review-share-test", 0, "test");
        appDelegate = std::make_shared<ReviewShareAppDelegate>();
        UIApplication::sharedApplication().setDelegate(appDelegate);
        for (App a : {App::WeChat, App::QQ, App::Weibo}) VendorAppTestHandle::install(a);
        QMCommonShare::sharedInstance()->setAppkey("wx0123456789abcdef", 1);
        QMCommonShare::sharedInstance()->setAppkey("1234567890", 2);
        QMCommonShare::sharedInstance()->setAppkey("1105000000", 3);

        shell = HeardAppRoutes::install<PoppingShell>(this);
        uploaded = NSNotificationCenter::defaultCenter().addObserver("QMUserDubbingDidUploadSuccessNotification",
                                                                      [this](const NSNotification&) { ++uploadNotices; });
        compose();
    }
    void TearDown() override {
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        QMCommonShare::resetForTests();
        QMUnpublishDubbingUploadManager::resetForTests();
        ScreenTest::TearDown();
    }

    static std::string folder() { return Sandbox::documentsPath() + "/recordedAudio/" + kCourse; }
    static std::string resources() { return Sandbox::documentsPath() + "/courseSourceDir"; }

    // What composing leaves: the work with its AAC, takes and mixes, the downloaded resources,
    // the composed row and a draft row of the course.
    void compose() {
        fs::create_directories(folder());
        fs::create_directories(resources());
        media_fixtures::VideoParams video;
        video.width = 320;
        video.height = 180;
        media_fixtures::writeVideo(folder() + "/" + kVideo, video);
        std::ofstream(folder() + "/" + kAac) << std::string(2048, 'a');
        for (const char* name : {"1.caf", "temp1.caf", "Mix.caf", "notes.txt"}) std::ofstream(folder() + "/" + name) << name;
        for (const char* ext : {".mp3", ".caf", ".mp4"}) std::ofstream(resources() + "/" + kCourse + ext) << ext;
        const auto composed = ComposedDubbing::save(kCourse, folder(), kVideo, kAac);
        composedRow = composed.row;
        published = composed.record;
        dubbing = composed.dubbing;
    }


    std::shared_ptr<QMReviewAndShareController> open(const std::function<void(QMReviewAndShareController&)>& options = {}) {
        QMDubbingSession session;
        session.courseId = dubbing->couserDubbingId;
        session.dubbingModel = dubbing;
        session.draft = published;
        auto screen = std::make_shared<QMReviewAndShareController>(session);
        screen->needShowScore = true;
        if (options) options(*screen);
        pushScreen(screen);
        driver().advance(0.1);
        return screen;
    }

    // The shared player where the screen shows it.
    std::shared_ptr<QMVideoPlayerView> player(const std::shared_ptr<QMReviewAndShareController>& screen, CallSite where = CallSite::here()) {
        return driver().find(QMVideoPlayerViewIds::player, screen, where);
    }

    // Taps the publish button and waits for the post's answer (or the attempt's end).
    void publish(const std::shared_ptr<QMReviewAndShareController>& screen) {
        ASSERT_TRUE(driver().tap(driver().find(QMReviewIds::publishButton, screen)));
        ASSERT_TRUE(runUntil([&] { return screen->upLoaded() || !screen->upLoading(); }, 30));
        runUntilIdle();
    }

    // The grid cell of a target, by its title.
    std::shared_ptr<QMShareCollectionViewCell> cell(const std::string& title) {
        for (auto& c : driver().findAllOf<QMShareCollectionViewCell>())
            if (driver().find(QMShareCellIds::title, c)->text() == title) return c;
        return nullptr;
    }
    void choose(const std::string& title) {
        auto target = cell(title);
        ASSERT_TRUE(target) << title;
        ASSERT_TRUE(driver().tap(target));
        driver().advance(0.1);
    }
    // The icon names the grid shows, in grid order.
    static constexpr const char* kTitles[] = {"朋友圈", "微信", "新浪微博", "QQ", "QQ空间", "小组"};
    std::vector<std::string> icons() {
        std::vector<std::string> out;
        for (const char* title : kTitles) {
            auto c = cell(title);
            auto icon = c ? driver().find(QMShareCellIds::icon, c) : nullptr;
            out.push_back(icon && icon->image() ? icon->image()->name() : "?");
        }
        return out;
    }
    // The title of the target the grid shows chosen (its icon in colour), none when every icon is grey.
    std::optional<std::string> chosen() {
        const auto shown = icons();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (!shown[i].ends_with("_gray")) return std::string(kTitles[i]);
        return std::nullopt;
    }
    std::string hint(const std::shared_ptr<QMReviewAndShareController>& screen) {
        for (auto& hud : ProgressHUD::allHUDsForView(screen->view()))
            if (hud->isShowing() && hud->mode() == ProgressHUDMode::Text) return hud->detailsLabelText();
        return {};
    }
    std::string alertText() const {
        auto alerts = UIAlertView::visibleAlertViews();
        return alerts.empty() ? std::string() : alerts.back()->title + "|" + alerts.back()->message;
    }
    static long storedTarget() { return NSUserDefaults::standardUserDefaults()->integerForKey("shareSelectType"); }
    Json lastRequest(App app) {
        auto sent = VendorAppTestHandle::requests(app);
        return sent.empty() ? Json() : Json::parse(sent.back().payload);
    }
    std::vector<std::string> shareEvents() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == "coursedetail_previewcompose_share") out.push_back(Json::parse(e.detail).value("S", ""));
        return out;
    }

    // The IM client connected as the logged-in user, so work messages can be read back.
    void connectIM() {
        RCIMServer::shared().registerUser("im-123", "123");
        auto connected = std::make_shared<std::atomic<bool>>(false);
        auto client = RCIMClient::sharedRCIMClient();
        client->initWithAppKey("test-im-app-key");
        client->connectWithToken("im-123", [connected](const std::string&) { *connected = true; }, nullptr, nullptr);
        ASSERT_TRUE(runUntil([&] { return connected->load(); }));
    }
    std::vector<QMIMMessageModel> sentToGroup(const std::string& groupId) {
        std::vector<QMIMMessageModel> out;
        auto stored = RCIMClient::sharedRCIMClient()->getLatestMessages(ConversationType_GROUP, groupId, 50);
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) out.push_back(*QMIMMessageModel::initWithRCMessage(**it));
        return out;
    }

    QNFakeStore store;
    std::shared_ptr<ReviewShareAppDelegate> appDelegate;
    std::shared_ptr<QMMyUnpublishedBaseModel> published;
    std::shared_ptr<QMDubbingModel> dubbing;   // of the latest composition
    std::string composedRow;
    // Home pops the stack to its root, as the app's tab bar does.
    class PoppingShell final : public HeardAppRoutes {
    public:
        explicit PoppingShell(const ReviewAndShareTest* test) : test_(test) {}
        void backToHomeToIndex(long pageIndex) override {
            HeardAppRoutes::backToHomeToIndex(pageIndex);
            if (auto stack = test_->navigation()) stack->popToRootViewControllerAnimated(false);
        }

    private:
        const ReviewAndShareTest* test_;
    };
    std::shared_ptr<PoppingShell> shell;
    int uploadNotices = 0;
    NSNotificationToken uploaded;
};

}  // namespace

TEST_F(ReviewAndShareTest, TheTargetChoiceIsAToggleThatIsRememberedOnlyWhenShared) {
    const std::vector<std::string> momentsChosen = {"share_icon_pengyouqun", "share_icon_weixin_gray", "share_icon_weico_gray",
                                                    "share_icon_QQ_gray",    "share_icon_QQspace_gray", "share_icon_group_gray"};
    struct Case {
        const char* name;
        std::optional<long> stored;
        const char* selected;
    };
    const Case cases[] = {{"nothing stored", std::nullopt, "朋友圈"}, {"none stored", -1, "朋友圈"}, {"QQ stored", 3, "QQ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) NSUserDefaults::standardUserDefaults()->setInteger(*c.stored, "shareSelectType");
        auto screen = open();
        EXPECT_EQ(chosen(), std::optional<std::string>(c.selected));
        if (std::string(c.selected) == "朋友圈") EXPECT_EQ(icons(), momentsChosen);
        else EXPECT_EQ(icons()[3], "share_icon_QQ");
        expectReleasedAfterPop(screen);
    }

    NSUserDefaults::standardUserDefaults()->setInteger(-1, "shareSelectType");
    auto screen = open();
    choose("微信");
    EXPECT_EQ(chosen(), std::optional<std::string>("微信"));
    EXPECT_EQ(icons()[0], "share_icon_pengyouqun_gray");
    EXPECT_EQ(icons()[1], "share_icon_weixin");
    screenshot("review_share_wechat_chosen");
    choose("微信");
    EXPECT_FALSE(chosen());
    for (const auto& icon : icons()) EXPECT_TRUE(icon.ends_with("_gray")) << icon;
    choose("QQ空间");
    EXPECT_EQ(chosen(), std::optional<std::string>("QQ空间"));
    // Nothing is stored before the work is shared.
    EXPECT_EQ(storedTarget(), -1);
    expectReleasedAfterPop(screen);
}

TEST_F(ReviewAndShareTest, TheScorePanelShowsForAScoredCourseAndTheGridHidesForTasksAndContests) {
    auto scored = open();
    // The composed file plays on the shared player, with the user's end card.
    ASSERT_TRUE(runUntil([&] { return player(scored)->statusModel->status == 1; }));
    EXPECT_EQ(player(scored)->localSourcePath, folder() + "/" + kVideo);
    EXPECT_EQ(player(scored)->superController(), scored);
    EXPECT_TRUE(player(scored)->waterMarkView);
    driver().advance(0.3);
    EXPECT_FALSE(driver().find(QMReviewIds::scorePanel, scored)->isHidden());
    EXPECT_TRUE(driver().isVisible(driver().find(QMReviewScoreIds::total, driver().find(QMReviewIds::scorePanel, scored))));
    EXPECT_EQ(driver().find(QMReviewScoreIds::total, driver().find(QMReviewIds::scorePanel, scored))->text(), "85");
    EXPECT_EQ(driver().find(QMReviewScoreIds::accuracy, driver().find(QMReviewIds::scorePanel, scored))->text(), "90");
    EXPECT_EQ(driver().find(QMReviewScoreIds::integrity, driver().find(QMReviewIds::scorePanel, scored))->text(), "70");
    EXPECT_EQ(driver().find(QMReviewScoreIds::fluency, driver().find(QMReviewIds::scorePanel, scored))->text(), "80");
    // The panel lies over the header picture, 50 points taller, across the screen.
    EXPECT_EQ(driver().find(QMReviewIds::scorePanel, scored)->frame().origin.y, driver().find(QMReviewIds::header, scored)->frame().origin.y);
    EXPECT_EQ(driver().find(QMReviewIds::scorePanel, scored)->frame().size, (CGSize{375, driver().find(QMReviewIds::header, scored)->frame().size.height + 50}));
    EXPECT_TRUE(driver().find(QMReviewScoreIds::totalRing, driver().find(QMReviewIds::scorePanel, scored))->layer().animationForKey("rotationAnimation"));
    auto bar = driver().find(QMReviewScoreIds::accuracyBar, driver().find(QMReviewIds::scorePanel, scored));
    ASSERT_TRUE(bar);
    auto fill = driver().find(QMReviewScoreIds::barFill, bar);
    ASSERT_EQ(fill->layer().sublayers().size(), 1u);
    EXPECT_GT(bar->frame().size.width, 50);
    EXPECT_NEAR(fill->layer().sublayers().front()->frame().size.width, 0.9 * bar->frame().size.width, 0.01);
    EXPECT_TRUE(driver().findText("发布并分享"));
    EXPECT_TRUE(driver().findText("存本地"));
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(navigation()->navigationBar()->backgroundColor(), std::optional<UIColor>(UIColor::clearColor()));
    screenshot("review_share_scored");
    // Each share name shows whole above the button bar: on this phone before any scrolling,
    // and after scrolling to the end.
    auto expectNamesAboveBar = [this](const std::shared_ptr<QMReviewAndShareController>& screen) {
        auto bar = driver().find(QMReviewIds::bottomBar, screen);
        ASSERT_TRUE(bar);
        const CGRect barFrame = bar->convertRect(bar->bounds(), nullptr);
        for (const char* name : {"朋友圈", "微信", "新浪微博", "QQ", "QQ空间", "小组"}) {
            SCOPED_TRACE(name);
            auto label = driver().findText(name);
            ASSERT_TRUE(label);
            const CGRect shown = label->convertRect(label->bounds(), nullptr);
            EXPECT_LE(CGRectGetMaxY(shown), barFrame.origin.y);
        }
    };
    expectNamesAboveBar(scored);
    driver().dragToBottom(driver().find(QMReviewIds::scroll, scored));
    expectNamesAboveBar(scored);
    screenshot("review_share_scored_scrolled");
    expectReleasedAfterPop(scored);

    auto plain = open([](QMReviewAndShareController& s) { s.needShowScore = false; });
    EXPECT_TRUE(driver().find(QMReviewIds::scorePanel, plain)->isHidden());
    // Without the panel the share section starts 200 points below the video (the header picture
    // 15 below it), its row of names under a 22-point title and 8 points of air.
    const CGFloat videoBottom = driver().find(QMReviewIds::header, plain)->frame().origin.y - 15;
    EXPECT_NEAR(driver().find(QMReviewIds::shareLabel, plain)->frame().origin.y, videoBottom + 200 + 22 + 8, 1e-6);
    EXPECT_TRUE(driver().isVisible(driver().find(QMReviewIds::comment, plain)));
    EXPECT_EQ(driver().find(QMReviewIds::comment, plain)->text(), "恭喜配音完成");
    expectNamesAboveBar(plain);
    screenshot("review_share_unscored");
    expectReleasedAfterPop(plain);

    // On the narrow phone the grid still takes three 70-point targets a row.
    setScreenWidth(320);
    auto narrow = open();
    driver().advance(0.3);
    EXPECT_EQ(driver().find(QMReviewIds::shareGrid, narrow)->frame().size.width, 280);
    EXPECT_EQ(cell("QQ")->frame().origin.y, cell("朋友圈")->frame().origin.y + 80);
    EXPECT_EQ(cell("朋友圈")->frame().size, (CGSize{70, 70}));
    screenshot("review_share_scored_320");
    expectReleasedAfterPop(narrow);
    setScreenWidth(375);

    struct Case {
        const char* name;
        std::function<void(QMReviewAndShareController&)> options;
        std::string button;
        bool gridShown;
    };
    const Case cases[] = {
        {"group task", [](QMReviewAndShareController& s) { s.session.group = std::make_shared<QMGroupModel>(); }, "发布并完成任务", false},
        {"contest", [](QMReviewAndShareController& s) { s.session.contestId = "31"; }, "发布并提交作品", false},
        {"empty contest id", [](QMReviewAndShareController& s) { s.session.contestId = ""; }, "发布并分享", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(c.options);
        EXPECT_TRUE(driver().findText(c.button));
        for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{driver().find(QMReviewIds::shareGrid, screen), driver().find(QMReviewIds::upperLine, screen),
                                                                            driver().find(QMReviewIds::lowerLine, screen), driver().find(QMReviewIds::shareTitleImage, screen),
                                                                            driver().find(QMReviewIds::shareLabel, screen)})
            EXPECT_EQ(v->isHidden(), !c.gridShown);
        expectReleasedAfterPop(screen);
    }
}

TEST_F(ReviewAndShareTest, TheScorePanelLooksByTheTotal) {
    struct Case {
        std::int64_t total, accuracy, integrity, fluency;
        const char* badge;
        long colour;   // of the total figure; 0 when hidden
        std::vector<std::string> figures;
        std::vector<bool> rowsShown;
    };
    const Case cases[] = {
        {59, 40, 70, 0, "share_img_strive", 0, {"--", "--", "--"}, {true, true, true}},
        {60, 0, -1, 75, "share_img_fraction_bg", 0xFFAC0B, {"0", "-1", "75"}, {true, false, true}},
        {79, 79, 79, 79, "share_img_fraction_bg", 0xFFAC0B, {"79", "79", "79"}, {true, true, true}},
        {80, 80, 85, 75, "share_img_fraction_bg", 0x3FA6FD, {"80", "85", "75"}, {true, true, true}},
        {89, 89, 89, 89, "share_img_fraction_bg", 0x3FA6FD, {"89", "89", "89"}, {true, true, true}},
        {90, 120, 92, 95, "share_img_fraction_bg", 0x3FD47B, {"120", "92", "95"}, {true, true, true}},
        {100, 100, 100, 100, "share_img_fraction_bg", 0x3FD47B, {"100", "100", "100"}, {true, true, true}},
    };
    auto host = push<QMCommonViewController>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        auto panel = std::make_shared<QMReviewShareScoreView>(CGRect{0, 80, 375, 170});
        host->view()->addSubview(panel);
        panel->setTotalScore(c.total, c.accuracy, c.integrity, c.fluency);
        panel->judgeRotateImageView();
        auto ring = driver().find(QMReviewScoreIds::totalRing, panel);
        auto total = driver().find(QMReviewScoreIds::total, panel);
        auto totalTitle = driver().find(QMReviewScoreIds::totalTitle, panel);
        ASSERT_TRUE(ring && total && totalTitle);
        EXPECT_EQ(ring->image()->name(), c.badge);
        EXPECT_EQ(total->isHidden(), c.colour == 0);
        EXPECT_EQ(totalTitle->isHidden(), c.colour == 0);
        EXPECT_EQ(panel->needRotate, c.colour != 0);
        EXPECT_EQ(ring->layer().animationForKey("rotationAnimation") != nullptr, c.colour != 0);
        if (c.colour) {
            EXPECT_EQ(total->text(), std::to_string(c.total));
            EXPECT_EQ(total->textColor(), UIColor_Hex::colorWithHex(int(c.colour)));
            // Two figures keep the full 80 points; a full 100 shrinks to fit the badge, never cut.
            panel->layoutIfNeeded();
            const CGFloat size = total->effectiveFontSize();
            if (c.total < 100) EXPECT_EQ(size, 80);
            else EXPECT_LT(size, 80);
            EXPECT_LE(total->sizeThatFits({0, 0}).width * size / 80, total->frame().size.width);
            // ... and inside its ring, never over it.
            const CGRect ringFrame = ring->frame();
            const CGRect figure = total->frame();
            EXPECT_GT(figure.origin.x, ringFrame.origin.x);
            EXPECT_LT(CGRectGetMaxX(figure), CGRectGetMaxX(ringFrame));
        }
        const std::shared_ptr<UILabel> figures[] = {driver().find(QMReviewScoreIds::accuracy, panel), driver().find(QMReviewScoreIds::integrity, panel), driver().find(QMReviewScoreIds::fluency, panel)};
        const std::shared_ptr<UILabel> titles[] = {driver().find(QMReviewScoreIds::accuracyTitle, panel), driver().find(QMReviewScoreIds::integrityTitle, panel), driver().find(QMReviewScoreIds::fluencyTitle, panel)};
        const std::shared_ptr<QMReviewShareScoreProgressView> bars[] = {driver().find(QMReviewScoreIds::accuracyBar, panel), driver().find(QMReviewScoreIds::integrityBar, panel),
                                                                       driver().find(QMReviewScoreIds::fluencyBar, panel)};
        const std::int64_t scores[] = {c.accuracy, c.integrity, c.fluency};
        for (int i = 0; i < 3; ++i) {
            if (c.rowsShown[std::size_t(i)]) { EXPECT_EQ(figures[i]->text(), c.figures[std::size_t(i)]); }
            EXPECT_EQ(!figures[i]->isHidden(), c.rowsShown[std::size_t(i)]);
            EXPECT_EQ(!titles[i]->isHidden(), c.rowsShown[std::size_t(i)]);
            EXPECT_EQ(!bars[i]->isHidden(), c.rowsShown[std::size_t(i)]);
            // Bars show the sub-scores in every case, clamped to the bar.
            EXPECT_DOUBLE_EQ(bars[i]->progress(), std::clamp(double(float(scores[i]) / 100.0f), 0.0, 1.0));
            auto fill = driver().find(QMReviewScoreIds::barFill, bars[i]);
            ASSERT_TRUE(fill);
            ASSERT_FALSE(fill->layer().sublayers().empty());
            EXPECT_NEAR(fill->layer().sublayers().front()->frame().size.width,
                        bars[i]->progress() * bars[i]->frame().size.width, 0.01);
        }
        if (c.total == 59 || c.total == 60 || c.total == 80 || c.total == 90 || c.total == 100) screenshot("review_score_panel_" + std::to_string(c.total));
        panel->removeFromSuperview();
    }
}

TEST_F(ReviewAndShareTest, TheCheckBoxStateGoesWithTheFiveNumberScore) {
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick);
        compose();
        auto screen = open();
        auto box = driver().find(QMReviewScoreIds::showScoreBox, driver().find(QMReviewIds::scorePanel, screen));
        EXPECT_FALSE(box->isSelected());
        if (tick) {
            ASSERT_TRUE(driver().tap(box));
            EXPECT_TRUE(box->isSelected());
            ASSERT_TRUE(driver().tap(box));
            EXPECT_FALSE(box->isSelected());
            ASSERT_TRUE(driver().tap(box));
        }
        EXPECT_EQ(box->isSelected(), tick);
        publish(screen);
        ASSERT_TRUE(screen->upLoaded());
        EXPECT_EQ(api().last(QMWorksEndpoints::showAdd).param("score"), tick ? "85,90,80,70,1" : "85,90,80,70,0");
        driver().advance(2.5);
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(ReviewAndShareTest, KeepingTheWorkOnTheDeviceLeavesItsVideoAndRowAndOpensTheUnpublishedPage) {
    auto screen = open();
    ASSERT_TRUE(driver().tapText("存本地"));
    driver().advance(1);
    auto dubbings = top<QMMyDubbingMainViewController>();
    ASSERT_TRUE(dubbings);
    EXPECT_EQ(dubbings->fromPage, std::optional<std::string>("reviewShare"));
    EXPECT_EQ(dubbings->defaultPageIndex, 1);
    EXPECT_TRUE(dubbings->isBackHome);
    EXPECT_EQ(dubbings->courseId, kCourse);
    std::vector<std::string> left;
    for (auto& entry : fs::directory_iterator(folder())) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{kAac, kVideo}));
    for (const char* ext : {".mp3", ".caf", ".mp4"}) EXPECT_FALSE(fs::exists(resources() + "/" + kCourse + ext)) << ext;
    EXPECT_TRUE(QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(composedRow));
    EXPECT_TRUE(QMMyDubbingDatabaseManager::searchMyDraftModelWithCourseId(kCourse).value_or(std::vector<QMMyDubbingDatabaseManager::Row>{}).empty());
    EXPECT_EQ(api().count(QMWorksEndpoints::showAdd), 0u);
}

TEST_F(ReviewAndShareTest, TwoSecondsAfterThePostTheScreenSharesToTheChosenTargetAndGoesHome) {
    struct Case {
        const char* name;
        std::optional<std::string> choose;   // a tap on the grid before publishing
        long stored;
        std::optional<App> app;
        std::string event;
    };
    const Case cases[] = {
        {"WeChat", "微信", 2, App::WeChat, "wechat"},
        {"moments, the stored default", std::nullopt, 0, App::WeChat, "friendgroup"},
        {"Weibo", "新浪微博", 1, App::Weibo, "weibo"},
        {"nothing: moments tapped off", "朋友圈", -1, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compose();
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("shareSelectType");
        shell->homePages.clear();
        const std::size_t eventsBefore = shareEvents().size();
        const std::size_t wechat = VendorAppTestHandle::requests(App::WeChat).size();
        const std::size_t weibo = VendorAppTestHandle::requests(App::Weibo).size();
        auto screen = open();
        if (c.choose) choose(*c.choose);
        publish(screen);
        ASSERT_TRUE(screen->upLoaded());
        driver().advance(1.9);
        EXPECT_TRUE(shell->homePages.empty());
        EXPECT_EQ(VendorAppTestHandle::requests(App::WeChat).size(), wechat);
        driver().advance(0.2);
        EXPECT_EQ(shell->homePages, std::vector<long>{2});
        EXPECT_EQ(storedTarget(), c.stored);
        EXPECT_EQ(VendorAppTestHandle::requests(App::WeChat).size(), wechat + (c.app == App::WeChat ? 1 : 0));
        EXPECT_EQ(VendorAppTestHandle::requests(App::Weibo).size(), weibo + (c.app == App::Weibo ? 1 : 0));
        std::vector<std::string> events = {"backhome"};
        if (!c.event.empty()) events.insert(events.begin(), c.event);
        const auto allEvents = shareEvents();
        EXPECT_EQ(std::vector<std::string>(allEvents.begin() + long(eventsBefore), allEvents.end()), events);
        if (c.app == App::WeChat) {
            // The work's page goes out with the address the post named.
            const Json sent = lastRequest(App::WeChat);
            EXPECT_EQ(sent["webpageUrl"], "https://w/s/1");
            if (c.stored == 2) {
                EXPECT_EQ(sent["title"], "我的配音作品《Frozen》");
                EXPECT_EQ(sent["description"], "通过「英语Tovimo」录制");
            } else {
                EXPECT_EQ(sent["description"], "我分享了我的第12个配音作品《Frozen》,快来看看吧");
            }
        }
        // The channel's answer comes back after the screen has gone home: the window shows it.
        if (c.app) {
            driver().advance(1);
            EXPECT_EQ(shell->windowHUDs.empty() ? "" : shell->windowHUDs.back(), "分享成功");
        }
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(0.5);
        shell->windowHUDs.clear();
    }
}

TEST_F(ReviewAndShareTest, TheGroupTargetOpensThePickerAndSendsTheWholeWorkIdIntoTheChosenGroup) {
    connectIM();
    RCIMServer::shared().setGroupMembers("g1", {"123", "2002"});
    // The viewer's one group, as the picker lists it.
    api().onEnvelope(QMGroupEndpoints::myGroups, 1, "ok",
                     Json{{"lists", Json::array({{{"id", "g1"}, {"name", "配音小组"}, {"image", "https://pic/g.png"}}})}, {"new_time", "0"}});
    auto screen = open();
    choose("小组");
    publish(screen);
    driver().advance(2.1);
    auto picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->isFromDubbing);
    EXPECT_TRUE(shell->homePages.empty());
    EXPECT_EQ(storedTarget(), 5);
    EXPECT_EQ(shareEvents(), std::vector<std::string>{"Sharetogruop"});

    ASSERT_TRUE(runUntil([&] { return driver().findText("配音小组") != nullptr; }));
    ASSERT_TRUE(driver().tapText("配音小组"));
    driver().advance(0.5);
    EXPECT_EQ(shell->windowHUDs, std::vector<std::string>{"分享成功"});
    EXPECT_EQ(shell->homePages, std::vector<long>{2});
    ASSERT_TRUE(runUntil([&] { return sentToGroup("g1").size() == 1; }));
    const auto sent = sentToGroup("g1").front();
    EXPECT_EQ(sent.type, 3);
    EXPECT_EQ(sent.dataId, "9007199254740993");
    EXPECT_EQ(sent.receiveUserName, "配音小组");
    EXPECT_EQ(sent.dataName, "我分享了小明的配音作品《Frozen》,快来看看吧");
    EXPECT_EQ(sent.content, "小明的配音作品《Frozen》");

    // Leaving the picker without a group goes home too, and sends nothing.
    compose();
    shell->homePages.clear();
    auto again = open();
    EXPECT_EQ(chosen(), std::optional<std::string>("小组"));   // remembered from the share before
    publish(again);
    driver().advance(2.1);
    picker = top<QMMyGroupsSelectViewController>();
    ASSERT_TRUE(picker);
    picker->doBack();
    driver().advance(0.5);
    EXPECT_EQ(shell->homePages, std::vector<long>{2});
    EXPECT_EQ(sentToGroup("g1").size(), 1u);
}

TEST_F(ReviewAndShareTest, AGroupTaskGoesBackIntoItsGroupChatWithTheWork) {
    connectIM();
    RCIMServer::shared().setGroupMembers("501", {"123", "2002"});
    api().onEnvelope("groupStudy_taskList", 1, "", Json{{"is_complete", 1}});
    auto chat = std::make_shared<QMGroupChatMainViewController>();
    chat->groupModel = QMModelAdapter::modelOfClass<QMHotGroupModel>(Json{{"id", "501"}, {"name", "晨读小组"}});
    chat->targetInfo = std::make_shared<QMIMTargetInfo>("501", "晨读小组", 3);
    pushScreen(chat);
    chat->switchViewController(2);
    push<QMCommonViewController>();   // the recording screen's place
    int finished = 0;
    auto token = NSNotificationCenter::defaultCenter().addObserver("finishedOneTask", [&](const NSNotification&) { ++finished; });
    auto screen = open([](QMReviewAndShareController& s) {
        s.session.group = std::make_shared<QMGroupModel>();
        s.session.group->groupId = "501";
        s.session.group->taskID = "88";
    });
    publish(screen);
    EXPECT_EQ(api().last(QMWorksEndpoints::showAdd).param("group_id"), "501");
    EXPECT_EQ(api().last(QMWorksEndpoints::showAdd).param("task_id"), "88");
    driver().advance(1.9);
    EXPECT_EQ(top(), screen);
    driver().advance(0.2);
    driver().advance(0.5);
    EXPECT_EQ(top(), chat);
    EXPECT_EQ(chat->pageViewController->currentIndex(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    ASSERT_TRUE(runUntil([&] { return sentToGroup("501").size() == 1; }));
    EXPECT_EQ(sentToGroup("501").front().dataId, "9007199254740993");
    EXPECT_TRUE(shell->homePages.empty());
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
}

TEST_F(ReviewAndShareTest, AContestEntryReturnsToItsContestPageAndALessonOpensItsWebPage) {
    auto contest = push<QMDubMatchInfoViewController>();
    push<QMCommonViewController>();
    auto entry = open([](QMReviewAndShareController& s) { s.session.contestId = "31"; });
    publish(entry);
    EXPECT_EQ(api().last(QMWorksEndpoints::showAdd).param("contest_id"), "31");
    driver().advance(2.6);
    EXPECT_EQ(top(), contest);
    EXPECT_TRUE(shell->homePages.empty());
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(0.5);

    // Without its contest page on the stack the screen stays.
    compose();
    auto lost = open([](QMReviewAndShareController& s) { s.session.contestId = "31"; });
    publish(lost);
    driver().advance(2.6);
    EXPECT_EQ(top(), lost);
    navigation()->popToRootViewControllerAnimated(false);
    driver().advance(0.5);

    compose();
    auto lesson = open([](QMReviewAndShareController& s) { s.session.dubbingModel->skipUrl = "https://m.example.com/lesson/5"; });
    publish(lesson);
    driver().advance(2.6);
    auto web = top<QMCommonWebViewController>();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->urlString, "https://m.example.com/lesson/5");
    EXPECT_TRUE(web->isVoxcast);
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
    EXPECT_TRUE(shell->homePages.empty());
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
}

TEST_F(ReviewAndShareTest, TheClockInTextComesOnceADayPerUserByChinasDate) {
    // 2 March in China is still 1 March in New York: the day is China's.
    ASSERT_TRUE(TimeZone::setDeviceZone("America/New_York"));
    NSUserDefaults::standardUserDefaults()->setObject(Json("2026-03-01"), "123_clock_in_finish_alert_key");
    struct Case {
        const char* user;
        std::string text;
    };
    const Case cases[] = {{"123", "恭喜你完成今天的打卡"}, {"123", "上传成功!"}, {"456", "恭喜你完成今天的打卡"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        compose();
        logIn(c.user);
        auto screen = open();
        const int notices = uploadNotices;
        publish(screen);
        EXPECT_EQ(hint(screen), c.text);
        EXPECT_EQ(uploadNotices, notices + 1);
        EXPECT_EQ(NSUserDefaults::standardUserDefaults()->stringForKey(std::string(c.user) + "_clock_in_finish_alert_key"),
                  std::optional<std::string>("2026-03-02"));
        driver().advance(2.5);
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(0.5);
    }
}

TEST_F(ReviewAndShareTest, AFailedPublishLeavesTheScreenAsItWasAndANewTapStartsAgain) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string alert;
    };
    const Case cases[] = {
        {"refused post", [&] { api().onEnvelope(QMWorksEndpoints::showAdd, 0, "作品已存在"); }, "错误|作品已存在"},
        {"store failure", [&] { store.setMode(QNFakeStore::Mode::ServerError); }, "提示|上传失败，请检查网络重试 Qiniu statusCode = 500"},
        {"changed file", [&] { std::ofstream(folder() + "/" + kVideo, std::ios::app) << "edited"; }, "错误|上传的文件不对"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        compose();
        c.arrange();
        auto screen = open();
        choose("微信");
        publish(screen);
        EXPECT_TRUE(alertText().starts_with(c.alert)) << alertText();
        EXPECT_FALSE(screen->upLoaded());
        EXPECT_FALSE(screen->upLoading());
        driver().advance(3);
        EXPECT_EQ(top(), screen);
        EXPECT_EQ(uploadNotices, 0);
        EXPECT_TRUE(shell->homePages.empty());
        EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
        EXPECT_EQ(storedTarget(), 0);
        EXPECT_TRUE(fs::exists(folder() + "/" + kVideo));
        EXPECT_TRUE(QMMyDubbingDatabaseManager::hasMyUnpublishedDubbingModelWithId(composedRow));
        for (auto& a : UIAlertView::visibleAlertViews()) a->dismissWithClickedButtonIndex(0, false);
        store.setMode(QNFakeStore::Mode::Accept);
        api().onEnvelope(QMWorksEndpoints::showAdd, 1, "ok", {{"show_id", kWorkId}, {"share_url", "https://w/s/1"}, {"shows", 12}});
        expectReleasedAfterPop(screen);
    }
    // After the failures a new tap publishes.
    compose();
    auto screen = open();
    publish(screen);
    EXPECT_TRUE(screen->upLoaded());
    EXPECT_EQ(uploadNotices, 1);
}

TEST_F(ReviewAndShareTest, TheEndCardNamesTheDubberAndTheShareThumbnailIsTheCoursePicture) {
    struct Case {
        const char* name;
        std::optional<std::string> nickname;
        std::string picture;
        std::string endCard, thumbnail;
    };
    const Case cases[] = {
        {"named user, no picture", "小明", "", "配音·小明", "appLogo"},
        {"no nickname, picture still loading", std::nullopt, "http://127.0.0.1:9/pic.png", "配音·学口语就上英语Tovimo", "default_avatar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMLoginUser::setNickname(c.nickname ? Json(*c.nickname) : Json(nullptr));
        NSUserDefaults::standardUserDefaults()->removeObjectForKey("shareSelectType");
        auto screen = open([&](QMReviewAndShareController& s) { s.session.dubbingModel->couserPic = c.picture; });
        auto card = player(screen)->waterMarkView;
        ASSERT_TRUE(card);
        std::vector<std::string> texts;
        for (const auto& v : card->subviews())
            if (auto label = std::dynamic_pointer_cast<UILabel>(v)) texts.push_back(label->text());
        EXPECT_EQ(texts, std::vector<std::string>{c.endCard});
        // Shared to WeChat once posted: the share carries the course picture as it stood when the
        // screen opened (the app's logo for a course without one, the placeholder while it loads).
        const std::size_t shared = VendorAppTestHandle::requests(App::WeChat).size();
        choose("微信");
        publish(screen);
        ASSERT_TRUE(screen->upLoaded());
        driver().advance(2.1);
        ASSERT_EQ(VendorAppTestHandle::requests(App::WeChat).size(), shared + 1);
        const Json sent = lastRequest(App::WeChat);
        const auto thumbnail = UIImagePNGRepresentation(UIImage::imageNamed(c.thumbnail));
        ASSERT_TRUE(thumbnail);
        EXPECT_EQ(sent["thumbSize"], thumbnail->size());
        EXPECT_EQ(sent["webpageUrl"], "https://w/s/1");
        navigation()->popToRootViewControllerAnimated(false);
        driver().advance(1);
        expectReleasedAfterPop(screen);
        compose();
    }
}
