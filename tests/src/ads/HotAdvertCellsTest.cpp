// The hot list's advert rows: a native advert drawn and reported per network, the video
// advert row for an own and an InMobi advert (impressions each time a row is drawn, the detail
// button's title and address, the spinning play mark), and both rows by eye.
#include "platform/core/Json.h"
#include "platform/core/NSXMLParser.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/ads/InMobiFakeServer.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/controls/BaiduMobAdNativeAdView.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/home/hot/QMHomeHotADTableViewCells.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "tests/support/ui/ScreenTest.h"

#include <algorithm>

namespace {

class HotAdvertCellsTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        picture = servePicture("/img/advert.png", UIColor::colorWithRed(0.95, 0.6, 0.1, 1));
        inmobi = std::make_unique<InMobiFakeServer>();
    }
    void TearDown() override {
        inmobi.reset();
        ScreenTest::TearDown();
    }
    std::string servePicture(const std::string& path, const UIColor& colour) {
        auto bytes = UIImagePNGRepresentation(UIImage_Color::imageWithColor(colour, {320, 180}));
        std::string body(bytes->begin(), bytes->end());
        api().on(path, [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = body;
        });
        return api().url(path);
    }
    std::shared_ptr<QMAdvertisementModel> item(const Json& json) { return QMModelAdapter::modelOfClass<QMAdvertisementModel>(json); }
    template <class Cell> std::shared_ptr<Cell> hosted(std::shared_ptr<Cell> cell, CGFloat y) {
        cell->setFrame({0, y, 375, QMHomeHotADTableViewCell::rowHeight(375)});
        top()->view()->addSubview(cell);
        cell->layoutIfNeeded();
        return cell;
    }
    std::shared_ptr<QMInmobiResponseModel> inmobiReply(const InMobiFakeServer::Ad& ad) {
        std::shared_ptr<QMInmobiResponseModel> model;
        auto reader = std::make_shared<QMInmobiResponseXmlParser>();
        reader->parseXmlWithParser(std::make_shared<NSXMLParser>(inmobi->vastFor(ad)),
                                   [&](const std::shared_ptr<QMInmobiResponseModel>& m) { model = m; }, nullptr);
        return model;
    }
    static std::vector<std::string> showEvents() {
        std::vector<std::string> out;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            if (e.name == "home_popula_adver") out.push_back(Json::parse(e.detail).value("show", ""));
        return out;
    }
    static long reportsOf(const std::string& network, const std::string& kind) {
        long n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.network == network && r.kind == kind;
        return n;
    }
    std::string picture;
    std::unique_ptr<InMobiFakeServer> inmobi;
};

