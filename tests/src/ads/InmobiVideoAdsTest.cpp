// The video-advert client against InMobi's VAST server on 127.0.0.1: the query items and
// headers it sends, VAST documents read case by case, no fill, failures and documents that do
// not read; and the splash-advert cache's fill, no fill and bad content.
#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/NSXMLParser.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/InMobiFakeServer.h"
#include "platform/sdk/ads/InmobiSplashAdCache.h"
#include "src/ads/api/QMInMobiService.h"
#include "src/ads/api/QMInmobiAds.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/utils/QMAccountServices.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginAccountServices.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "tests/support/AppTest.h"

namespace {

struct VideoAnswer {
    bool answered = false, success = false;
    std::string message;
    std::shared_ptr<QMInmobiResponseModel> model;
    std::optional<NSError> error;
};

class InmobiVideoAdsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QMLoginAccountServices::install();   // the outside requests' headers, as the app sets them up
        inmobi = std::make_unique<InMobiFakeServer>();
        QMAppSettings::setValueForTests("inmobiAdsHost", inmobi->url());
    }
    void TearDown() override {
        inmobi.reset();
        QMAppSettings::resetForTests();
        QMAccountServices::install(nullptr);
        AppTest::TearDown();
    }
    VideoAnswer query(const std::string& placement, double width = 480, double height = 360) {
        auto answer = std::make_shared<VideoAnswer>();
        QMInmobiAdsService::queryInmobiAdsWithAdsID(
            placement, width, height,
            [answer](long status, const std::string& message, const std::shared_ptr<QMInmobiResponseModel>& model) {
                *answer = {true, status == 1, message, model, std::nullopt};
            },
            [answer](const std::string& message, const std::optional<NSError>& error) { *answer = {true, false, message, nullptr, error}; });
        EXPECT_TRUE(runUntil([&] { return answer->answered; }));
        return *answer;
    }
    static std::shared_ptr<QMInmobiResponseModel> read(const std::string& vast, std::string* failure = nullptr) {
        std::shared_ptr<QMInmobiResponseModel> model;
        auto reader = std::make_shared<QMInmobiResponseXmlParser>();
        reader->parseXmlWithParser(std::make_shared<NSXMLParser>(vast), [&](const auto& m) { model = m; },
                                   [&](const std::string& message, const std::optional<NSError>&) {
                                       if (failure) *failure = message;
                                   });
        return model;
    }
    std::unique_ptr<InMobiFakeServer> inmobi;
};

TEST_F(InmobiVideoAdsTest, TheNetworkReceivesThePlacementTheDeviceAndTheUser) {
    inmobi->setAd("1500000000001", InMobiFakeServer::Ad{});
    DeviceInfoTestHandle::setAdvertising("A1B2C3D4-0000-4000-8000-00000000000B", false);   // tracking limited
    QMLoginManager::sharedManager().setIpAddress(std::string("203.0.113.9"));
    QMLoginManager::sharedManager().setLatitude(31.2304);
    QMLoginManager::sharedManager().setLongtitude(121.4737);
    QMLoginUser::setSex(1);
    ASSERT_TRUE(query("1500000000001", 480, 360.5).success);
    auto sent = inmobi->requests().at(0);
    EXPECT_EQ(sent.query["plid"], "1500000000001");
    EXPECT_EQ(sent.query["w"], "480");
    EXPECT_EQ(sent.query["h"], "360.5");
    EXPECT_EQ(sent.query["protocols"], "3");
    EXPECT_EQ(sent.query["lmt"], "1");
    EXPECT_EQ(sent.query["ip"], "203.0.113.9");
    EXPECT_EQ(sent.query["loc"], "31.230400,121.473700");
    EXPECT_EQ(sent.query["gender"], "m");
    EXPECT_EQ(sent.query["storeurl"], QMAppSettings::text("appStoreURL"));
    EXPECT_FALSE(sent.query["ua"].empty());
    EXPECT_FALSE(sent.query["bundle"].empty());
    EXPECT_FALSE(sent.query["appver"].empty());
    EXPECT_EQ(sent.headers["content-type"], "application/json");
    EXPECT_EQ(sent.headers["x-forwarded-for"], "203.0.113.9");
    // The fresh web agent is stored for the headers and the exchange client.
    EXPECT_EQ(QMLoginManager::sharedManager().userAgent().value_or(""), sent.query["ua"]);
    EXPECT_EQ(sent.headers["user-agent"], sent.query["ua"]);
    EXPECT_EQ(sent.headers["x-device-user-agent"], sent.query["ua"]);

    // Sex 2 or 0 is "w"; an unknown public address leaves "ip" and the header out.
    for (long sex : {2L, 0L}) {
        QMLoginUser::setSex(sex);
        QMLoginManager::sharedManager().setIpAddress(std::nullopt);
        DeviceInfoTestHandle::setAdvertising("A1B2C3D4-0000-4000-8000-00000000000B", true);
        ASSERT_TRUE(query("1500000000001").success);
        auto again = inmobi->requests().back();
        EXPECT_EQ(again.query["gender"], "w") << sex;
        EXPECT_EQ(again.query["lmt"], "0");
        EXPECT_FALSE(again.query.count("ip"));
        EXPECT_FALSE(again.headers.count("x-forwarded-for"));
    }
}

