// The share stack: the facade's content checks and channels, the engine's requests and the
// platform apps' answers through the open-URL round trip, and the share panels' geometry,
// taps and looks.
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/OtherApps.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/share/QMCommonShareData.h"
#include "src/foundation/share/QMCommonShareManager.h"
#include "src/foundation/share/QMCommonShareView.h"
#include "src/publish/QMShareItemCollectionViewCell.h"
#include "src/publish/QMShareView.h"
#include "tests/support/TestResets.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

using App = VendorAppTestHandle::App;

const bool shareStackReset = TestResets::add("share-stack", [] { QMCommonShare::resetForTests(); });

// The application delegate hands every opened URL to the share facade, as the shell does.
class ShareStackAppDelegate : public UIApplicationDelegate, public Object {
public:
    std::optional<bool> applicationOpenURL(UIApplication&, const std::string& url, const std::string&) override {
        return QMCommonShare::handleOpenURL(url);
    }
};

struct Report {
    long status;
    std::string text;
};

// A picture of `width` x `width` noisy pixels as PNG, padded after its end to exactly `size`
// bytes (decoders stop at the end chunk).
Bytes shareStackPicture(std::size_t size, double width = 120) {
    UIGraphicsBeginImageContextWithOptions({width, width}, true, 1);
    for (int y = 0; y < int(width); y += 4)
        for (int x = 0; x < int(width); x += 4) {
            UIGraphicsGetCurrentContext()->setRGBFillColor(double((x * 7 + y * 13) % 255) / 255, double((x * y) % 251) / 255, double((x + y * 3) % 253) / 255, 1);
            UIRectFill({double(x), double(y), 4, 4});
        }
    auto image = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    Bytes png = *UIImagePNGRepresentation(image);
    if (png.size() < size) png.resize(size, 0);
    return png;
}

std::shared_ptr<QMCommonShareContent> shareStackPage(const std::string& title = "我的配音作品", const std::string& desc = "快来听听") {
    auto content = std::make_shared<QMCommonShareContent>();
    content->dataType = 2;
    content->title = title;
    content->desc = desc;
    content->thumbnailData = Bytes(100, 7);
    content->webpageUrl = "https://share.example.com/show/42";
    return content;
}

class ShareStackTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        QMCommonShare::resetForTests();
        VendorAppTestHandle::reset();
        MobClick::startWithAppkey("share-stack-test", 0, "test");
        appDelegate = std::make_shared<ShareStackAppDelegate>();
        UIApplication::sharedApplication().setDelegate(appDelegate);
        for (App a : {App::WeChat, App::QQ, App::Weibo}) VendorAppTestHandle::install(a);
        auto share = QMCommonShare::sharedInstance();
        share->setAppkey("wx0123456789abcdef", 1);
        share->setAppkey("1234567890", 2);
        share->setAppkey("1105000000", 3);
        share->initShareView();
    }
    void TearDown() override {
        QMCommonShare::resetForTests();
        ScreenTest::TearDown();
    }
    // Shares and collects every report.
    std::vector<Report> share(const std::shared_ptr<QMCommonShareContent>& content, long channel) {
        auto reports = std::make_shared<std::vector<Report>>();
        QMCommonShare::sharedInstance()->shareContent(content, channel, [reports](long status, const std::string& text) {
            reports->push_back({status, text});
        });
        collected.push_back(reports);
        return *reports;
    }
    std::vector<Report>& lastReports() { return *collected.back(); }
    long shareEvents() const { return long(AnalyticsRecorder::entries("MobClick", "event").size()); }
    Json lastRequest(App app) {
        driver().advance(0.1);   // the app receives the hand-off on the main queue
        auto sent = VendorAppTestHandle::requests(app);
        return sent.empty() ? Json() : Json::parse(sent.back().payload);
    }
    std::shared_ptr<ShareStackAppDelegate> appDelegate;
    std::vector<std::shared_ptr<std::vector<Report>>> collected;
};