TEST_F(HotAdvertCellsTest, ANativeAdvertIsDrawnAndReportedByItsNetwork) {
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
    struct Case {
        const char* network;
        const char* title;
        const char* letter;
        const char* event;   // "" when nothing is reported
        bool baiduView;
    };
    const std::vector<Case> cases = {
        {"baidu", "百度推广", "百", "baidu", true},      {"Tencent", "腾讯广告", "腾", "tencent", false},
        {"harmight", "交换广告", "交", "harmight", false}, {"iflytek", "讯", "讯", "xunfei", false},
        {"unknown", "", "", "", false},
    };
    auto cell = hosted(QMHomeHotADImageTableViewCell::create(), 64);
    cell->setSuperTableView(table);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.network);
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        auto advert = item(Json{{"type", "third_advert"}, {"son_type", c.network}});
        const std::string network = c.network;
        if (network == "baidu") {
            auto object = std::make_shared<BaiduMobAdNativeAdObject>();
            object->title = c.title;
            object->mainImageURLString = picture;
            object->adId = "b1";
            advert->thirdPartyAdsObject = object;
        } else if (network == "Tencent") {
            auto data = std::make_shared<GDTNativeAdData>();
            data->properties = std::make_shared<const Json>(Json{{"title", c.title}, {"img", picture}, {"adId", "g1"}});
            advert->thirdPartyAdsObject = data;
            advert->thirdPartyModel = std::make_shared<GDTNativeAd>("key", "p");
        } else if (network == "harmight") {
            auto reply = QMModelAdapter::modelOfClass<QMHarmightResponseModel>(
                Json{{"id", "h"}, {"ad", {{"banner_ad", {{"title", c.title}, {"image_url", picture}}}}}});
            auto exchange = std::make_shared<QMHarmightAds>();
            exchange->responseModel = reply;
            advert->thirdPartyAdsObject = reply;
            advert->thirdPartyModel = exchange;
        } else if (network == "iflytek") {
            auto data = std::make_shared<IFLYNativeAdData>();
            data->properties = std::make_shared<const Json>(Json{{"title", c.title}, {"image", picture}, {"adId", "f1"}});
            advert->thirdPartyAdsObject = data;
            advert->thirdPartyModel = std::make_shared<IFLYNativeAd>("app", "unit");
        }
        cell->updateCellWithThirdPartyAdsModel(advert);
        runUntil([&] { return std::string(c.event).empty() || !showEvents().empty(); });
        EXPECT_EQ(cell->model, advert);
        if (*c.event) {
            EXPECT_EQ(driver().find(QMHomeHotADCellIds::advertiser, cell)->text(), c.title);
            EXPECT_EQ(showEvents(), std::vector<std::string>{c.event});
        } else {
            EXPECT_TRUE(showEvents().empty());
        }
        EXPECT_EQ(driver().find(QMHomeHotADCellIds::letter, cell)->text(), c.letter);
        EXPECT_EQ(driver().find(QMHomeHotADCellIds::baiduAdvert, cell)->isHidden(), !c.baiduView);
        if (*c.event) {
            EXPECT_EQ(driver().find(QMHomeHotADCellIds::picture, cell)->isHidden(), c.baiduView);
        }
    }
    EXPECT_EQ(reportsOf("baidu", "impression"), 1);
    EXPECT_EQ(reportsOf("gdt", "attach"), 1);
    EXPECT_EQ(reportsOf("ifly", "attach"), 1);

    // A Baidu advert drawn again, here or in another cell, is a new impression each time, and
    // every fill records its show event.
    auto baidu = item(Json{{"type", "third_advert"}, {"son_type", "baidu"}});
    auto object = std::make_shared<BaiduMobAdNativeAdObject>();
    object->title = "百度推广";
    object->adId = "b2";
    baidu->thirdPartyAdsObject = object;
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    auto second = hosted(QMHomeHotADImageTableViewCell::create(), 300);
    for (int draw = 0; draw < 3; ++draw) (draw == 1 ? second : cell)->updateCellWithThirdPartyAdsModel(baidu);
    runUntil([&] { return showEvents().size() == 3; });
    EXPECT_EQ(showEvents(), (std::vector<std::string>{"baidu", "baidu", "baidu"}));
    EXPECT_EQ(reportsOf("baidu", "impression"), 4);   // one per drawing

    // Without its table an iFlytek advert is drawn but neither attached nor reported.
    auto lone = hosted(QMHomeHotADImageTableViewCell::create(), 300);
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    auto ifly = item(Json{{"type", "third_advert"}, {"son_type", "iflytek"}});
    auto data = std::make_shared<IFLYNativeAdData>();
    data->properties = std::make_shared<const Json>(Json{{"title", "讯飞广告"}, {"adId", "f2"}});
    ifly->thirdPartyAdsObject = data;
    ifly->thirdPartyModel = std::make_shared<IFLYNativeAd>("app", "unit");
    lone->updateCellWithThirdPartyAdsModel(ifly);
    EXPECT_EQ(driver().find(QMHomeHotADCellIds::advertiser, lone)->text(), "讯飞广告");
    EXPECT_TRUE(showEvents().empty());
    EXPECT_EQ(reportsOf("ifly", "attach"), 1);

    // The detail button of the native row takes no touches.
    bool detail = false;
    cell->setOnTouchDetailBlock([&](const std::string&, const std::string&) { detail = true; });
    driver().tap(driver().find(QMHomeHotADCellIds::detailButton, cell));
    EXPECT_FALSE(detail);
    EXPECT_EQ(QMHomeHotADImageTableViewCell::showString(9999), "9999");
    EXPECT_EQ(QMHomeHotADImageTableViewCell::showString(12345), "1.23万");
}

