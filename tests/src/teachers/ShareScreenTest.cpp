// The lesson screenshot share screen: the call's screenshots and its band picture in the
// carousel, the level card, one chosen picture, and the share step (upload, registration with
// the call, the share to the pressed channel).
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/filestore/QNFakeStore.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/store/QMDiskCacheManager.h"
#include "src/net/QMImageUploadUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMLineLayout.h"
#include "src/foundation/controls/QMPhotoCell.h"
#include "src/teachers/screenshots/QMTeacherShareController.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "tests/src/teachers/TeachersFixture.h"
#include "tests/support/Gate.h"

#include <cmath>
#include <filesystem>

namespace {

using App = VendorAppTestHandle::App;

// A picture of one colour, as the call screen saves a screenshot.
Bytes screenshotPNG(double r, double g, double b) {
    UIGraphicsBeginImageContextWithOptions({75, 133}, true, 2);
    UIGraphicsGetCurrentContext()->setRGBFillColor(r, g, b, 1);
    UIRectFill({0, 0, 75, 133});
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    return *UIImagePNGRepresentation(image);
}

std::shared_ptr<QMCommonShareContent> callPage() {
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = "＃跟英语老师学口语＃";
    content->desc = "我在英语Tovimo和英语老师Ms Wu练习了00:05:00，英语口语又进步了！";
    content->thumbnailData = Bytes(100, 7);
    content->webpageUrl = "http://share.example.com/call/4242";
    return content;
}

class ShareScreenTest : public TeachersScreenTest {
protected:
    void SetUp() override {
        TeachersScreenTest::SetUp();
        if (HasFatalFailure()) return;
        setSetting("fileStoreUploadHost", store.url());
        QMLoginUser::setUploadPicToken("pic-token");
        QMLoginUser::setNickname("Lin");
        api().onEnvelope(QMTeacherEndpoints::foreignScreenPic, 1, "ok");
    }
    std::string folder() const { return NSHomeDirectory() + "/Documents/screenShots"; }
    void writeScreenshots(int count) {
        auto files = NSFileManager::defaultManager();
        ASSERT_TRUE(files->createDirectoryAtPath(folder(), true));
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(files->createFileAtPath(folder() + "/image" + std::to_string(i) + ".png",
                                                screenshotPNG(0.1 * (i % 10), 0.5, 1 - 0.1 * (i % 10))));
    }
    // The share screen pushed over a rating-like root of a presented stack, as after a rating.
    std::shared_ptr<QMTeacherShareController> open(long long seconds) {
        auto root = std::make_shared<QMCommonViewController>();
        stack = presentInStack(root);
        auto screen = std::make_shared<QMTeacherShareController>();
        screen->shareContent = callPage();
        screen->totalTime = seconds;
        screen->nickName = "Lin";
        screen->cid = "4242";
        stack->pushViewController(screen, false);
        runUntilIdle();
        return screen;
    }
    std::shared_ptr<QMPhotoCell> cellAt(const std::shared_ptr<QMTeacherShareController>& s, long item) {
        return std::dynamic_pointer_cast<QMPhotoCell>(
            driver().find(QMTeacherShareIds::pictures, s)->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, 0)));
    }
    static constexpr std::pair<UIViewId<UIButton>, UIViewId<UILabel>> channels[] = {
        {QMTeacherShareIds::momentsButton, QMTeacherShareIds::momentsLabel}, {QMTeacherShareIds::weChatButton, QMTeacherShareIds::weChatLabel},
        {QMTeacherShareIds::weiboButton, QMTeacherShareIds::weiboLabel},     {QMTeacherShareIds::qqZoneButton, QMTeacherShareIds::qqZoneLabel},
        {QMTeacherShareIds::qqButton, QMTeacherShareIds::qqLabel}};
    // Scrolls the page to the share panel, as the user does, and taps the channel's button.
    bool press(const std::string& label) {
        auto screen = top<QMTeacherShareController>();
        if (!screen) return false;
        driver().dragToBottom(driver().find(QMTeacherShareIds::scroll, screen));
        runUntilIdle();
        for (auto [button, name] : channels)
            if (driver().find(name, screen)->text() == label) return driver().tap(driver().find(button, screen));
        return false;
    }
    // Waits until `n` registrations reached the server and their replies came back.
    void registered(std::size_t n) {
        ASSERT_TRUE(runUntil([&] { return api().count(QMTeacherEndpoints::foreignScreenPic) >= n; }))
            << ::testing::PrintToString(driver().visibleTexts()) << " uploads " << store.uploadCount();
        driver().advance(0.1);
        runUntilIdle();
        driver().advance(0.1);
    }
    Json lastShare(App app) {
        auto sent = VendorAppTestHandle::requests(app);
        return sent.empty() ? Json() : Json::parse(sent.back().payload);
    }
    QNFakeStore store;
    std::shared_ptr<QMNavigationController> stack;
};