TEST_F(ShareStackTest, ContentThatLacksAFieldIsRefusedWithoutSendingOrCounting) {
    auto page = [](auto change) {
        auto c = shareStackPage();
        change(*c);
        return c;
    };
    auto image = [](bool text, bool picture) {
        auto c = std::make_shared<QMCommonShareContent>();
        c->dataType = 1;
        if (text) c->text = "";
        if (picture) c->imageData = Bytes(10, 1);
        return c;
    };
    const std::string pageText = "分享网页数据格式错误 必需字段: title, desc, thumbnailData, webpageUrl";
    const std::string imageText = "分享图片数据格式错误 必需字段: text, imageData";
    struct Case {
        const char* name;
        std::shared_ptr<QMCommonShareContent> content;
        std::string text;
    };
    auto text = std::make_shared<QMCommonShareContent>();
    auto kind3 = shareStackPage();
    kind3->dataType = 3;
    const std::vector<Case> cases = {
        {"page without title", page([](auto& c) { c.title.reset(); }), pageText},
        {"page without desc", page([](auto& c) { c.desc.reset(); }), pageText},
        {"page without thumbnail", page([](auto& c) { c.thumbnailData.reset(); }), pageText},
        {"page without link", page([](auto& c) { c.webpageUrl.reset(); }), pageText},
        {"image without text", image(false, true), imageText},
        {"image without picture", image(true, false), imageText},
        {"text without text", text, "分享文本数据格式错误 必需字段: text"},
        {"kind 3", kind3, "分享类型错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto reports = share(c.content, 3);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].status, 2);
        EXPECT_EQ(reports[0].text, c.text);
    }
    driver().advance(2);
    EXPECT_EQ(shareEvents(), 0);
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
    // Empty texts count as present: an empty text is shared.
    auto empty = std::make_shared<QMCommonShareContent>();
    empty->text = "";
    EXPECT_EQ(share(empty, 0).at(0).status, 1);
    // The panel road ignores a kind it does not know.
    bool heard = false;
    QMCommonShare::sharedInstance()->shareFromViewController(nullptr, kind3, QMCommonShare::Completion([&](long, const std::string&) { heard = true; }));
    EXPECT_FALSE(heard);
    EXPECT_FALSE(driver().findOf<QMCommonShareView>());
}

TEST_F(ShareStackTest, ChannelZeroSucceedsAtOnceAndMissingAppsReportFourAlone) {
    auto reports = share(shareStackPage(), 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].status, 1);
    EXPECT_EQ(reports[0].text, "分享结果");
    EXPECT_EQ(shareEvents(), 0);

    struct Case { long channel; App app; const char* value; };
    const Case cases[] = {{3, App::WeChat, "wechat"}, {4, App::WeChat, "friendgroup"}, {5, App::Weibo, "weibo"},
                          {6, App::QQ, "QQ"}, {7, App::QQ, "QQqzone"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        VendorAppTestHandle::uninstall(c.app);
        share(shareStackPage(), c.channel);
        driver().advance(1);
        ASSERT_EQ(lastReports().size(), 1u);
        EXPECT_EQ(lastReports()[0].status, 4);
        auto events = AnalyticsRecorder::entries("MobClick", "event");
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().name, "share_total");
        EXPECT_EQ(Json::parse(events.back().detail).dump().find(std::string("\"S\":\"") + c.value + "\"") != std::string::npos, true)
            << events.back().detail;
        VendorAppTestHandle::install(c.app);
    }
    EXPECT_TRUE(VendorAppTestHandle::requests(App::WeChat).empty());
    EXPECT_TRUE(VendorAppTestHandle::requests(App::QQ).empty());
    EXPECT_TRUE(VendorAppTestHandle::requests(App::Weibo).empty());
}