TEST_F(HotAdvertCellsTest, AVideoAdvertFiresItsImpressionsEachTimeItIsDrawnAndItsDetailOpensItsPage) {
    InMobiFakeServer::Ad ad;
    ad.title = "英语配音秀";
    ad.endImage = picture;
    auto reply = inmobiReply(ad);
    ASSERT_TRUE(reply);
    auto advert = item(Json{{"type", "third_advert"}, {"son_type", "inmobi"}});
    advert->thirdPartyAdsObject = reply;

    auto cell = hosted(QMHomeHotADVideoTableViewCell::create(), 64);
    std::vector<std::pair<std::string, std::string>> opened;
    cell->setOnTouchDetailBlock([&](const std::string& title, const std::string& url) { opened.emplace_back(title, url); });
    cell->videoViewWithAdModel(advert, top());
    EXPECT_EQ(cell->inmobiModel, reply);
    EXPECT_EQ(driver().find(QMHomeHotADCellIds::advertiser, cell)->text(), "英语配音秀");
    EXPECT_EQ(driver().find(QMHomeHotADCellIds::letter, cell)->text(), "英");
    EXPECT_TRUE(inmobi->trackerHits().empty());   // sent on the next turn of the main loop
    ASSERT_TRUE(runUntil([&] { return inmobi->trackerHits().size() == reply->impressionArray.size() + 1; }));
    auto hits = inmobi->trackerHits();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "creativeView"), 1);   // the trackers are fetched side by side
    // Drawn again (scrolled away and back, or in another cell): the show event and the
    // impression and creative-view trackers again, each time.
    const auto firstHits = inmobi->trackerHits().size();
    cell->videoViewWithAdModel(advert, top());
    auto other = hosted(QMHomeHotADVideoTableViewCell::create(), 400);
    other->videoViewWithAdModel(advert, top());
    ASSERT_TRUE(runUntil([&] { return inmobi->trackerHits().size() == 3 * firstHits; }));
    EXPECT_EQ(showEvents().size(), 3u);
    hits = inmobi->trackerHits();
    EXPECT_EQ(std::count(hits.begin(), hits.end(), "creativeView"), 3);

    ASSERT_TRUE(driver().tap(driver().find(QMHomeHotADCellIds::detailButton, cell)));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(std::string("英语配音秀"), ad.clickThrough));

    cell->startAnimation();
    EXPECT_TRUE(driver().find(QMHomeHotADCellIds::playMark, cell)->layer().animationForKey("rotationAnimation"));
    cell->stopAnimation();
    EXPECT_FALSE(driver().find(QMHomeHotADCellIds::playMark, cell)->layer().animationForKey("rotationAnimation"));
    const auto shown = driver().find(QMHomeHotADCellIds::picture, cell);
    runUntil([&] { return shown->image() && shown->image()->size().width > 100; });
    screenshot("hot_advert_video_inmobi_375");

    // The app's own video advert: its picture and title, the show event still says "inmobi",
    // and the detail button opens its own address.
    AnalyticsRecorder::reset();
    MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
    auto own = item(Json{{"type", "video"}, {"title", "暑期课程"}, {"url", "https://www.example.com/summer"},
                         {"pic", picture}, {"video_url", "https://v.example.com/own.mp4"}});
    cell->videoViewWithAdModel(own, top());
    EXPECT_FALSE(cell->inmobiModel);
    EXPECT_EQ(showEvents(), std::vector<std::string>{"inmobi"});
    ASSERT_TRUE(driver().tap(driver().find(QMHomeHotADCellIds::detailButton, cell)));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], std::make_pair(std::string("暑期课程"), std::string("https://www.example.com/summer")));
    runUntilIdle();
    EXPECT_EQ(inmobi->trackerHits().size(), 3 * firstHits);   // nothing more for an own advert
}

TEST_F(HotAdvertCellsTest, BothAdvertRowsByEye) {
    auto gdt = item(Json{{"type", "third_advert"}, {"son_type", "tencent"}});
    auto data = std::make_shared<GDTNativeAdData>();
    data->properties = std::make_shared<const Json>(Json{{"title", "腾讯广告 · 英语学习"}, {"img", picture}, {"adId", "g1"}});
    gdt->thirdPartyAdsObject = data;
    gdt->thirdPartyModel = std::make_shared<GDTNativeAd>("key", "p");
    auto image = hosted(QMHomeHotADImageTableViewCell::create(), 64);
    image->updateCellWithThirdPartyAdsModel(gdt);

    auto own = item(Json{{"type", "video"}, {"title", "暑期课程"}, {"pic", servePicture("/img/own.png", UIColor::colorWithRed(0.2, 0.5, 0.9, 1))}});
    auto video = hosted(QMHomeHotADVideoTableViewCell::create(), 64 + QMHomeHotADTableViewCell::rowHeight(375) + 4);
    video->videoViewWithAdModel(own, top());
    const auto imagePicture = driver().find(QMHomeHotADCellIds::picture, image);
    const auto videoPicture = driver().find(QMHomeHotADCellIds::picture, video);
    ASSERT_TRUE(imagePicture && videoPicture);
    ASSERT_TRUE(runUntil([&] {
        return imagePicture->image() && imagePicture->image()->size().width > 100 && videoPicture->image() &&
               videoPicture->image()->size().width > 100;
    }));
    EXPECT_NEAR(QMHomeHotADTableViewCell::rowHeight(375), 375 * 9.0 / 16 + 55, 1e-6);
    // A table hands out both rows ready to fill under their class names.
    auto table = std::make_shared<UITableView>(CGRect{0, 0, 375, 600});
    QMHomeHotADImageTableViewCell::registerIn(*table);
    QMHomeHotADVideoTableViewCell::registerIn(*table);
    auto dequeuedImage = std::dynamic_pointer_cast<QMHomeHotADImageTableViewCell>(
        table->dequeueReusableCellWithIdentifier(kQMHomeHotADImageTableViewCell, NSIndexPath::indexPathForRow(0, 0)));
    auto dequeuedVideo = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(
        table->dequeueReusableCellWithIdentifier(kQMHomeHotADVideoTableViewCell, NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_TRUE(dequeuedImage && dequeuedVideo);
    EXPECT_TRUE(driver().find(QMHomeHotADCellIds::baiduAdvert, dequeuedImage) && driver().find(QMHomeHotADCellIds::playMark, dequeuedVideo));
    screenshot("hot_advert_rows_375");
}

}  // namespace