TEST_F(InmobiVideoAdsTest, NoFillFailuresAndDocumentsThatDoNotRead) {
    inmobi->setNoFill("p-none");
    auto none = query("p-none");
    EXPECT_TRUE(none.success);
    EXPECT_EQ(none.message, "no data");
    EXPECT_FALSE(none.model);

    inmobi->setFailure("p-down", 503);
    auto down = query("p-down");
    EXPECT_FALSE(down.success);
    ASSERT_TRUE(down.error);
    EXPECT_EQ(down.error->code, 503);

    // The app's own fake plays a broken network: a document that is cut short, and one that
    // declares entities (no DTD or entity is read).
    ASSERT_TRUE(api().isRunning());
    QMAppSettings::setValueForTests("inmobiAdsHost", api().baseURL());
    for (const std::string& body : {std::string("<VAST><Ad id=\"1\"><InLine>"),
                                    std::string("<?xml version=\"1.0\"?><!DOCTYPE VAST [<!ENTITY e \"boom\">]><VAST><Ad id=\"&e;\"/></VAST>")}) {
        api().on("/showad/v3/vast", [body](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "text/xml";
            response.body = body;
        });
        auto broken = query("p");
        EXPECT_FALSE(broken.success) << body;
        EXPECT_EQ(broken.message, "parse error") << body;
        EXPECT_TRUE(broken.error) << body;
    }
    // A reply of another type fails in the request layer.
    api().on("/showad/v3/vast", [](const RecordedRequest&, LoopbackResponse& response) { response.body = "{}"; });
    EXPECT_FALSE(query("p").success);
    // No endpoint: a failure without error.
    QMAppSettings::setValueForTests("inmobiAdsHost", "");
    auto unset = query("p");
    EXPECT_FALSE(unset.success);
    EXPECT_FALSE(unset.error);
}

TEST_F(InmobiVideoAdsTest, VastDocumentsReadCaseByCase) {
    auto vast = [](const std::string& inner) { return "<VAST version=\"3.0\"><Ad id=\"a\"><InLine>" + inner + "</InLine></Ad></VAST>"; };
    struct Case {
        std::string name;
        std::string document;
        std::function<void(const QMInmobiResponseModel&)> check;
    };
    const std::vector<Case> cases = {
        {"impressions in order", vast("<Impression>http://t/1</Impression><Impression> http://t/2 </Impression>"),
         [](const auto& m) { EXPECT_EQ(m.impressionArray, (std::vector<std::string>{"http://t/1", "http://t/2"})); }},
        {"the last start wins", vast("<Tracking event=\"start\">http://t/s1</Tracking><Tracking event=\"start\">http://t/s2</Tracking>"),
         [](const auto& m) { EXPECT_EQ(m.startTracking, "http://t/s2"); }},
        {"escaped ampersands", vast("<ClickThrough>http://l/?a=1&amp;b=2&amp;c=3</ClickThrough>"),
         [](const auto& m) { EXPECT_EQ(m.clickUrlString, "http://l/?a=1&b=2&c=3"); }},
        {"creative view before the end card", vast("<Tracking event=\"creativeView\">http://t/cv</Tracking>"),
         [](const auto& m) {
             EXPECT_EQ(m.createTracking, "http://t/cv");
             EXPECT_TRUE(m.endCreateTracking.empty());
         }},
        {"creative view after the end card",
         vast("<Companion id=\"endCard\" width=\"480\" height=\"320\"><StaticResource>http://i/e.jpg</StaticResource>"
              "<Tracking event=\"creativeView\">http://t/ecv</Tracking></Companion>"),
         [](const auto& m) {
             EXPECT_EQ(m.endCreateTracking, "http://t/ecv");
             EXPECT_TRUE(m.createTracking.empty());
             EXPECT_EQ(m.endWidth, "480");
             EXPECT_EQ(m.endHeight, "320");
         }},
        {"an unknown event adds nothing", vast("<Tracking event=\"mute\">http://t/m</Tracking>"),
         [](const auto& m) {
             EXPECT_TRUE(m.startTracking.empty() && m.createTracking.empty() && m.pauseTracking.empty());
             EXPECT_TRUE(m.impressionArray.empty());
         }},
        {"another companion", vast("<Companion id=\"banner\" width=\"300\" height=\"250\"><StaticResource>http://i/b.jpg</StaticResource></Companion>"),
         [](const auto& m) {
             EXPECT_EQ(m.endImageUrlString, "http://i/b.jpg");
             EXPECT_TRUE(m.endWidth.empty() && m.endHeight.empty());
         }},
        {"no advert and no media", "<VAST version=\"3.0\"></VAST>",
         [](const auto& m) {
             EXPECT_TRUE(m.identifier.empty());
             EXPECT_TRUE(m.videos.empty());
         }},
    };
    for (const auto& c : cases) {
        auto model = read(c.document);
        ASSERT_TRUE(model) << c.name;
        SCOPED_TRACE(c.name);
        c.check(*model);
    }
}