TEST_F(ShareStackTest, TheAppsAnswersMapToStatusesThroughTheOpenURLRoundTrip) {
    struct Case { long channel; App app; Json answer; long status; };
    const Case cases[] = {
        {3, App::WeChat, Json{{"errCode", 0}}, 1},   {3, App::WeChat, Json{{"errCode", -2}}, 3},
        {4, App::WeChat, Json{{"errCode", -3}}, 2},  {6, App::QQ, Json{{"result", "0"}}, 1},
        {6, App::QQ, Json{{"result", "-4"}}, 3},     {7, App::QQ, Json{{"result", "-1"}}, 2},
        {5, App::Weibo, Json{{"statusCode", 0}}, 1}, {5, App::Weibo, Json{{"statusCode", -1}}, 3},
        {5, App::Weibo, Json{{"statusCode", -2}}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.dump() + " on " + std::to_string(c.channel));
        VendorAppTestHandle::answerNext(c.app, c.answer);
        share(shareStackPage(), c.channel);
        ASSERT_EQ(lastReports().size(), 1u);
        EXPECT_EQ(lastReports()[0].status, 0);
        driver().advance(1);
        ASSERT_EQ(lastReports().size(), 2u);
        EXPECT_EQ(lastReports()[1].status, c.status);
        EXPECT_EQ(lastReports()[1].text, "分享结果");
    }
}

TEST_F(ShareStackTest, ALateAnswerReachesTheLatestShare) {
    VendorAppTestHandle::answerNext(App::WeChat, Json{{"errCode", 0}}, 3.0);
    share(shareStackPage(), 3);
    auto& first = lastReports();
    VendorAppTestHandle::silenceNext(App::QQ);
    share(shareStackPage(), 6);
    auto& second = lastReports();
    driver().advance(4);
    ASSERT_EQ(first.size(), 1u);   // only its "being handed over"
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1].status, 1);
    EXPECT_EQ(QMCommonShareManager::sharedManager()->selectedSocialType, 6);
}

TEST_F(ShareStackTest, RequestsCarryEachChannelsShapeOfTheMessage) {
    // Moments show the description as title; friends keep the title.
    share(shareStackPage("标题", "描述"), 4);
    EXPECT_EQ(lastRequest(App::WeChat)["title"], "描述");
    EXPECT_EQ(lastRequest(App::WeChat)["scene"], 1);
    share(shareStackPage("标题", "描述"), 3);
    EXPECT_EQ(lastRequest(App::WeChat)["title"], "标题");
    EXPECT_EQ(lastRequest(App::WeChat)["description"], "描述");
    EXPECT_EQ(lastRequest(App::WeChat)["scene"], 0);
    // Weibo: title and description joined by one blank, and the default object id.
    share(shareStackPage("标题", "描述"), 5);
    Json weibo = lastRequest(App::Weibo);
    EXPECT_NE(weibo.dump().find("标题 描述"), std::string::npos) << weibo.dump();
    EXPECT_NE(weibo.dump().find("weiboDataId"), std::string::npos) << weibo.dump();
    driver().advance(2);   // the answers above arrive first
    // QZone takes web pages only: a text or a picture is not sent and nothing follows status 0.
    const auto qqBefore = VendorAppTestHandle::requests(App::QQ).size();
    auto text = std::make_shared<QMCommonShareContent>();
    text->text = "hello";
    auto picture = std::make_shared<QMCommonShareContent>();
    picture->dataType = 1;
    picture->text = "caption";
    picture->imageData = shareStackPicture(0);
    for (const auto& content : {text, picture}) {
        share(content, 7);
        driver().advance(2);
        ASSERT_EQ(lastReports().size(), 1u);
        EXPECT_EQ(lastReports()[0].status, 0);
    }
    EXPECT_EQ(VendorAppTestHandle::requests(App::QQ).size(), qqBefore);
    share(shareStackPage(), 7);
    driver().advance(0.1);
    EXPECT_EQ(VendorAppTestHandle::requests(App::QQ).size(), qqBefore + 1);
}

TEST_F(ShareStackTest, AnImageWithoutThumbnailSendsItselfUpTo32768BytesAndASmallRedrawAbove) {
    for (std::size_t size : {std::size_t(32768), std::size_t(32769)}) {
        SCOPED_TRACE(size);
        auto picture = std::make_shared<QMCommonShareContent>();
        picture->dataType = 1;
        picture->text = "caption";
        picture->imageData = shareStackPicture(size);
        ASSERT_EQ(picture->imageData->size(), size);
        share(picture, 3);
        auto sent = std::dynamic_pointer_cast<QMCommonImageObject>(QMCommonShareManager::sharedManager()->shareData->mediaObject);
        ASSERT_TRUE(sent && sent->thumbnailData);
        if (size == 32768) {
            EXPECT_EQ(*sent->thumbnailData, *picture->imageData);
        } else {
            auto thumbnail = UIImage::imageWithData(*sent->thumbnailData);
            ASSERT_TRUE(thumbnail);
            EXPECT_EQ(thumbnail->size(), (CGSize{100, 100}));
            EXPECT_LT(sent->thumbnailData->size(), 32768u);
        }
        EXPECT_EQ(lastRequest(App::WeChat)["thumbSize"], sent->thumbnailData->size());
    }
    // A page thumbnail above the limit is redrawn too; a caller's image thumbnail is sent as given.
    auto page = shareStackPage();
    page->thumbnailData = shareStackPicture(40000);
    share(page, 3);
    EXPECT_LT(lastRequest(App::WeChat)["thumbSize"].get<std::size_t>(), 32768u);
}

