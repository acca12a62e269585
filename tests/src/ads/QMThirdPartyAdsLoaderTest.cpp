// The native advert loader against the ad networks' stand-ins and InMobi's VAST server on
// 127.0.0.1: what each network delivers, busy networks dropping loads, failure texts and the
// silent no-fill codes, the 30-second time-out of a silent network, and the VAST reader.
#include "platform/core/Json.h"
#include "platform/core/NSXMLParser.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/ads/InMobiFakeServer.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/ads/api/QMInmobiAds.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/ads/api/QMThirdPartyAdsLoader.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "tests/support/AppTest.h"

namespace {

using AdNetworkTestHandle::Network;

struct LoaderReport {
    bool success = false;
    unsigned long type = 0;
    std::shared_ptr<Object> adsObject, adModel;
    NSError error;
};

class RecordingAdsDelegate : public QMThirdPartyAdsLoaderDelegate {
public:
    void adsLoaderLoadSuccess(QMThirdPartyAdsLoader&, const std::shared_ptr<Object>& adsObject, unsigned long adsType,
                              const std::shared_ptr<Object>& adModel) override {
        reports.push_back({true, adsType, adsObject, adModel, {}});
    }
    void adsLoaderLoadFailure(QMThirdPartyAdsLoader&, const NSError& error, unsigned long adsType) override {
        reports.push_back({false, adsType, nullptr, nullptr, error});
    }
    std::vector<LoaderReport> reports;
};

class QMThirdPartyAdsLoaderTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        inmobi = std::make_unique<InMobiFakeServer>();
        QMAppSettings::setValueForTests("inmobiAdsHost", inmobi->url());
        delegate = std::make_shared<RecordingAdsDelegate>();
        loader = QMThirdPartyAdsLoader::create();
        loader->setDelegate(delegate);
    }
    void TearDown() override {
        loader.reset();
        inmobi.reset();
        QMAppSettings::resetForTests();
        AppTest::TearDown();
    }
    static long loads(const std::string& network) {
        long n = 0;
        for (const auto& r : AdNetworkTestHandle::reports()) n += r.network == network && r.kind == "load";
        return n;
    }
    static std::vector<std::string> loadPlacements(const std::string& network) {
        std::vector<std::string> out;
        for (const auto& r : AdNetworkTestHandle::reports())
            if (r.network == network && r.kind == "load") out.push_back(r.placement);
        return out;
    }
    std::unique_ptr<InMobiFakeServer> inmobi;
    std::shared_ptr<RecordingAdsDelegate> delegate;
    std::shared_ptr<QMThirdPartyAdsLoader> loader;
};

TEST_F(QMThirdPartyAdsLoaderTest, EachNetworkDeliversItsFirstAdvertWithTheObjectThatLoadedIt) {
    struct Case {
        unsigned long type;
        Network network;
        const char* name;
        const char* placement;
    };
    for (const auto& c : std::vector<Case>{{1, Network::Baidu, "baidu", "2873614"},
                                           {2, Network::GDT, "gdt", "4020716248631520"},
                                           {4, Network::IFly, "ifly", "3F9A1C2E7B5D40864E1A9C3B7D2F6E08"}}) {
        SCOPED_TRACE(c.name);
        delegate->reports.clear();
        AdNetworkTestHandle::fillNext(c.network, c.placement,
                                      {Json{{"adId", "first"}, {"title", "第一条"}}, Json{{"adId", "second"}, {"title", "第二条"}}});
        loader->loadThirdPartyAdsWithType(c.type, c.placement);
        advance(0.3);
        ASSERT_EQ(delegate->reports.size(), 1u);
        const auto& r = delegate->reports[0];
        EXPECT_TRUE(r.success);
        EXPECT_EQ(r.type, c.type);
        EXPECT_EQ(loadPlacements(c.name), std::vector<std::string>{c.placement});
        switch (c.type) {
            case 1:
                EXPECT_EQ(std::dynamic_pointer_cast<BaiduMobAdNativeAdObject>(r.adsObject)->adId, "first");
                EXPECT_EQ(r.adModel, loader->baiduAds);
                break;
            case 2:
                EXPECT_EQ(std::dynamic_pointer_cast<GDTNativeAdData>(r.adsObject)->property("adId"), "first");
                EXPECT_EQ(r.adModel, loader->tencentAds);
                break;
            default:
                EXPECT_EQ(std::dynamic_pointer_cast<IFLYNativeAdData>(r.adsObject)->property("title"), "第一条");
                EXPECT_EQ(r.adModel, loader->iflyAds);
                break;
        }
    }
    EXPECT_FALSE(loader->identifier.empty());
    EXPECT_NE(loader->identifier.find('_'), std::string::npos);
}