TEST_F(InmobiVideoAdsTest, MediaFilesComeSmallestFirst) {
    InMobiFakeServer::Ad ad;
    ad.mediaFiles = {{1280, 720, 1500, "video/mp4", ""}, {480, 360, 400, "video/mp4", ""}, {640, 480, 800, "video/mp4", ""}};
    inmobi->setAd("three", ad);
    auto answer = query("three");
    ASSERT_TRUE(answer.model);
    std::vector<std::string> heights;
    for (const auto& v : answer.model->videos) heights.push_back(v->height);
    EXPECT_EQ(heights, (std::vector<std::string>{"360", "480", "720"}));
    ad.mediaFiles = {{640, 480, 800, "video/mp4", ""}};
    inmobi->setAd("one", ad);
    answer = query("one");
    ASSERT_TRUE(answer.model);
    ASSERT_EQ(answer.model->videos.size(), 1u);
    EXPECT_EQ(answer.model->videos[0]->height, "480");
}

class RecordingSplashCacheDelegate : public QMInMobiServiceDelegate {
public:
    void onFill(const std::shared_ptr<UIImage>& image, const std::string& url) override {
        fills.push_back(url);
        lastImage = image;
    }
    void onNoFill() override { ++noFills; }
    std::vector<std::string> fills;
    std::shared_ptr<UIImage> lastImage;
    int noFills = 0;
};

TEST_F(InmobiVideoAdsTest, TheSplashCacheFillsPingsItsTrackersOrHasNothing) {
    auto png = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.9, 0.2, 0.2, 1), {32, 48}));
    const Json content = {{"screenshots", {{"url", "https://i.example.com/splash.png"}, {"w", 32}}}, {"landingURL", "https://land.example.com/s"}};
    const std::string pub = content.dump();
    const Json advert = {{"pubContent", Base64::encode(pub)},
                         {"eventTracking", {{"8", {{"urls", {"https://t.example.com/click"}}}}, {"18", {{"urls", {"https://t.example.com/r1", "https://t.example.com/r2"}}}}}}};
    InmobiSplashAdCacheTestHandle::fillNext(advert.dump(), {{"https://i.example.com/splash.png", *png}});
    auto delegate = std::make_shared<RecordingSplashCacheDelegate>();
    auto service = std::make_shared<QMInMobiService>();
    service->configInMobi(delegate, "agent/1.0");
    const auto params = InmobiSplashAdCacheTestHandle::initParams();
    EXPECT_EQ(params.cacheSize, 10);
    EXPECT_EQ(params.timeoutMilliseconds, 1500);
    EXPECT_EQ(params.logLevel, 0);
    runUntilIdle();
    ASSERT_EQ(delegate->fills, std::vector<std::string>{"https://land.example.com/s"});
    ASSERT_TRUE(delegate->lastImage);
    EXPECT_DOUBLE_EQ(delegate->lastImage->size().width, 32);
    EXPECT_EQ(InmobiSplashAdCacheTestHandle::pingedTrackers(), (std::vector<std::string>{"https://t.example.com/r1", "https://t.example.com/r2"}));
    service->onSplashAdClicked();
    EXPECT_EQ(InmobiSplashAdCacheTestHandle::pingedTrackers().back(), "https://t.example.com/click");
    EXPECT_EQ(service->userAgent, "agent/1.0");

    // No fill, content that is not Base64 JSON, and a picture missing from the bytes.
    const std::vector<std::function<void()>> empties = {
        [] { InmobiSplashAdCacheTestHandle::noFillNext(); },
        [&] { InmobiSplashAdCacheTestHandle::fillNext(Json{{"pubContent", "%%% not base64"}}.dump(), {{"https://i.example.com/splash.png", *png}}); },
        [&] { InmobiSplashAdCacheTestHandle::fillNext(advert.dump(), {}); },
    };
    for (std::size_t i = 0; i < empties.size(); ++i) {
        empties[i]();
        service->inmobiSplashAdCache->getAdFromInmobiSplashAdCache(service);
        runUntilIdle();
        EXPECT_EQ(delegate->noFills, int(i + 1)) << i;
    }
    EXPECT_EQ(delegate->fills.size(), 1u);
    EXPECT_EQ(InmobiSplashAdCacheTestHandle::pingedTrackers().size(), 3u);   // nothing more pinged
}

}  // namespace