TEST_F(ShareStackTest, TheFacadesPanelMapsPositionsToChannelsAndReportsACloseAsCancelled) {
    auto engine = QMCommonShareManager::sharedManager();
    EXPECT_EQ(engine->socialTypes, (std::vector<long>{3, 4, 5, 6, 7}));
    auto panel = engine->shareView();
    EXPECT_EQ(panel->titleLabel->text(), "分享到");
    EXPECT_EQ(panel->itemTitles, (std::vector<std::string>{"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间"}));
    EXPECT_TRUE(QMCommonShare::sharedInstance()->isChannelInit);

    auto screen = std::make_shared<QMCommonViewController>();
    pushScreen(screen);
    std::vector<std::tuple<long, long, std::string>> heard;
    auto content = shareStackPage();
    QMCommonShare::sharedInstance()->shareFromViewController(screen, content, QMCommonShare::FullCompletion(
        [&](long channel, long status, const std::string& text) { heard.emplace_back(channel, status, text); }));
    driver().advance(0.5);
    ASSERT_TRUE(driver().findOf<QMCommonShareView>());
    // Five items in four columns: two rows of 70 + 10 points and 10 more.
    EXPECT_DOUBLE_EQ(panel->gridView->frame().size.height, 170);
    screenshot("share_common_panel");
    ASSERT_TRUE(driver().findText("新浪微博"));
    ASSERT_TRUE(driver().tap(driver().findText("新浪微博")->superview()));   // the grid cell
    driver().advance(0.2);
    EXPECT_TRUE(heard.empty());   // only once the sheet has left
    driver().advance(2);
    EXPECT_FALSE(driver().findOf<QMCommonShareView>());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::make_tuple(5L, 0L, std::string("分享网页")));
    EXPECT_EQ(heard[1], std::make_tuple(5L, 1L, std::string("分享网页")));
    EXPECT_EQ(shareEvents(), 0);   // the panel road counts nothing

    // Closing without a choice: "being handed over" on no channel, then cancelled.
    heard.clear();
    QMCommonShare::sharedInstance()->shareFromViewController(screen, content, QMCommonShare::FullCompletion(
        [&](long channel, long status, const std::string& text) { heard.emplace_back(channel, status, text); }));
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("取消"));
    driver().advance(0.5);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(std::get<1>(heard[0]), 0);
    EXPECT_EQ(heard[1], std::make_tuple(-1L, 3L, std::string("分享网页")));
}

TEST_F(ShareStackTest, WithoutKeysTheFacadesPanelHasNoItems) {
    QMCommonShare::resetForTests();
    QMCommonShare::sharedInstance()->initShareView();
    EXPECT_FALSE(QMCommonShare::sharedInstance()->isChannelInit);
    EXPECT_TRUE(QMCommonShareManager::sharedManager()->shareView()->itemTitles.empty());
    EXPECT_FALSE(QMCommonShare::handleOpenURL("nobody://here?payload=e30"));
}

// --- the panel screens build themselves ---

std::shared_ptr<QMShareView> shareStackPanel(long count) {
    std::vector<std::string> titles;
    std::vector<std::shared_ptr<UIImage>> images;
    for (long i = 0; i < count; ++i) {
        titles.push_back("渠道" + std::to_string(i + 1));
        images.push_back(UIImage_Color::imageWithColor(UIColor::colorWithRed(double(i * 12 % 255) / 255, 0.5, 0.8, 1), {50, 50}));
    }
    return QMShareView::create("分享至", titles, images);
}