TEST_F(QMThirdPartyAdsLoaderTest, ALoadWhileTheNetworkIsBusyIsDroppedAndTheFirstPlacementStays) {
    loader->loadThirdPartyAdsWithType(2, "1111111111111111");
    loader->loadThirdPartyAdsWithType(2, "2222222222222222");
    EXPECT_EQ(loads("gdt"), 1);
    advance(0.3);
    EXPECT_EQ(delegate->reports.size(), 1u);
    EXPECT_FALSE(loader->pullingTencentAds);
    // After the answer a new load goes out, still for the placement of the first load.
    loader->loadThirdPartyAdsWithType(2, "2222222222222222");
    EXPECT_EQ(loadPlacements("gdt"), (std::vector<std::string>{"1111111111111111", "1111111111111111"}));
    advance(0.3);
    EXPECT_EQ(delegate->reports.size(), 2u);

    // iFlytek, too, stays with the ad unit of its first load.
    loader->loadThirdPartyAdsWithType(4, "AAAA");
    advance(0.3);
    loader->loadThirdPartyAdsWithType(4, "BBBB");
    EXPECT_EQ(loadPlacements("ifly"), (std::vector<std::string>{"AAAA", "AAAA"}));
    advance(0.3);
    delegate->reports.erase(delegate->reports.end() - 2, delegate->reports.end());

    // Baidu reads the latest placement on every load.
    loader->loadThirdPartyAdsWithType(1, "1000001");
    advance(0.3);
    loader->loadThirdPartyAdsWithType(1, "1000002");
    EXPECT_EQ(loadPlacements("baidu"), (std::vector<std::string>{"1000001", "1000002"}));
    advance(0.3);

    // A code outside 1 to 5 does nothing.
    const auto before = AdNetworkTestHandle::reports().size();
    loader->loadThirdPartyAdsWithType(0, "x");
    loader->loadThirdPartyAdsWithType(9, "x");
    advance(1);
    EXPECT_EQ(AdNetworkTestHandle::reports().size(), before);
    EXPECT_EQ(delegate->reports.size(), 4u);
}

TEST_F(QMThirdPartyAdsLoaderTest, FailuresReachTheDelegateWithTheirTextsAndNoFillCodesStaySilent) {
    struct Case {
        Network network;
        unsigned long type;
        int code;
        bool reported;
        const char* message;
    };
    const std::vector<Case> cases = {
        {Network::Baidu, 1, 0, true, "没有广告"},  {Network::Baidu, 1, 1, true, "请求异常"},
        {Network::Baidu, 1, 2, true, "尺寸异常"},  {Network::IFly, 4, 70204, false, ""},
        {Network::IFly, 4, 70200, false, ""},     {Network::IFly, 4, 70500, true, "加载失败"},
        {Network::GDT, 2, 6000, true, "加载失败"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        delegate->reports.clear();
        auto l = QMThirdPartyAdsLoader::create();
        l->setDelegate(delegate);
        AdNetworkTestHandle::failNext(c.network, "p", c.code);
        l->loadThirdPartyAdsWithType(c.type, "p");
        advance(0.3);
        ASSERT_EQ(delegate->reports.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            const auto& r = delegate->reports[0];
            EXPECT_FALSE(r.success);
            EXPECT_EQ(r.type, c.type);
            EXPECT_EQ(r.error.domain, kQMThirdPartyErrorDomain);
            EXPECT_EQ(r.error.code, c.code);
            EXPECT_EQ(r.error.localizedDescription, c.message);
        }
        // The network is idle again: the next load starts and delivers.
        l->loadThirdPartyAdsWithType(c.type, "p");
        advance(0.3);
        ASSERT_FALSE(delegate->reports.empty());
        EXPECT_TRUE(delegate->reports.back().success);
    }
    // An empty list from a network leaves the place empty and the loader idle.
    delegate->reports.clear();
    loader->loadThirdPartyAdsWithType(2, "p");
    loader->nativeAdSuccessToLoad({});
    EXPECT_TRUE(delegate->reports.empty());
    EXPECT_FALSE(loader->pullingTencentAds);
    advance(0.3);
}

TEST_F(QMThirdPartyAdsLoaderTest, TheExchangeDeliversItsReplyForAListPlace) {
    QMAppSettings::setValueForTests("harmightAdsHost", api().baseURL());
    api().on("/r", Json{{"id", "r"}, {"ad", {{"banner_ad", {{"title", "少儿英语"}, {"image_url", "https://i.example.com/a.png"}}}}}});
    loader->loadThirdPartyAdsWithType(3, "107");
    loader->loadThirdPartyAdsWithType(3, "108");   // busy: dropped
    ASSERT_TRUE(runUntil([&] { return !delegate->reports.empty(); }));
    runUntilIdle();
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_TRUE(delegate->reports[0].success);
    EXPECT_EQ(delegate->reports[0].type, 3u);
    EXPECT_EQ(delegate->reports[0].adModel, loader->harmightAds);
    auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(delegate->reports[0].adsObject);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->adsModel->bannerModel->title, "少儿英语");
    EXPECT_EQ(loader->harmightAdsID, "107");
    EXPECT_FALSE(loader->pullingHarmightAds);
    ASSERT_EQ(api().count("/r"), 1u);
    // A list place asks with type 1 and a size of 0 by 0.
    EXPECT_EQ(api().last("/r").json()["imp"][0]["banner"], (Json{{"spaceid", "107"}, {"type", 1}, {"w", 0}, {"h", 0}}));

    api().fail("/r", 500);
    loader->loadThirdPartyAdsWithType(3, "107");
    ASSERT_TRUE(runUntil([&] { return delegate->reports.size() == 2; }));
    EXPECT_FALSE(delegate->reports[1].success);
    EXPECT_EQ(delegate->reports[1].error.domain, kQMThirdPartyErrorDomain);
    EXPECT_EQ(delegate->reports[1].error.code, 1);
}

