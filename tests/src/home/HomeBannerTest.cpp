// The banner carousel: turns every 3 s on the clock and waits after a drag, captions by
// network, one show report per advert item, adverts not loaded left out; by eye with an own
// slide and an advert slide.
#include "platform/core/Json.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/BaiduMobAdNativeAdView.h"
#include "platform/ui/UILabel.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/home/modules/QMHomeBannerAdsSwipeViewCell.h"
#include "src/foundation/controls/QMPagingSwipeView.h"
#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "tests/src/home/HomeTestSupport.h"
#include "tests/support/ui/ScreenTest.h"

namespace {

class HomeBannerTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        AnalyticsRecorder::reset();
        MobClick::startWithAppkey("test", MobClick::REALTIME, "test");
        ownPicture = HomeTestSupport::servePicture(api(), "/img/banner.png", UIColor::colorWithRed(0.2, 0.6, 0.9, 1), {320, 170});
        advertPicture = HomeTestSupport::servePicture(api(), "/img/advert.png", UIColor::colorWithRed(0.95, 0.7, 0.1, 1), {320, 170});
    }
    std::shared_ptr<QMAdvertisementModel> own(const std::string& title) {
        return QMModelAdapter::modelOfClass<QMAdvertisementModel>(
            Json{{"id", 1}, {"type", "album"}, {"title", title}, {"pic", ownPicture}});
    }
    std::shared_ptr<QMAdvertisementModel> advert(const std::string& network) {
        return QMModelAdapter::modelOfClass<QMAdvertisementModel>(Json{{"type", "third_advert"}, {"son_type", network}});
    }
    std::shared_ptr<QMAdvertisementModel> gdtAdvert() {
        auto item = advert("Tencent");
        auto data = std::make_shared<GDTNativeAdData>();
        data->properties = std::make_shared<const Json>(Json{{"title", "腾讯广告"}, {"img", advertPicture}, {"adId", "g1"}});
        item->thirdPartyAdsObject = data;
        item->thirdPartyModel = std::make_shared<GDTNativeAd>("key", "banner");
        return item;
    }
    std::shared_ptr<QMAdvertisementModel> baiduAdvert() {
        auto item = advert("baidu");
        auto data = std::make_shared<BaiduMobAdNativeAdObject>();
        data->title = "百度广告";
        data->mainImageURLString = advertPicture;
        data->adId = "b1";
        item->thirdPartyAdsObject = data;
        return item;
    }
    std::shared_ptr<QMAdvertisementModel> harmightAdvert() {
        auto item = advert("harmight");
        auto reply = QMModelAdapter::modelOfClass<QMHarmightResponseModel>(Json::parse(
            R"({"id":"h","ad":{"banner_ad":{"title":"交换广告","image_url":"http://127.0.0.1:1/a.png","impress":["not a url"]}}})"));
        auto exchange = std::make_shared<QMHarmightAds>();
        exchange->responseModel = reply;
        item->thirdPartyAdsObject = reply;
        item->thirdPartyModel = exchange;
        return item;
    }
    std::shared_ptr<QMAdvertisementModel> iflyAdvert() {
        auto item = advert("iflytek");
        auto data = std::make_shared<IFLYNativeAdData>();
        data->properties = std::make_shared<const Json>(Json{{"title", "讯飞广告"}, {"image", advertPicture}, {"adId", "f1"}});
        item->thirdPartyAdsObject = data;
        item->thirdPartyModel = std::make_shared<IFLYNativeAd>("app", "unit");
        return item;
    }
    std::shared_ptr<QMHomeSectionModel> section(std::vector<std::shared_ptr<QMAdvertisementModel>> sliders) {
        auto s = QMModelAdapter::modelOfClass<QMHomeSectionModel>(Json{{"module", "slider"}});
        s->sliders = std::move(sliders);
        return s;
    }
    std::shared_ptr<QMHomeBannerCollectionViewCell> banner(CGFloat y, const std::shared_ptr<QMHomeSectionModel>& s) {
        auto cell = QMHomeBannerCollectionViewCell::create();
        HomeTestSupport::host(top(), cell, {0, y, 375, 375 * 0.53125});
        cell->updateCellInfo(s);
        cell->layoutIfNeeded();
        return cell;
    }
    static long countReports(const std::string& network, const std::string& kind) {
        long n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.network == network && r.kind == kind;
        return n;
    }
    static long countShowEvents(const std::string& network) {
        long n = 0;
        for (const auto& e : AnalyticsRecorder::entries("MobClick", "event"))
            n += e.name == "home_banner_adver" && Json::parse(e.detail).value("show", "") == network;
        return n;
    }
    std::string ownPicture, advertPicture;
};

TEST_F(HomeBannerTest, TurnsEveryThreeSecondsAndWaitsAfterADrag) {
    auto single = banner(64, section({own("一")}));
    EXPECT_EQ(single->pageControl->numberOfPages(), 1);
    EXPECT_EQ(single->swipeView->pagingAutoscrollDuration(), 0);

    auto cell = banner(300, section({own("一"), own("二"), own("三")}));
    EXPECT_EQ(cell->swipeView->pagingAutoscrollDuration(), 3.0);
    EXPECT_EQ(cell->titleLabel->text(), "一");
    driver().advance(2.9);
    EXPECT_EQ(cell->swipeView->currentItemIndex(), 0);
    driver().advance(0.2);
    EXPECT_EQ(cell->swipeView->currentItemIndex(), 1);
    EXPECT_EQ(cell->bannerPage, 1);
    EXPECT_EQ(cell->pageControl->currentPage(), 1);
    EXPECT_EQ(cell->titleLabel->text(), "二");

    driver().advance(2.0);
    driver().dragScrollView(cell->swipeView->scrollView(), {-40, 0}, 0.2, true);   // a small drag, back to rest
    const auto afterDrag = cell->swipeView->currentItemIndex();
    driver().advance(2.5);
    EXPECT_EQ(cell->swipeView->currentItemIndex(), afterDrag);   // the drag started the interval again
    driver().advance(0.6);
    EXPECT_EQ(cell->swipeView->currentItemIndex(), (afterDrag + 1) % 3);

    // A reloaded banner keeps its page and caption.
    cell->updateCellInfo(section({own("一"), own("二"), own("三")}));
    EXPECT_EQ(cell->pageControl->currentPage(), cell->bannerPage);
}

// The list fills a new cell before it gives it its size: the pictures still fill the banner.
TEST_F(HomeBannerTest, APictureFillsTheBannerWhenTheCellIsFilledBeforeItHasItsSize) {
    auto cell = QMHomeBannerCollectionViewCell::create();
    cell->updateCellInfo(section({own("一"), own("二")}));
    const CGRect frame{0, 64, 375, 375 * 0.53125};
    HomeTestSupport::host(top(), cell, frame);
    ASSERT_EQ(cell->swipeView->itemViews().size(), 2u);
    for (const auto& item : cell->swipeView->itemViews()) {
        auto slide = std::dynamic_pointer_cast<QMHomeBannerImageSwipeViewCell>(item);
        ASSERT_TRUE(slide);
        EXPECT_EQ(slide->frame().size, frame.size);
        EXPECT_EQ(slide->imageView->frame().size, frame.size);
    }
}

TEST_F(HomeBannerTest, CaptionsComeFromEachNetworkAndUnloadedAdvertsAreLeftOut) {
    auto unloaded = advert("tencent");
    auto inmobi = advert("inmobi");
    inmobi->thirdPartyAdsObject = std::make_shared<Object>();
    auto cell = banner(64, section({own("自有"), unloaded, baiduAdvert(), gdtAdvert(), harmightAdvert(), iflyAdvert(), inmobi}));
    ASSERT_EQ(cell->items.size(), 6u);
    const char* captions[] = {"自有", "百度广告", "腾讯广告", "交换广告", "讯飞广告"};
    for (long i = 0; i < 5; ++i) {
        cell->updateTitleForIndex(i);
        EXPECT_EQ(cell->titleLabel->text(), captions[i]) << i;
    }
    cell->updateTitleForIndex(5);   // InMobi: caption left as it was
    EXPECT_EQ(cell->titleLabel->text(), "讯飞广告");
    cell->updateTitleForIndex(6);   // past the items: unchanged
    EXPECT_EQ(cell->titleLabel->text(), "讯飞广告");

    std::shared_ptr<Object> tapped;
    cell->cellSelectedBlock = [&](const std::shared_ptr<QMHomeBaseCollectionViewCell>&, const std::shared_ptr<Object>& item) {
        tapped = item;
    };
    ASSERT_TRUE(driver().tap(cell->swipeView));
    EXPECT_EQ(tapped, cell->items[0]);
}

TEST_F(HomeBannerTest, EachAdvertItemReportsItsShowOnce) {
    auto baidu = baiduAdvert();
    auto gdt = gdtAdvert();
    auto ifly = iflyAdvert();
    auto exchange = harmightAdvert();
    auto s = section({own("自有"), baidu, gdt, exchange, ifly});
    auto cell = banner(64, s);
    ASSERT_TRUE(runUntil([&] { return countShowEvents("baidu") == 1; }));
    for (int build = 0; build < 2; ++build) {
        cell->updateCellInfo(s);   // the slides are built again
    }
    ASSERT_TRUE(runUntil([&] { return countShowEvents("baidu") == 3; }));   // the show event follows each build
    EXPECT_EQ(countReports("baidu", "impression"), 1);                      // the network counts it once
    EXPECT_EQ(countReports("gdt", "attach"), 1);
    EXPECT_EQ(countReports("ifly", "attach"), 1);
    EXPECT_EQ(countShowEvents("tencent"), 1);
    EXPECT_EQ(countShowEvents("xunfei"), 1);
    EXPECT_EQ(countShowEvents("harmight"), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QMHarmightAds>(exchange->thirdPartyModel)->showReported());
    EXPECT_TRUE(baidu->haveReported && gdt->haveReported && ifly->haveReported && exchange->haveReported);
}

TEST_F(HomeBannerTest, OwnAndAdvertSlidesByEye) {
    auto first = banner(64, section({own("周末配音大赛"), gdtAdvert()}));
    auto second = banner(64 + 200, section({gdtAdvert(), own("周末配音大赛")}));
    auto slide = std::dynamic_pointer_cast<QMHomeBannerAdsSwipeViewCell>(second->swipeView->itemViews().at(0));
    ASSERT_TRUE(slide);
    EXPECT_FALSE(slide->adsTagImageView->isHidden());
    EXPECT_TRUE(slide->baiduAdView->isHidden());
    EXPECT_EQ(slide->adsTagImageView->frame(), (CGRect{375 - 48, 0, 18, 36}));
    ASSERT_TRUE(runUntil([&] { return slide->imageView->image() != nullptr; }));
    runUntilIdle();
    EXPECT_FALSE(screenshot("home-banner").empty());
}

}  // namespace
