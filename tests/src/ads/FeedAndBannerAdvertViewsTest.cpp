// The following feed's advert row drawn per network and as an own "custom" advert (one Baidu
// impression per advert item), the home banner's advert slide by type and zoom, and the
// self-loading advert picture with its tap block.
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/BaiduMobAdNativeAdView.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/QMAdvertisementView.h"
#include "src/ranks/QMConcernAdsTableViewCell.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/home/modules/QMHomeBannerAdsSwipeViewCell.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "tests/support/app/ApiTest.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class FeedAndBannerAdvertViewsTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        picture = servePicture("/img/feed.png", UIColor::colorWithRed(0.95, 0.6, 0.1, 1), {640, 340});
    }
    std::string servePicture(const std::string& path, const UIColor& colour, CGSize size) {
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(colour, size));
        std::string body(bytes->begin(), bytes->end());
        api().on(path, [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        return api().url(path);
    }
    std::shared_ptr<QMAdvertisementModel> item(const Json& json) { return QMModelAdapter::modelOfClass<QMAdvertisementModel>(json); }
    // A loaded native advert item of the network, as the feed stores it from the loader.
    std::shared_ptr<QMAdvertisementModel> nativeItem(const std::string& network, const std::string& title) {
        auto advert = item(Json{{"type", "third_advert"}, {"son_type", network}});
        if (network == "baidu") {
            auto object = std::make_shared<BaiduMobAdNativeAdObject>();
            object->title = title, object->mainImageURLString = picture, object->adId = "b-" + title;
            advert->thirdPartyAdsObject = object;
        } else if (network == "tencent") {
            auto data = std::make_shared<GDTNativeAdData>();
            data->properties = std::make_shared<const Json>(Json{{"title", title}, {"img", picture}, {"adId", "g1"}});
            advert->thirdPartyAdsObject = data;
            advert->thirdPartyModel = std::make_shared<GDTNativeAd>("key", "p");
        } else if (network == "harmight") {
            auto reply = QMModelAdapter::modelOfClass<QMHarmightResponseModel>(
                Json{{"ad", {{"banner_ad", {{"title", title}, {"image_url", picture}}}}}});
            auto exchange = std::make_shared<QMHarmightAds>();
            exchange->responseModel = reply;
            advert->thirdPartyAdsObject = reply;
            advert->thirdPartyModel = exchange;
        } else if (network == "iflytek") {
            auto data = std::make_shared<IFLYNativeAdData>();
            data->properties = std::make_shared<const Json>(Json{{"title", title}, {"image", picture}, {"adId", "f1"}});
            advert->thirdPartyAdsObject = data;
            advert->thirdPartyModel = std::make_shared<IFLYNativeAd>("app", "unit");
        }
        return advert;
    }
    std::shared_ptr<QMConcernAdsTableViewCell> hostedCell(CGFloat y) {
        auto cell = QMConcernAdsTableViewCell::create();
        cell->setFrame({0, y, 375, 70 + (375 - 85) * 34.0 / 64});
        top()->view()->setBackgroundColor(UIColor::colorWithWhite(0.94, 1));
        top()->view()->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
    static std::vector<std::string> events(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == name) out.push_back(Json::parse(e.detail).value("show", ""));
        return out;
    }
    static long reportsOf(const std::string& network, const std::string& kind) {
        long n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.network == network && r.kind == kind;
        return n;
    }
    std::string picture;
};