TEST_F(QMThirdPartyAdsLoaderTest, ASilentNetworkEndsAsAFailureAfterThirtySecondsAndFreesTheLoader) {
    struct Case {
        Network network;
        unsigned long type;
        const char* placement;
    };
    for (const auto& c : std::vector<Case>{{Network::Baidu, 1, "2873614"}, {Network::GDT, 2, "4020716248631520"},
                                           {Network::IFly, 4, "3F9A1C2E7B5D40864E1A9C3B7D2F6E08"}}) {
        SCOPED_TRACE(c.type);
        delegate->reports.clear();
        auto l = QMThirdPartyAdsLoader::create();
        l->setDelegate(delegate);
        AdNetworkTestHandle::silenceNext(c.network, c.placement);
        l->loadThirdPartyAdsWithType(c.type, c.placement);
        advance(29.9);
        EXPECT_TRUE(delegate->reports.empty());
        l->loadThirdPartyAdsWithType(c.type, c.placement);   // still busy: dropped
        advance(0.1);
        ASSERT_EQ(delegate->reports.size(), 1u);
        EXPECT_FALSE(delegate->reports[0].success);
        EXPECT_EQ(delegate->reports[0].type, c.type);
        EXPECT_EQ(delegate->reports[0].error.domain, kQMThirdPartyErrorDomain);
        EXPECT_EQ(delegate->reports[0].error.code, NSURLErrorTimedOut);
        // The next load goes out and delivers.
        l->loadThirdPartyAdsWithType(c.type, c.placement);
        advance(0.3);
        ASSERT_EQ(delegate->reports.size(), 2u);
        EXPECT_TRUE(delegate->reports[1].success);
        // A load answered in time is not failed later by its time-out.
        advance(60);
        EXPECT_EQ(delegate->reports.size(), 2u);
    }
}

TEST_F(QMThirdPartyAdsLoaderTest, AFreedListScreenHearsNothing) {
    loader->loadThirdPartyAdsWithType(2, "p");
    loader->loadThirdPartyAdsWithType(1, "q");
    std::weak_ptr<RecordingAdsDelegate> gone = delegate;
    delegate.reset();   // the list screen went away with the loads under way
    EXPECT_TRUE(gone.expired());
    advance(0.3);
    advance(30);   // neither an answer nor a time-out reaches anybody
    EXPECT_FALSE(loader->pullingTencentAds);
    EXPECT_FALSE(loader->pullingBaiduAds);
}

TEST_F(QMThirdPartyAdsLoaderTest, AnAnswerAfterTheTimeOutIsDropped) {
    // The network takes 40 s: the load has ended as a failure by then.
    AdNetworkTestHandle::fillNext(Network::GDT, "p", {Json{{"adId", "late"}}}, 40);
    loader->loadThirdPartyAdsWithType(2, "p");
    advance(30);
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_FALSE(delegate->reports[0].success);
    advance(10);
    EXPECT_EQ(delegate->reports.size(), 1u);
    EXPECT_FALSE(loader->pullingTencentAds);
    // Our own clients too: the exchange's reply after the time-out is dropped.
    QMAppSettings::setValueForTests("harmightAdsHost", api().baseURL());
    api().on("/r", Json{{"id", "r"}, {"ad", {{"banner_ad", {{"title", "迟到"}}}}}});
    api().hold("/r");
    loader->loadThirdPartyAdsWithType(3, "107");
    ASSERT_TRUE(waitForRequest("/r"));
    advance(30);
    ASSERT_EQ(delegate->reports.size(), 2u);
    EXPECT_EQ(delegate->reports[1].type, 3u);
    EXPECT_EQ(delegate->reports[1].error.code, NSURLErrorTimedOut);
    api().release("/r");
    runUntil([&] { return api().waiting("/r") == 0; });
    advance(1);
    runUntilIdle();
    EXPECT_EQ(delegate->reports.size(), 2u);
}

