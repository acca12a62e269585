// The ad exchange client against the fake API server playing the exchange ("/r") and its
// trackers: the request as the exchange receives it, the reply and its failures, the picture
// shown in a host view with one show report, and a click report per tap opening the advert
// through the delegate, the web screen or nothing.
#include "src/ads/api/QMHarmightAds.h"

#include "src/ads/api/QMAdsParamData.h"

#include "platform/core/Json.h"
#include "platform/core/Regex.h"
#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSBundle.h"
#include "src/foundation/utils/BVUtil.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/ads/api/QMHarmightAdsService.h"
#include "src/ads/api/QMHarmightRequestModel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMAppSettings.h"
#include "src/net/QMLoginManager.h"
#include "tests/support/ui/ScreenTest.h"

#include <algorithm>

namespace {

class RecordingExchangeDelegate : public QMHarmightsAdsDelegate {
public:
    void harmightAdsLoadSuccess(QMHarmightAds&, const std::shared_ptr<QMHarmightResponseModel>& model) override {
        events.push_back("loaded");
        loaded = model;
    }
    void harmightAdsLoadFail(QMHarmightAds&, const NSError& error) override {
        events.push_back("failed");
        failure = error;
    }
    void harmightAdsShowSuccess(QMHarmightAds&) override { events.push_back("shown"); }
    bool harmightAdsClicked(QMHarmightAds&, const std::shared_ptr<QMHarmightResponseModel>&) override {
        events.push_back("clicked");
        return opensClicks;
    }
    bool opensClicks = true;
    std::vector<std::string> events;
    std::shared_ptr<QMHarmightResponseModel> loaded;
    NSError failure;
};

class HarmightAdsTest : public ScreenTest {
protected:
    // The pictures, sounds and pages come from the fake server over plain HTTP, as from an
    // outside host: the views that fetch them trust no test authority.
    FakeApiServer::Scheme apiScheme() const override { return FakeApiServer::Scheme::HTTP; }
    void SetUp() override {
        ScreenTest::SetUp();
        QMAppSettings::setValueForTests("harmightAdsHost", api().baseURL());
        auto png = UIImagePNGRepresentation(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.1, 0.6, 0.3, 1), {64, 34}));
        const std::string bytes(png->begin(), png->end());
        api().on("/img/ad.png", [bytes](const RecordedRequest&, LoopbackResponse& response) {
            response.contentType = "image/png";
            response.body = bytes;
        });
        api().onPrefix("/track/", [](const RecordedRequest&, LoopbackResponse& response) { response.body = "ok"; });
        delegate = std::make_shared<RecordingExchangeDelegate>();
    }
    void TearDown() override {
        QMAppSettings::resetForTests();
        ScreenTest::TearDown();
    }
    Json reply(const std::string& image = "/img/ad.png") {
        return Json{{"id", "resp-1"},
                    {"ad", {{"impid", "imp-1"}, {"price", 12.5}, {"lattr", 2},
                            {"banner_ad", {{"mtype", 1}, {"title", "少儿英语"}, {"desc", "试听"}, {"landing", "https://land.example.com/kids"},
                                           {"w", 640}, {"h", 340}, {"image_url", image.empty() ? "" : api().baseURL() + image},
                                           {"impress", {api().baseURL() + "/track/imp1", 42, api().baseURL() + "/track/imp2"}},
                                           {"click", {api().baseURL() + "/track/click1", nullptr}}}}}}};
    }
    void serve(const Json& document) { api().on("/r", document); }
    std::shared_ptr<QMHarmightAds> loadedAds() {
        auto ads = std::make_shared<QMHarmightAds>();
        ads->setDelegate(delegate);
        ads->queryHarmightAdsWithID("106", 3, 375, 480);
        EXPECT_TRUE(runUntil([&] { return !delegate->events.empty(); }));
        return ads;
    }
    // Tracker paths hit so far, sorted: the fetches run side by side, so their order is free.
    std::vector<std::string> trackerHits() {
        std::vector<std::string> out;
        for (const auto& r : api().requests())
            if (r.path.rfind("/track/", 0) == 0) out.push_back(r.path);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::shared_ptr<RecordingExchangeDelegate> delegate;
};