TEST_F(ShareScreenTest, BandsByTheCallsLength) {
    struct Case {
        long long seconds;
        const char* picture;   // "" for none
        const char* points;
    };
    const Case cases[] = {{0, "img1.png", "6000点，击败了60%的好友"},   {239, "img1.png", "6000点，击败了60%的好友"},
                          {240, "img2.png", "7000点，击败了70%的好友"}, {359, "img2.png", "7000点"},
                          {360, "img3.png", "8000点，击败了80%的好友"}, {599, "img4.png", "9000点，击败了90%的好友"},
                          {600, "img5.png", "10000点，击败了98%的好友"}, {-1, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(QMTeacherShareController::bandPictureForTime(c.seconds).value_or(""), c.picture);
        const std::string text = QMTeacherShareController::levelTextForTime(c.seconds, "Lin");
        if (*c.points) {
            EXPECT_EQ(text.rfind("＃全民口语逼格大战＃Lin的口语逼格力突破", 0), 0u) << text;
            EXPECT_NE(text.find(c.points), std::string::npos) << text;
            EXPECT_EQ(text.back(), '?');
        } else {
            EXPECT_EQ(text, "");
        }
    }
}

TEST_F(ShareScreenTest, WithoutScreenshotsTheBandPictureIsTheOnlyAndChosenOne) {
    auto screen = open(300);
    EXPECT_EQ(screen->title(), "分享");
    EXPECT_EQ(screen->screenShotsArray, std::vector<std::string>{"img2.png"});
    EXPECT_EQ(screen->seletedArray, std::vector<int>{1});
    EXPECT_EQ(screen->isShowArray, std::vector<int>{1});
    ASSERT_TRUE(screen->shareImageView->image());
    EXPECT_EQ(driver().find(QMTeacherShareIds::dots, screen)->numberOfPages(), 1);
    EXPECT_FALSE(driver().find(QMTeacherShareIds::dots, screen)->isHidden());
    EXPECT_TRUE(driver().find(QMTeacherShareIds::counter, screen)->isHidden());
    EXPECT_EQ(eventCount("Video_call_screenshot"), 0u);
    EXPECT_EQ(driver().find(QMTeacherShareIds::level, screen)->text(),
              "＃全民口语逼格大战＃Lin的口语逼格力突破7000点，击败了70%的好友，强的没朋友！敢不敢来挑战?");
}

TEST_F(ShareScreenTest, ScreenshotsComeFirstThenTheBandPicture) {
    writeScreenshots(3);
    auto screen = open(700);
    ASSERT_EQ(screen->screenShotsArray.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->screenShotsArray[std::size_t(i)].rfind(folder() + "/image", 0), 0u);
    EXPECT_EQ(screen->screenShotsArray.back(), "img5.png");
    EXPECT_EQ(eventCount("Video_call_screenshot"), 1u);
    EXPECT_EQ(screen->seletedArray, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(screen->isShowArray, (std::vector<int>{1, 0, 0, 0}));
    // The chosen picture is the first screenshot, read from its file.
    ASSERT_TRUE(screen->shareImageView->image());
    EXPECT_EQ(screen->shareImageView->image()->size(), (CGSize{150, 266}));
    auto first = cellAt(screen, 0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->backView->isHidden());
    EXPECT_TRUE(first->selectedBtn->isSelected());
    EXPECT_EQ(first->photoView->layer().borderWidth, 2);
    auto second = cellAt(screen, 1);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->backView->isHidden());
    EXPECT_EQ(second->photoView->layer().borderWidth, 0);
    screenshot("teacher-share");
}

TEST_F(ShareScreenTest, TheShareButtonsShowTheirPicturesWithinThemAtEveryWidth) {
    // The channel pictures are larger than the 40-point buttons: each is shrunk into its button.
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open(700);
        driver().dragToBottom(driver().find(QMTeacherShareIds::scroll, screen));
        runUntilIdle();
        for (const auto& channel : channels) {
            auto button = driver().find(channel.first, screen);
            button->layoutIfNeeded();
            ASSERT_TRUE(button->currentImage());
            EXPECT_GT(button->currentImage()->size().width, button->bounds().size.width);
            const CGRect shown = button->imageView()->frame();
            EXPECT_EQ(shown, button->bounds()) << button->currentImage()->name();
            EXPECT_TRUE(driver().isVisible(button)) << button->currentImage()->name();
        }
        screenshot(width == 375 ? "teacher-share-buttons" : "teacher-share-buttons-320");
        stack->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

// On a short phone the carousel is lower than on a tall one: its items narrow with it, so a
// screenshot keeps the shape it has on the tall phone rather than showing a wide strip of it.
TEST_F(ShareScreenTest, TheCarouselKeepsTheShapeOfItsItemsOnAShortPhone) {
    writeScreenshots(2);
    double tallShape = 0;
    for (CGFloat width : {375.0, 320.0}) {
        SCOPED_TRACE(width);
        setScreenWidth(width);
        auto screen = open(700);
        auto cell = cellAt(screen, 0);
        ASSERT_TRUE(cell);
        const CGSize item = cell->frame().size;
        ASSERT_GT(item.height, 0);
        EXPECT_EQ(item.width, screen->imageWidth);
        const double shape = item.width / item.height;
        if (width == 375) {
            tallShape = shape;
        } else {
            EXPECT_NEAR(shape, tallShape, 0.02) << item.width << " x " << item.height;
        }
        stack->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ShareScreenTest, DotsUpToTenPicturesAndACounterAbove) {
    writeScreenshots(9);
    auto screen = open(100);
    EXPECT_EQ(screen->screenShotsArray.size(), 10u);
    EXPECT_FALSE(driver().find(QMTeacherShareIds::dots, screen)->isHidden());
    EXPECT_TRUE(driver().find(QMTeacherShareIds::counter, screen)->isHidden());
    stack->dismissViewControllerAnimated(false);

    writeScreenshots(10);
    screen = open(100);
    EXPECT_EQ(screen->screenShotsArray.size(), 11u);
    EXPECT_TRUE(driver().find(QMTeacherShareIds::dots, screen)->isHidden());
    EXPECT_FALSE(driver().find(QMTeacherShareIds::counter, screen)->isHidden());
    EXPECT_EQ(driver().find(QMTeacherShareIds::counter, screen)->text(), "1/11");
    // Scrolling keeps both up to date, shown or not.
    const double pitch = screen->imageWidth + 10;
    driver().find(QMTeacherShareIds::pictures, screen)->setContentOffset({pitch * 3, 0});
    EXPECT_EQ(driver().find(QMTeacherShareIds::counter, screen)->text(), "4/11");
    EXPECT_EQ(driver().find(QMTeacherShareIds::dots, screen)->currentPage(), 3);
    EXPECT_EQ(screen->lastCount, 3);
    screenshot("teacher-share-counter");
}

TEST_F(ShareScreenTest, TheCentredIndexStaysWithinTheCarousel) {
    writeScreenshots(3);
    auto screen = open(100);
    auto cv = driver().find(QMTeacherShareIds::pictures, screen);
    cv->setContentOffset({-80, 0});
    EXPECT_EQ(screen->lastCount, 0);
    cv->setContentOffset({5000, 0});
    EXPECT_EQ(screen->lastCount, 3);
    EXPECT_EQ(screen->isShowArray, (std::vector<int>{0, 0, 0, 1}));
    cv->setContentOffset({(screen->imageWidth + 10) * 1 + 5, 0});
    EXPECT_EQ(screen->lastCount, 1);
    EXPECT_EQ(screen->isShowArray, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(driver().find(QMTeacherShareIds::counter, screen)->text(), "2/4");
}

TEST_F(ShareScreenTest, OnePictureIsChosenWithItsButton) {
    writeScreenshots(2);
    auto screen = open(100);
    const double pitch = screen->imageWidth + 10;
    driver().find(QMTeacherShareIds::pictures, screen)->setContentOffset({pitch, 0});
    runUntilIdle();
    auto cell = cellAt(screen, 1);
    ASSERT_TRUE(cell);
    int picked = 0;
    const auto picture = cell->photoView->image();
    ASSERT_TRUE(driver().tap(cell->selectedBtn));
    runUntilIdle();
    EXPECT_EQ(screen->seletedArray, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(screen->shareImageView->image(), picture);
    // A second tap on the chosen picture changes nothing.
    cell = cellAt(screen, 1);
    cell->selectedPicture = [&](QMPhotoCell&) { ++picked; };
    ASSERT_TRUE(driver().tap(cell->selectedBtn));
    EXPECT_EQ(picked, 0);
    EXPECT_EQ(screen->seletedArray, (std::vector<int>{0, 1, 0}));
    // A tap on the picture itself chooses nothing.
    screen->collectionViewDidSelectItemAtIndexPath(*driver().find(QMTeacherShareIds::pictures, screen), NSIndexPath::indexPathForItem(2, 0));
    EXPECT_EQ(screen->seletedArray, (std::vector<int>{0, 1, 0}));
}

TEST_F(ShareScreenTest, TheCarouselCentresScalesAndSnaps) {
    writeScreenshots(3);
    auto screen = open(100);
    auto cv = driver().find(QMTeacherShareIds::pictures, screen);
    auto layout = std::dynamic_pointer_cast<QMLineLayout>(cv->collectionViewLayout());
    ASSERT_TRUE(layout);
    const double W = 375, item = screen->imageWidth, pitch = item + 10;
    EXPECT_EQ(layout->sectionInset.left, W / 2 - item / 2);
    EXPECT_EQ(layout->sectionInset.right, W / 2 - item / 2 + 10);
    auto attributes = layout->layoutAttributesForElementsInRect({0, 0, W, cv->bounds().size.height});
    ASSERT_GE(attributes.size(), 2u);
    EXPECT_NEAR(attributes[0].center().x, W / 2, 1e-9);
    EXPECT_NEAR(attributes[0].transform.a, 1, 1e-9);
    EXPECT_NEAR(attributes[1].transform.a, 1 - pitch / (2 * W), 1e-9);
    // Coming to rest on the nearer item, and on the first listed exactly halfway.
    EXPECT_NEAR(layout->targetContentOffsetForProposedContentOffset({pitch * 0.6, 0}, {}).x, pitch, 1e-9);
    EXPECT_NEAR(layout->targetContentOffsetForProposedContentOffset({pitch * 1.4, 0}, {}).x, pitch, 1e-9);
    EXPECT_NEAR(layout->targetContentOffsetForProposedContentOffset({pitch * 0.5, 0}, {}).x, 0, 1e-9);
}

TEST_F(ShareScreenTest, TheCellShowsFilesAndAppPictures) {
    writeScreenshots(1);
    QMPhotoCell cell;
    cell.setImageName("img1.png");
    ASSERT_TRUE(cell.photoView->image());
    EXPECT_EQ(cell.photoView->image()->size(), (CGSize{324, 544}));
    cell.setImageName(folder() + "/image1.png");
    ASSERT_TRUE(cell.photoView->image());
    EXPECT_EQ(cell.photoView->image()->size(), (CGSize{150, 266}));
    cell.setImageName(folder() + "/missing.png");
    EXPECT_FALSE(cell.photoView->image());
    QMTeacherShareSelectedButton button;
    EXPECT_EQ(button.imageRectForContentRect({7, 9, 60, 45}), (CGRect{25, 10, 25, 25}));
}

// Each button: the picture is uploaded, registered with the call, and the call's page shared
// to that button's channel with the level text.
TEST_F(ShareScreenTest, EachButtonSharesToItsChannel) {
    struct Case {
        const char* label;
        App app;
        const char* word;
    };
    const Case cases[] = {{"朋友圈", App::WeChat, "friendgroup"}, {"微信", App::WeChat, "wechat"}, {"新浪微博", App::Weibo, "weibo"},
                          {"QQ空间", App::QQ, "QQqzone"},       {"QQ", App::QQ, "QQ"}};
    auto screen = open(300);
    std::size_t n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto before = VendorAppTestHandle::requests(c.app).size();
        ASSERT_TRUE(press(c.label));
        registered(++n);
        ASSERT_EQ(store.uploadCount(), n);
        const auto upload = store.uploads().back();
        EXPECT_EQ(upload.key.substr(upload.key.size() - 4), ".png");
        EXPECT_NE(upload.key.find("_1001.png"), std::string::npos) << upload.key;
        const auto sent = api().last(QMTeacherEndpoints::foreignScreenPic);
        EXPECT_EQ(sent.param("pic_url"), upload.key);
        EXPECT_EQ(sent.param("cid"), "4242");
        EXPECT_EQ(sent.param("uid"), "1001");
        ASSERT_TRUE(runUntil([&] { return VendorAppTestHandle::requests(c.app).size() == before + 1; }));
        EXPECT_NE(eventDetail("Teacher_foreignerteacher_comment").find(c.word), std::string::npos);
        EXPECT_EQ(screen->tag, long(&c - cases) + 1);
        EXPECT_FALSE(hintShown("分享失败"));
        driver().advance(2.5);
    }
    EXPECT_EQ(screen->shareContent->title, "测测你的口语逼格力");
    EXPECT_EQ(screen->shareContent->desc, driver().find(QMTeacherShareIds::level, screen)->text());
    EXPECT_EQ(lastShare(App::QQ).dump().find("测测你的口语逼格力") != std::string::npos, true);
    EXPECT_EQ(api().count(QMTeacherEndpoints::voiceScreenPic), 0u);
}

TEST_F(ShareScreenTest, TheUploadedCopyLeavesTheCache) {
    auto screen = open(300);
    ASSERT_TRUE(press("微信"));
    registered(1);
    auto folderPath = NSHomeDirectory() + "/Library/Caches/" + QMImageUploadUtils::kCacheFolder;
    EXPECT_EQ(NSFileManager::defaultManager()->contentsOfDirectoryAtPath(folderPath).value_or(std::vector<std::string>{}).size(), 0u);
}

// What a share that goes wrong shows; nothing is shared after a failed upload or registration.
TEST_F(ShareScreenTest, ShareFailures) {
    struct Case {
        const char* label;
        const char* hint;
        int step;   // 0 upload refused, 1 registration refused, 2 registration failed, 3 app missing
        App app;
    };
    const Case cases[] = {
        {"微信", "分享失败", 0, App::WeChat},
        {"微信", "分享失败", 1, App::WeChat},
        {"QQ", "分享失败", 2, App::QQ},
        {"新浪微博", "尚未安装微博，无法分享", 3, App::Weibo},
        {"朋友圈", "尚未安装微信，无法分享", 3, App::WeChat},
        {"QQ空间", "尚未安装QQ，无法分享", 3, App::QQ},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.step));
        store.setMode(c.step == 0 ? QNFakeStore::Mode::Unauthorized : QNFakeStore::Mode::Accept);
        api().clearFaults(QMTeacherEndpoints::foreignScreenPic);
        if (c.step == 1) api().onEnvelope(QMTeacherEndpoints::foreignScreenPic, 0, "no");
        else api().onEnvelope(QMTeacherEndpoints::foreignScreenPic, 1, "ok");
        if (c.step == 2) api().fail(QMTeacherEndpoints::foreignScreenPic, 500);
        if (c.step == 3) VendorAppTestHandle::uninstall(c.app);
        auto screen = open(300);
        const auto registrations = api().count(QMTeacherEndpoints::foreignScreenPic);
        const auto shares = VendorAppTestHandle::requests(c.app).size();
        ASSERT_TRUE(press(c.label));
        ASSERT_TRUE(runUntil([&] { return hintShown(c.hint); })) << ::testing::PrintToString(driver().visibleTexts());
        EXPECT_EQ(api().count(QMTeacherEndpoints::foreignScreenPic), registrations + (c.step == 0 ? 0 : 1));
        EXPECT_EQ(VendorAppTestHandle::requests(c.app).size(), shares);
        if (c.step == 3) VendorAppTestHandle::install(c.app);
        driver().advance(2.5);
        stack->dismissViewControllerAnimated(false);
        runUntilIdle();
    }
}

TEST_F(ShareScreenTest, WithoutNetworkOrPictureNothingIsSent) {
    auto screen = open(-5);
    EXPECT_TRUE(screen->screenShotsArray.empty());
    EXPECT_EQ(driver().find(QMTeacherShareIds::level, screen)->text(), "");
    ASSERT_TRUE(press("微信"));
    EXPECT_TRUE(hintShown("分享失败"));
    driver().advance(2.5);
    Reachability::setStatusForTests(NetworkReachabilityStatus::NotReachable);
    ASSERT_TRUE(press("微信"));
    EXPECT_TRUE(hintShown("网络异常，请检查网络"));
    runUntil([] { return false; }, 0.3);
    EXPECT_EQ(store.uploadCount(), 0u);
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignScreenPic), 0u);
}