TEST_F(QMThirdPartyAdsLoaderTest, InMobiAnswersWithItsVideoAdvertOrNothingOrAFailure) {
    InMobiFakeServer::Ad ad;
    ad.title = "英语配音秀";
    ad.mediaFiles = {{1280, 720, 1500, "video/mp4", ""}, {480, 360, 400, "video/mp4", ""}, {640, 480, 800, "video/mp4", ""}};
    inmobi->setAd("1500000000001", ad);
    inmobi->setNoFill("1500000000002");
    inmobi->setFailure("1500000000003", 503);
    QMLoginManager::sharedManager().setIpAddress(std::string("203.0.113.9"));

    loader->loadThirdPartyAdsWithType(5, "1500000000001", 480, 360);
    ASSERT_TRUE(runUntil([&] { return !delegate->reports.empty(); }));
    auto r = delegate->reports[0];
    ASSERT_TRUE(r.success);
    EXPECT_EQ(r.type, 5u);
    EXPECT_EQ(r.adModel, loader->inmobiAds);
    auto model = std::dynamic_pointer_cast<QMInmobiResponseModel>(r.adsObject);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->title, "英语配音秀");
    ASSERT_EQ(model->videos.size(), 3u);
    EXPECT_EQ(model->videos[0]->height, "360");   // smallest first
    EXPECT_EQ(model->videos[1]->height, "480");
    EXPECT_EQ(model->videos[2]->height, "720");
    EXPECT_FALSE(model->startTracking.empty());
    EXPECT_FALSE(model->impressionArray.empty());
    EXPECT_EQ(model->clickUrlString, ad.clickThrough);
    EXPECT_EQ(model->endImageUrlString, ad.endImage);
    EXPECT_EQ(loader->inmobiAds->responseModel, model);

    auto requests = inmobi->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].query["plid"], "1500000000001");
    EXPECT_EQ(requests[0].query["w"], "480");
    EXPECT_EQ(requests[0].query["h"], "360");
    EXPECT_EQ(requests[0].query["protocols"], "3");
    EXPECT_EQ(requests[0].query["ip"], "203.0.113.9");
    EXPECT_EQ(requests[0].query["gender"], "w");

    // The two-value load asks with a size of 0 by 0; no fill is a success without a model.
    auto second = QMThirdPartyAdsLoader::create();
    second->setDelegate(delegate);
    second->loadThirdPartyAdsWithType(5, "1500000000002");
    ASSERT_TRUE(runUntil([&] { return delegate->reports.size() == 2; }));
    EXPECT_TRUE(delegate->reports[1].success);
    EXPECT_FALSE(delegate->reports[1].adsObject);
    EXPECT_EQ(inmobi->requests()[1].query["w"], "0");

    auto third = QMThirdPartyAdsLoader::create();
    third->setDelegate(delegate);
    third->loadThirdPartyAdsWithType(5, "1500000000003", 480, 360);
    ASSERT_TRUE(runUntil([&] { return delegate->reports.size() == 3; }));
    EXPECT_FALSE(delegate->reports[2].success);
    EXPECT_EQ(delegate->reports[2].type, 5u);
    EXPECT_EQ(delegate->reports[2].error.code, 503);
    EXPECT_FALSE(third->pullingInmobiAds);
}