TEST_F(FeedAndBannerAdvertViewsTest, AFeedAdvertIsDrawnAndReportedByItsNetwork) {
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
    struct Case {
        std::string network;
        std::string title;
        std::string letter;
        std::string event;   // "" when no show is recorded
        bool baiduView;
    };
    const std::vector<Case> cases = {
        {"baidu", "百度推广", "百", "baidu", true},     {"tencent", "腾讯广告", "腾", "tencent", false},
        {"harmight", "交换广告", "交", "harmight", false}, {"iflytek", "讯飞", "讯", "xunfei", false},
        {"custom", "自家广告", "自", "", false},          {"unknown", "", "", "", false},
    };
    auto cell = hostedCell(64);
    cell->setSuperTableView(table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        auto advert = c.network == "custom" ? item(Json{{"type", "custom"}, {"title", c.title}, {"pic", picture}})
                                            : nativeItem(c.network, c.title);
        cell->updateCellWithThirdPartyAdsModel(advert);
        runUntil([&] { return c.event.empty() || !events("home_attention_adver").empty(); });
        EXPECT_EQ(cell->model, advert);
        if (!c.title.empty()) { EXPECT_EQ(driver().find(QMConcernAdsCellIds::advertiser, cell)->text(), c.title); }   // an unknown network draws nothing
        EXPECT_EQ(driver().find(QMConcernAdsCellIds::letter, cell)->text(), c.letter);
        EXPECT_EQ(events("home_attention_adver"), c.event.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event});
        if (!c.title.empty()) {
            EXPECT_EQ(driver().find(QMConcernAdsCellIds::baiduAdvert, cell)->isHidden(), !c.baiduView);
            EXPECT_EQ(driver().find(QMConcernAdsCellIds::poster, cell)->isHidden(), c.baiduView);
        }
    }
    EXPECT_EQ(reportsOf("gdt", "attach"), 1);
    EXPECT_EQ(reportsOf("ifly", "attach"), 1);

    // A GDT advert without a picture shows the placeholder under its title.
    auto bare = nativeItem("tencent", "腾讯无图");
    auto data = std::dynamic_pointer_cast<GDTNativeAdData>(bare->thirdPartyAdsObject);
    data->properties = std::make_shared<const Json>(Json{{"title", "腾讯无图"}, {"adId", "g2"}});
    cell->updateCellWithThirdPartyAdsModel(bare);
    runUntilIdle();
    EXPECT_EQ(driver().find(QMConcernAdsCellIds::advertiser, cell)->text(), "腾讯无图");
    ASSERT_TRUE(driver().find(QMConcernAdsCellIds::poster, cell)->image());
    EXPECT_EQ(driver().find(QMConcernAdsCellIds::poster, cell)->image()->name(), "mainPageDefaultImg");

    // Without its table an iFlytek advert is drawn but neither attached nor reported.
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    auto lone = hostedCell(300);
    lone->updateCellWithThirdPartyAdsModel(nativeItem("iflytek", "讯飞广告"));
    EXPECT_EQ(driver().find(QMConcernAdsCellIds::advertiser, lone)->text(), "讯飞广告");
    EXPECT_TRUE(events("home_attention_adver").empty());
    EXPECT_EQ(reportsOf("ifly", "attach"), 1);
}

TEST_F(FeedAndBannerAdvertViewsTest, ABaiduFeedAdvertCountsOneImpressionPerItem) {
    auto first = hostedCell(64);
    auto second = hostedCell(300);
    auto advert = nativeItem("baidu", "百度推广");
    // The row is drawn, scrolled away and drawn again, also in another reused cell; every fill
    // records its show.
    for (const auto& cell : {first, second, first}) {
        const auto shows = events("home_attention_adver").size();
        cell->updateCellWithThirdPartyAdsModel(advert);
        ASSERT_TRUE(runUntil([&] { return events("home_attention_adver").size() == shows + 1; }));
    }
    EXPECT_EQ(reportsOf("baidu", "impression"), 1);
    // Another advert item is another impression.
    first->updateCellWithThirdPartyAdsModel(nativeItem("baidu", "第二条"));
    EXPECT_EQ(reportsOf("baidu", "impression"), 2);
}

TEST_F(FeedAndBannerAdvertViewsTest, FeedAdvertRowsByEye) {
    auto baidu = hostedCell(64);
    baidu->updateCellWithThirdPartyAdsModel(nativeItem("baidu", "百度推广 · 少儿英语"));
    auto gdt = hostedCell(64 + 70 + (375 - 85) * 34.0 / 64 + 8);
    gdt->updateCellWithThirdPartyAdsModel(nativeItem("tencent", "腾讯广告 · 英语学习"));
    const auto baiduAdvert = driver().find(QMConcernAdsCellIds::baiduAdvert, baidu);
    const auto poster = driver().find(QMConcernAdsCellIds::poster, gdt);
    ASSERT_TRUE(baiduAdvert && poster);
    ASSERT_TRUE(runUntil([&] {
        return baiduAdvert->mainImageView->image() && baiduAdvert->mainImageView->image()->size().width > 100 && poster->image() &&
               poster->image()->size().width > 100;
    }));
    EXPECT_EQ(baiduAdvert->frame(), (CGRect{70, 48, 290, 290 * 34.0 / 64}));
    screenshot("feed_advert_rows_375");
}