// Two presses run two chains, each sharing to the channel of its own button. (The file name
// carries the second of the press: presses within one second would give both pictures one key.)
// Quick means before the first picture is stored: once its registration is sent, the loading
// HUD covers the buttons. The store holds the uploads until the second press is made.
TEST_F(ShareScreenTest, TwoQuickPressesRunTwoChainsToTheirOwnChannels) {
    Gate stored;
    store.setDecide([&](const QNFakeStore::Upload&) -> std::optional<QNFakeStore::Mode> {
        stored.wait();
        return std::nullopt;
    });
    auto screen = open(300);
    api().hold(QMTeacherEndpoints::foreignScreenPic);
    ASSERT_TRUE(press("朋友圈"));
    driver().advance(1.0);
    ASSERT_TRUE(driver().tap(screen->weChatBtn));
    stored.openAll();
    ASSERT_TRUE(runUntil([&] { return api().waiting(QMTeacherEndpoints::foreignScreenPic) == 2; }));
    EXPECT_EQ(store.uploadCount(), 2u);
    EXPECT_NE(store.uploads()[0].key, store.uploads()[1].key);
    api().release(QMTeacherEndpoints::foreignScreenPic);
    ASSERT_TRUE(runUntil([&] { return VendorAppTestHandle::requests(App::WeChat).size() == 2; }));
    std::vector<long> scenes;
    for (const auto& r : VendorAppTestHandle::requests(App::WeChat)) scenes.push_back(Json::parse(r.payload).value("scene", -1L));
    std::sort(scenes.begin(), scenes.end());
    EXPECT_EQ(scenes, (std::vector<long>{0, 1}));   // friends and moments
}