TEST_F(HarmightAdsTest, TheExchangeReceivesTheSpaceTheAppAndTheDevice) {
    auto carrier = std::make_shared<CTCarrier>();
    carrier->carrierName = "中国联通";
    DeviceInfoTestHandle::setCarrier(carrier);
    DeviceInfoTestHandle::setIdentifierForVendor("6D1E1F4A-0000-4000-8000-00000000000A");
    DeviceInfoTestHandle::setAdvertising("A1B2C3D4-0000-4000-8000-00000000000B", true);
    DeviceInfoTestHandle::setMachineName("iPhone9,1");
    DeviceInfoTestHandle::setSystemVersion("10.3.1");
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    QMLoginManager::sharedManager().setUserAgent(std::string());
    QMLoginManager::sharedManager().setLatitude(31.2304);
    QMLoginManager::sharedManager().setLongtitude(121.4737);
    serve(reply());

    auto ads = loadedAds();
    auto sent = api().last("/r");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
    const Json body = sent.json();
    ASSERT_TRUE(body.is_object()) << sent.body;
    EXPECT_EQ(body["app"], (Json{{"id", "hm7Q2x9KdL4pR8sT1v"}, {"cat", {"11103", "11105", "11106", "11107"}}, {"name", "英语配音秀"},
                                 {"bundle", *NSBundle::mainBundle()->bundleIdentifier()}}));
    ASSERT_EQ(body["imp"].size(), 1u);
    EXPECT_EQ(body["imp"][0]["banner"], (Json{{"spaceid", "106"}, {"type", 3}, {"w", 375}, {"h", 480}}));
    // Ids: the device time, then a random part of at most eight digits without leading zeros.
    const std::string idPattern = "\\d{8}-\\d{6}_(reqid|impid)_(0|[1-9]\\d{0,7})";
    EXPECT_TRUE(Regex::fullMatch(idPattern, body["id"].get<std::string>())) << body["id"];
    EXPECT_TRUE(Regex::fullMatch(idPattern, body["imp"][0]["id"].get<std::string>())) << body["imp"][0]["id"];
    EXPECT_NE(body["id"].get<std::string>().find("_reqid_"), std::string::npos);
    EXPECT_EQ(body["id"].get<std::string>().substr(0, 15), body["imp"][0]["id"].get<std::string>().substr(0, 15));

    const Json& device = body["device"];
    EXPECT_EQ(device["w"], 375);
    EXPECT_EQ(device["h"], 667);
    EXPECT_EQ(device["geo"], (Json{{"lat", 31.2304}, {"lon", 121.4737}}));
    EXPECT_EQ(device["did"], "6D1E1F4A-0000-4000-8000-00000000000A");
    EXPECT_EQ(device["ifa"], "A1B2C3D4-0000-4000-8000-00000000000B");
    EXPECT_EQ(device["make"], "Apple");
    EXPECT_EQ(device["model"], "iPhone9,1");
    EXPECT_EQ(device["os"], "iOS");
    EXPECT_EQ(device["osv"], "10.3.1");
    EXPECT_EQ(device["carrier"], "46001");
    EXPECT_EQ(device["connectiontype"], 2);
    EXPECT_EQ(device["devicetype"], 0);
    // The web agent was stored without the version suffix; the request and the object carry it.
    const std::string stored = QMLoginManager::sharedManager().userAgent().value_or("");
    EXPECT_FALSE(stored.empty());
    EXPECT_EQ(stored.find("/APP-VERSION="), std::string::npos);
    EXPECT_EQ(device["ua"], stored + "/APP-VERSION=" + BVUtil::bundleShortVersionString());
    EXPECT_EQ(ads->userAgent, device["ua"].get<std::string>());
    for (auto it = body.begin(); it != body.end(); ++it) EXPECT_FALSE(it.value().is_null()) << it.key();
    for (auto it = device.begin(); it != device.end(); ++it) EXPECT_FALSE(it.value().is_null()) << it.key();

    EXPECT_EQ(delegate->events, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(ads->banner());
    EXPECT_EQ(ads->banner()->title, "少儿英语");
    // Tracker lists keep only the addresses, in reply order.
    EXPECT_EQ(ads->banner()->impressUrlArray, (std::vector<std::string>{api().baseURL() + "/track/imp1", api().baseURL() + "/track/imp2"}));
    EXPECT_EQ(ads->banner()->clickUrlArray, std::vector<std::string>{api().baseURL() + "/track/click1"});
}

TEST_F(HarmightAdsTest, CarrierAndConnectionCodesFollowTheirTables) {
    struct CarrierCase {
        std::optional<std::string> name;
        std::optional<std::string> code;
    };
    for (const auto& c : std::vector<CarrierCase>{{"中国移动", "46000"}, {"中国联通", "46001"}, {"中国电信", "46003"}, {"中国铁通", "46020"},
                                                  {"Vodafone", std::nullopt}, {std::nullopt, std::nullopt}}) {
        if (c.name) {
            auto carrier = std::make_shared<CTCarrier>();
            carrier->carrierName = *c.name;
            DeviceInfoTestHandle::setCarrier(carrier);
        } else {
            DeviceInfoTestHandle::setCarrier(nullptr);
        }
        const Json device = QMHarmightAdsService::generateDeviceModel()->dictionaryValue();
        if (c.code) EXPECT_EQ(device["carrier"], *c.code) << c.name.value_or("no SIM");
        else EXPECT_FALSE(device.contains("carrier")) << c.name.value_or("no SIM");
    }
    struct ConnectionCase {
        unsigned long network;
        long connection;
    };
    for (const auto& c : std::vector<ConnectionCase>{{0, 0}, {1, 3}, {2, 4}, {3, 5}, {4, 5}, {5, 2}, {6, 0}})
        EXPECT_EQ(QMHarmightAdsService::connectionType(c.network), c.connection) << c.network;
    // No vendor identifier: "did" is left out; a tablet is device type 1.
    DeviceInfoTestHandle::setIdentifierForVendor("");
    DeviceInfoTestHandle::setMachineName("iPad6,7");
    const Json device = QMHarmightAdsService::generateDeviceModel()->dictionaryValue();
    EXPECT_FALSE(device.contains("did"));
    EXPECT_EQ(device["devicetype"], 1);
    DeviceInfoTestHandle::setMachineName("iPhone9,1");
}

TEST_F(HarmightAdsTest, FailuresComeInTheExchangesDomain) {
    struct Case {
        std::string name;
        std::function<void()> serve;
        long code;
    };
    const std::vector<Case> cases = {
        {"empty reply", [&] { api().on("/r", [](const RecordedRequest&, LoopbackResponse& r) { r.status = 204; }); }, 0},
        {"empty 200", [&] { api().on("/r", [](const RecordedRequest&, LoopbackResponse& r) { r.body = ""; }); }, 0},
        {"server error", [&] { serve(reply()), api().fail("/r", 502); }, 1},
        {"not JSON", [&] { api().on("/r", [](const RecordedRequest&, LoopbackResponse& r) { r.body = "<html>busy</html>"; }); }, 1},
        {"connection lost", [&] { serve(reply()), api().drop("/r"); }, 1},
        {"no endpoint", [&] { QMAppSettings::setValueForTests("harmightAdsHost", ""); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        api().clearFaults("/r");
        QMAppSettings::setValueForTests("harmightAdsHost", api().baseURL());
        delegate->events.clear();
        c.serve();
        auto ads = loadedAds();
        ASSERT_EQ(delegate->events, std::vector<std::string>{"failed"});
        EXPECT_EQ(delegate->failure.domain, "HarmightErrorDomain");
        EXPECT_EQ(delegate->failure.code, c.code);
        if (c.code == 0) { EXPECT_EQ(delegate->failure.userInfo["message"], "没有广告"); }
        EXPECT_FALSE(ads->responseModel);
    }
    // JSON of another shape is a success with an empty model.
    api().clearFaults("/r");
    QMAppSettings::setValueForTests("harmightAdsHost", api().baseURL());
    delegate->events.clear();
    serve(Json::array({1, 2}));
    auto ads = loadedAds();
    EXPECT_EQ(delegate->events, std::vector<std::string>{"loaded"});
    ASSERT_TRUE(ads->responseModel);
    EXPECT_FALSE(ads->banner());
    // A freed advert object hears nothing.
    delegate->events.clear();
    serve(reply());
    auto gone = std::make_shared<QMHarmightAds>();
    gone->setDelegate(delegate);
    gone->queryHarmightAdsWithID("106", 1, 0, 0);
    gone.reset();
    ASSERT_TRUE(waitForRequest("/r", api().count("/r")));
    runUntilIdle();
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(HarmightAdsTest, AShownAdvertReportsOneShowAndAClickPerTap) {
    serve(reply());
    auto screen = push<UIViewController>();
    auto host = std::make_shared<UIView>(CGRect{0, 100, 375, 199});
    screen->view()->addSubview(host);
    auto label = std::make_shared<UIView>(CGRect{345, 183, 30, 16});
    host->addSubview(label);

    auto ads = loadedAds();
    ads->showInView(host);
    ASSERT_TRUE(runUntil([&] { return delegate->events.size() == 2; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"loaded", "shown"}));
    auto picture = std::dynamic_pointer_cast<UIImageView>(host->subviews().front());
    ASSERT_TRUE(picture);   // behind the host's other views, filling it
    EXPECT_TRUE(picture->image());
    EXPECT_EQ(picture->frame(), host->bounds());
    ASSERT_TRUE(runUntil([&] { return trackerHits().size() == 2; }));
    ads->reportAdsShow();   // once per object
    for (const auto& r : api().requests()) {
        if (r.path.rfind("/track/", 0) == 0) { EXPECT_EQ(r.header("User-Agent"), ads->userAgent) << r.path; }
    }

    // The delegate opens the advert: a click report per tap, no page of our own.
    ASSERT_TRUE(driver().tap(host));
    ASSERT_TRUE(driver().tap(host));
    ASSERT_TRUE(runUntil([&] { return trackerHits().size() == 4; }));
    EXPECT_EQ(trackerHits(), (std::vector<std::string>{"/track/click1", "/track/click1", "/track/imp1", "/track/imp2"}));
    EXPECT_FALSE(screen->presentedViewController() || navigation()->presentedViewController());
    screenshot("exchange_advert_in_host");

    // A delegate that leaves clicks alone: the landing page opens from the current screen.
    delegate->opensClicks = false;
    ads->setCurrentViewController(screen);
    ASSERT_TRUE(driver().tap(host));
    runUntilIdle();
    auto presented = [&] { return screen->presentedViewController() ? screen->presentedViewController() : navigation()->presentedViewController(); };
    auto web = std::dynamic_pointer_cast<QMCommonWebViewController>(presented());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->titleStr, "少儿英语");
    EXPECT_EQ(web->urlString, "https://land.example.com/kids");
    screenshot("exchange_landing_page");
    presented()->presentingViewController()->dismissViewControllerAnimated(false);
    runUntilIdle();

    // No delegate and no screen: only the click report.
    ads->delegate.reset();
    ads->currentViewController.reset();
    ASSERT_TRUE(driver().tap(host));
    ASSERT_TRUE(runUntil([&] { return trackerHits().size() == 6; }));
    EXPECT_FALSE(presented());
}

TEST_F(HarmightAdsTest, AnAdvertWithoutPictureFailsToShowAndTakesNoTap) {
    serve(reply(""));
    auto screen = push<UIViewController>();
    auto host = std::make_shared<UIView>(CGRect{0, 100, 375, 199});
    screen->view()->addSubview(host);
    auto ads = loadedAds();
    ads->showInView(host);
    ASSERT_TRUE(runUntil([&] { return delegate->events.size() == 2; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"loaded", "failed"}));
    EXPECT_TRUE(host->gestureRecognizers().empty());
    runUntilIdle();
    EXPECT_TRUE(trackerHits().empty());
    EXPECT_FALSE(ads->showReported());
}

TEST_F(HarmightAdsTest, TheParameterCollectorWritesFlatTexts) {
    const std::vector<std::string> names = {"no network", "2G", "3G", "4G", "LTE", "Wifi", ""};
    for (unsigned long code = 0; code < names.size(); ++code) EXPECT_EQ(QMAdsParamData::networkName(code), names[code]) << code;
    auto carrier = std::make_shared<CTCarrier>();
    carrier->carrierName = "中国移动";
    DeviceInfoTestHandle::setCarrier(carrier);
    Reachability::setStatusForTests(NetworkReachabilityStatus::ReachableViaWiFi);
    QMAdsParamData data;
    data.adWidth = 320;
    data.adHeight = 50.5;
    const std::string text = data.dataParam();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const Json parsed = Json::parse(text, nullptr, false);
    ASSERT_TRUE(parsed.is_object()) << text;
    EXPECT_EQ(parsed["os"], "2");
    EXPECT_EQ(parsed["network"], "Wifi");
    EXPECT_EQ(parsed["imsi"], "中国移动");
    EXPECT_EQ(parsed["width"], "320.000000");
    EXPECT_EQ(parsed["height"], "50.500000");
    EXPECT_EQ(parsed["screen-width"], "375.000000");
    EXPECT_EQ(parsed["screen-height"], "667.000000");
    EXPECT_EQ(parsed["model"], "iPhone");
}

}  // namespace