TEST_F(QMThirdPartyAdsLoaderTest, TheVastReaderFillsTheTrackersInDocumentOrder) {
    const std::string vast = R"(<?xml version="1.0"?>
<VAST version="3.0"><Ad id="ad-7"><InLine>
  <AdTitle>  标题  </AdTitle>
  <Impression><![CDATA[http://t.example.com/imp1]]></Impression>
  <Impression>http://t.example.com/imp2?a=1&amp;b=2</Impression>
  <Creatives><Creative><Linear>
    <Duration>00:00:15</Duration>
    <TrackingEvents>
      <Tracking event="creativeView">http://t.example.com/cv</Tracking>
      <Tracking event="start">http://t.example.com/start1</Tracking>
      <Tracking event="start">http://t.example.com/start2</Tracking>
      <Tracking event="firstQuartile">http://t.example.com/q1</Tracking>
      <Tracking event="midpoint">http://t.example.com/q2</Tracking>
      <Tracking event="thirdQuartile">http://t.example.com/q3</Tracking>
      <Tracking event="complete">http://t.example.com/q4</Tracking>
      <Tracking event="pause">http://t.example.com/pause</Tracking>
      <Tracking event="resume">http://t.example.com/resume</Tracking>
      <Tracking event="mute">http://t.example.com/mute</Tracking>
    </TrackingEvents>
    <VideoClicks><ClickThrough>http://land.example.com/</ClickThrough>
      <ClickTracking>http://t.example.com/c1</ClickTracking><ClickTracking>http://t.example.com/c2</ClickTracking></VideoClicks>
    <MediaFiles><MediaFile width="480" height="360" bitrate="400" type="video/mp4">http://v.example.com/a.mp4</MediaFile></MediaFiles>
  </Linear></Creative>
  <Creative><CompanionAds><Companion id="other" width="300" height="250">
    <StaticResource>http://i.example.com/end.jpg</StaticResource>
    <TrackingEvents><Tracking event="creativeView">http://t.example.com/endcv</Tracking></TrackingEvents>
    <CompanionClickThrough>http://land.example.com/end</CompanionClickThrough>
    <CompanionClickTracking>http://t.example.com/ec</CompanionClickTracking>
  </Companion></CompanionAds></Creative></Creatives>
</InLine></Ad></VAST>)";
    auto reader = std::make_shared<QMInmobiResponseXmlParser>();
    std::shared_ptr<QMInmobiResponseModel> model;
    int answers = 0;
    reader->parseXmlWithParser(std::make_shared<NSXMLParser>(vast),
                               [&](const std::shared_ptr<QMInmobiResponseModel>& m) { model = m, ++answers; },
                               [&](const std::string&, const std::optional<NSError>&) { ++answers; });
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->identifier, "ad-7");
    EXPECT_EQ(model->title, "标题");
    EXPECT_EQ(model->impressionArray,
              (std::vector<std::string>{"http://t.example.com/imp1", "http://t.example.com/imp2?a=1&b=2"}));
    EXPECT_EQ(model->duration, "00:00:15");
    EXPECT_EQ(model->createTracking, "http://t.example.com/cv");
    EXPECT_EQ(model->startTracking, "http://t.example.com/start2");
    EXPECT_EQ(model->oneQuarterTracking, "http://t.example.com/q1");
    EXPECT_EQ(model->middleTracking, "http://t.example.com/q2");
    EXPECT_EQ(model->threeQuarterTracking, "http://t.example.com/q3");
    EXPECT_EQ(model->completeTracking, "http://t.example.com/q4");
    EXPECT_EQ(model->pauseTracking, "http://t.example.com/pause");
    EXPECT_EQ(model->resumeTracking, "http://t.example.com/resume");
    EXPECT_EQ(model->clickUrlString, "http://land.example.com/");
    EXPECT_EQ(model->clickTracking, (std::vector<std::string>{"http://t.example.com/c1", "http://t.example.com/c2"}));
    ASSERT_EQ(model->videos.size(), 1u);
    EXPECT_EQ(model->videos[0]->fileUrlString, "http://v.example.com/a.mp4");
    EXPECT_EQ(model->videos[0]->bitrate, "400");
    // A companion that is not the end card still gives its picture, but no size.
    EXPECT_EQ(model->endImageUrlString, "http://i.example.com/end.jpg");
    EXPECT_TRUE(model->endWidth.empty());
    EXPECT_EQ(model->endCreateTracking, "http://t.example.com/endcv");
    EXPECT_EQ(model->endImageClickUrlString, "http://land.example.com/end");
    EXPECT_EQ(model->endClickTracking, std::vector<std::string>{"http://t.example.com/ec"});

    // A broken or empty document gives "parse error" and no model.
    for (const char* bad : {"<VAST><Ad>", ""}) {
        std::string message;
        bool succeeded = false;
        auto again = std::make_shared<QMInmobiResponseXmlParser>();
        again->parseXmlWithParser(std::make_shared<NSXMLParser>(bad), [&](const auto&) { succeeded = true; },
                                  [&](const std::string& m, const std::optional<NSError>& e) {
                                      message = m;
                                      EXPECT_TRUE(e.has_value());
                                  });
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(message, "parse error");
    }
}

}  // namespace