class SharePanelTest : public ScreenWidthTest<ScreenTest> {};

TEST_P(SharePanelTest, GridSizesItemWidthsAndLooks) {
    const double width = screenWidth();
    for (long count : {8L, 21L}) {
        SCOPED_TRACE(count);
        auto panel = shareStackPanel(count);
        EXPECT_EQ(panel->layout->itemSize.width, width <= 320 ? 70 : 80);
        panel->showInview(nullptr);
        driver().advance(0.5);
        EXPECT_DOUBLE_EQ(driver().find(QMShareViewIds::items, panel)->frame().size.height, count == 8 ? 165 : 360);
        EXPECT_DOUBLE_EQ(driver().find(QMShareViewIds::sheet, panel)->frame().size.height, 40 + (count == 8 ? 165 : 360) + 44 + 20);
        EXPECT_DOUBLE_EQ(CGRectGetMaxY(driver().find(QMShareViewIds::sheet, panel)->frame()), panel->bounds().size.height);
        if (count == 21) { EXPECT_GT(driver().find(QMShareViewIds::items, panel)->contentSize().height, 360); }
        if (width != 414) screenshot("share_panel_" + std::to_string(count) + "_items_" + std::to_string(long(width)));
        panel->dismissShareView(-1);
        driver().advance(0.5);
    }
    auto panel = shareStackPanel(3);
    panel->setItemColumn(3);
    EXPECT_DOUBLE_EQ(panel->layout->itemSize.width, (width - 15) / 3 - 5);
    panel->setItemColumn(5);
    EXPECT_DOUBLE_EQ(panel->layout->itemSize.width, (width - 15) / 3 - 5);
    EXPECT_EQ(panel->itemColumn, 5);
}

INSTANTIATE_TEST_SUITE_P(Widths, SharePanelTest, kScreenWidths);

TEST_F(ShareStackTest, APanelClosesOnlyFromTheOverlayOrCancelAndReportsAfterLeaving) {
    auto panel = shareStackPanel(6);
    std::vector<long> chosen;
    std::vector<bool> inView;
    panel->setShareViewDidClickItemBlock([&](QMShareView& p, long index) {
        chosen.push_back(index);
        inView.push_back(p.superview() != nullptr);
    });
    panel->showInview(nullptr);
    driver().advance(0.5);
    // Between two items, inside the sheet: nothing.
    const CGRect sheet = driver().find(QMShareViewIds::sheet, panel)->frame();
    driver().tapAt({sheet.origin.x + 5, sheet.origin.y + 20});
    driver().advance(0.5);
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(panel->superview());
    // Showing again while shown adds nothing.
    panel->showInview(nullptr);
    driver().advance(0.5);
    EXPECT_EQ(driver().findAllOf<QMShareView>().size(), 1u);
    ASSERT_TRUE(driver().tapText("渠道3"));
    driver().advance(0.5);
    EXPECT_EQ(chosen, std::vector<long>{2});
    EXPECT_EQ(inView, std::vector<bool>{false});
    // The overlay closes with -1.
    panel->showInview(nullptr);
    driver().advance(0.5);
    driver().tapAt({20, 40});
    driver().advance(0.5);
    EXPECT_EQ(chosen, (std::vector<long>{2, -1}));
    panel->showInview(nullptr);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tapText("取    消"));
    driver().advance(0.5);
    EXPECT_EQ(chosen, (std::vector<long>{2, -1, -1}));

    auto remark = QMShareViewWithRemake::create("分享至", {"a", "b"}, {UIImage_Color::imageWithColor(UIColor::redColor(), {50, 50}),
                                                                   UIImage_Color::imageWithColor(UIColor::blueColor(), {50, 50})});
    remark->showInview(nullptr);
    driver().advance(0.5);
    EXPECT_DOUBLE_EQ(driver().find(QMShareViewIds::sheet, remark)->frame().size.height, 40 + 80 + 44 + 30 + 20);
    EXPECT_TRUE(driver().findText("将同时被分享到配音动态内"));
    remark->dismissShareView(-1);
    driver().advance(0.5);
}

}  // namespace