TEST_F(ShareScreenTest, LeavingDuringTheUploadRegistersNothing) {
    Gate arrived, answer;
    store.setDecide([&](const QNFakeStore::Upload&) -> std::optional<QNFakeStore::Mode> {
        arrived.open();
        answer.wait();
        return std::nullopt;
    });
    auto screen = open(300);
    ASSERT_TRUE(press("微信"));
    ASSERT_TRUE(runUntil([&] { return arrived.openings() > 0; }));
    stack->dismissViewControllerAnimated(false);
    stack.reset();
    expectReleasedAfterPop(screen);
    // The uploader deletes its copy of the picture once it has read the store's answer; the
    // upload runs on the store client's own thread, which waiting for quiet does not see.
    const std::string copies = QMDiskCacheManager(QMImageUploadUtils::kCacheFolder).cacheDirectory;
    auto noCopy = [&] { return std::filesystem::is_empty(copies); };
    ASSERT_FALSE(noCopy());
    answer.open();
    ASSERT_TRUE(runUntil(noCopy));
    runUntilIdle();
    waitUntilQuiet();
    EXPECT_EQ(api().count(QMTeacherEndpoints::foreignScreenPic), 0u);
}

TEST_F(ShareScreenTest, CloseDismissesTheWholeModalStack) {
    auto screen = open(300);
    ASSERT_TRUE(driver().tap(std::dynamic_pointer_cast<UIView>(screen->navigationItem()->leftBarButtonItem()->customView)));
    runUntilIdle();
    driver().advance(1);
    EXPECT_FALSE(navigation()->presentedViewController());
}

}  // namespace

TEST_F(ShareScreenTest, APhotoCellTellsAFilePathFromAPictureNameByItsCharactersNotItsBytes) {
    // Five characters in fifteen bytes: a picture of the app, not a path to a file.
    auto cell = std::make_shared<QMPhotoCell>();
    cell->setImageName("进入箭头右");
    ASSERT_TRUE(cell->photoView->image());
    EXPECT_EQ(cell->photoView->image()->name(), "进入箭头右");
    // Longer than nine characters: a file, which is not there.
    cell->setImageName("/tmp/missing-shot.png");
    EXPECT_FALSE(cell->photoView->image());
}