TEST_F(FeedAndBannerAdvertViewsTest, ABannerSlideShowsItsContentByTypeAndZoomsAroundItsCentre) {
    const CGSize banner{375, 199.2};
    auto slide = QMHomeBannerAdsSwipeViewCell::create(banner, banner);
    EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::mark, slide)->frame(), (CGRect{375 - 48, 0, 18, 36}));
    EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::mark, slide)->image()->name(), "home_img_marketing");
    struct Case {
        long type;
        bool baiduShown;
    };
    // First a Baidu advert, then the slide reused for GDT; 0 leaves the content as it was.
    for (const auto& c : std::vector<Case>{{1, true}, {2, false}, {0, false}, {1, true}, {0, true}, {3, false}, {4, false}}) {
        SCOPED_TRACE(c.type);
        slide->setType(c.type);
        EXPECT_EQ(slide->type(), c.type);
        EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::baiduAdvert, slide)->isHidden(), !c.baiduShown);
        EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::picture, slide)->isHidden(), c.baiduShown);
        EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::mark, slide)->isHidden(), c.baiduShown);
    }
    slide->setAdImageUrl(servePicture("/img/banner.png", UIColor::colorWithRed(0.25, 0.55, 0.95, 1), {640, 340}));
    auto host = push<UIViewController>();
    host->view()->setBackgroundColor(UIColor::colorWithWhite(0.9, 1));
    auto frame = std::make_shared<UIView>(CGRect{0, 64, 375, 249});
    frame->setClipsToBounds(true);
    frame->addSubview(slide);
    host->view()->addSubview(frame);
    const auto shown = driver().find(QMBannerAdvertSlideIds::picture, slide);
    ASSERT_TRUE(runUntil([&] { return shown->image() && shown->image()->size().width > 100; }));
    screenshot("banner_slide_before_zoom");
    slide->setFrame({0, 0, 375, 249});
    slide->zoomImageWithNewHeight(249);
    EXPECT_DOUBLE_EQ(driver().find(QMBannerAdvertSlideIds::container, slide)->frame().size.width, 468.75);
    EXPECT_DOUBLE_EQ(driver().find(QMBannerAdvertSlideIds::container, slide)->frame().size.height, 249);
    EXPECT_DOUBLE_EQ(driver().find(QMBannerAdvertSlideIds::container, slide)->center().x, 187.5);   // centred where it was
    EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::picture, slide)->frame(), (CGRect{0, 0, 468.75, 249}));
    EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::baiduAdvert, slide)->frame(), (CGRect{0, 0, 468.75, 249}));
    EXPECT_EQ(driver().find(QMBannerAdvertSlideIds::mark, slide)->frame(), (CGRect{375 - 48, 0, 18, 36}));   // the mark stays
    screenshot("banner_slide_after_zoom");
    // Its tap block runs only through imageClickAction.
    int taps = 0;
    slide->imageTapBlock = [&] { ++taps; };
    slide->imageClickAction();
    EXPECT_EQ(taps, 1);
}

// The advert list comes from the app's API server; the picture from a plain web server.
class AdvertisementViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(pictures.start());
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.2, 0.5, 0.9, 1), {375, 200}));
        std::string body(bytes->begin(), bytes->end());
        pictures.on("/ad.png", [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        picture = pictures.url("/ad.png");
    }
    void TearDown() override {
        pictures.stop();
        ScreenTest::TearDown();
    }
    FakeApiServer pictures;
    std::string picture;
};

TEST_F(AdvertisementViewTest, ItLoadsItsPositionAndHandsATapOver) {
    api().onEnvelope("advert_lists", 1, "",
                     Json::array({Json{{"id", 1}, {"title", "暑期班"}, {"pic", picture}, {"url", "https://ad.example.com/s"},
                                       {"is_share", 1}, {"share_pic", "https://p.example.com/s.png"}, {"content", "一起来"}},
                                  Json{{"id", 2}, {"title", "第二条"}}}));
    auto host = push<UIViewController>();
    auto view = QMAdvertisementView::create({0, 100, 375, 200});
    std::vector<Json> taps;
    view->tapAdsBlock = [&](bool hasUrl, const std::string& target, const std::string& title, bool share, const std::string& shareImage,
                            const std::string& content) {
        taps.push_back(Json{{"hasUrl", hasUrl}, {"target", target}, {"title", title}, {"share", share}, {"img", shareImage}, {"content", content}});
    };
    view->showInView(host->view());
    ASSERT_TRUE(runUntil([&] { return driver().find(QMAdvertisementViewIds::picture, view)->image() != nullptr; }));
    EXPECT_EQ(api().last("advert_lists").query("type"), "home");
    EXPECT_EQ(view->model->title, "暑期班");
    ASSERT_TRUE(driver().tap(view));
    EXPECT_FALSE(view->superview());
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], (Json{{"hasUrl", true}, {"target", "https://ad.example.com/s"}, {"title", "暑期班"}, {"share", true},
                             {"img", "https://p.example.com/s.png"}, {"content", "一起来"}}));

    // An advert without address hands over its HTML; a position without advert shows nothing.
    api().onEnvelope("advert_lists", 1, "", Json::array({Json{{"id", 3}, {"title", "网页"}, {"html", "<p>夏</p>"}}}));
    auto html = QMAdvertisementView::create({0, 100, 375, 200}, 10);
    html->tapAdsBlock = view->tapAdsBlock;
    html->showInView(host->view());
    ASSERT_TRUE(runUntil([&] { return html->model != nullptr; }));
    EXPECT_EQ(api().last("advert_lists").query("type"), "hot_show");
    html->tapAction();
    ASSERT_EQ(taps.size(), 2u);
    EXPECT_EQ(taps[1]["hasUrl"], false);
    EXPECT_EQ(taps[1]["target"], "<p>夏</p>");
}

}  // namespace
