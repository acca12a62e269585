#include "platform/core/Json.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace {

using AdNetworkTestHandle::Network;

// Plays the application's advert loader: records what each network answers.
struct Loader : BaiduMobAdNativeAdDelegate, GDTNativeAdDelegate, IFLYNativeAdDelegate, BaiduMobAdSplashDelegate,
                GDTSplashAdDelegate {
    std::string baiduPlacement = "2058492";
    std::vector<std::string> events;
    std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>> baidu;
    std::vector<std::shared_ptr<GDTNativeAdData>> gdt;
    std::vector<std::shared_ptr<IFLYNativeAdData>> ifly;
    std::string publisherId() override { return "ccb60059"; }
    std::string apId() override { return baiduPlacement; }
    void nativeAdObjectsSuccessLoad(const std::vector<std::shared_ptr<BaiduMobAdNativeAdObject>>& o) override {
        baidu = o;
        events.push_back("baidu:" + std::to_string(o.size()));
    }
    void nativeAdsFailLoad(int reason) override { events.push_back("baidu-fail:" + std::to_string(reason)); }
    void nativeAdSuccessToLoad(const std::vector<std::shared_ptr<GDTNativeAdData>>& d) override {
        gdt = d;
        events.push_back("gdt:" + std::to_string(d.size()));
    }
    void nativeAdFailToLoad(const NSError& e) override { events.push_back("gdt-fail:" + std::to_string(e.code)); }
    void nativeAdReceived(const std::vector<std::shared_ptr<IFLYNativeAdData>>& d) override {
        ifly = d;
        events.push_back("ifly:" + std::to_string(d.size()));
    }
    void nativeAdFailToLoad(const AdError& e) override { events.push_back("ifly-fail:" + std::to_string(e.errorCode)); }
    void splashSuccessPresentScreen(BaiduMobAdSplash&) override { events.push_back("baidu-splash-shown"); }
    void splashlFailPresentScreen(BaiduMobAdSplash&, int reason) override {
        events.push_back("baidu-splash-fail:" + std::to_string(reason));
    }
    void splashDidClicked(BaiduMobAdSplash&) override { events.push_back("baidu-splash-click"); }
    void splashAdSuccessPresentScreen(GDTSplashAd&) override { events.push_back("gdt-splash-shown"); }
    void splashAdFailToPresent(GDTSplashAd&, const NSError& e) override {
        events.push_back("gdt-splash-fail:" + std::to_string(e.code));
    }
    void splashAdClicked(GDTSplashAd&) override { events.push_back("gdt-splash-click"); }
};

class AdNetworksTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        AdNetworkTestHandle::reset();
        loader = std::make_shared<Loader>();
    }
    std::shared_ptr<Loader> loader;
};

TEST_F(AdNetworksTest, NativeLoadsAnswerOnTheClockWithTheScriptedFill) {
    AdNetworkTestHandle::fillNext(Network::GDT, "9040714184494018",
                                  {Json{{"adId", "g1"}, {"title", "学英语"}, {"img", "https://ads.example.com/g1.jpg"}}});
    auto gdt = std::make_shared<GDTNativeAd>("1105344611", "9040714184494018");
    gdt->delegate = loader;
    gdt->loadAd(1);
    auto ifly = std::make_shared<IFLYNativeAd>("5a1b2c3d", "0123456789ABCDEF0123456789ABCDEF");
    ifly->delegate = loader;
    ifly->loadAd(1);
    auto baidu = std::make_shared<BaiduMobAdNative>();
    baidu->delegate = loader;
    baidu->requestNativeAds();

    RunLoop::main().advance(0.2);
    EXPECT_TRUE(loader->events.empty());   // the networks take their fill time
    RunLoop::main().advance(0.2);
    EXPECT_EQ(loader->events, (std::vector<std::string>{"gdt:1", "ifly:1", "baidu:1"}));
    EXPECT_EQ(loader->gdt[0]->property("title"), "学英语");
    EXPECT_EQ(loader->gdt[0]->property("img"), "https://ads.example.com/g1.jpg");
    EXPECT_FALSE(loader->ifly[0]->property("image").empty());
    EXPECT_FALSE(loader->baidu[0]->mainImageURLString.empty());

    // Attaching, showing and clicking are reported to the network, in order.
    auto cell = std::make_shared<UIView>();
    gdt->attachAd(loader->gdt[0], cell);
    gdt->clickAd(loader->gdt[0]);
    EXPECT_TRUE(ifly->attachAd(loader->ifly[0], cell));
    EXPECT_FALSE(ifly->attachAd(loader->ifly[0], nullptr));
    loader->baidu[0]->trackImpression(cell);
    std::vector<std::string> kinds;
    for (const auto& r : AdNetworkTestHandle::reports()) kinds.push_back(r.network + ":" + r.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"gdt:load", "ifly:load", "baidu:load", "gdt:attach", "gdt:impression",
                                               "gdt:click", "ifly:attach", "ifly:impression", "baidu:impression"}));
    EXPECT_EQ(AdNetworkTestHandle::reports()[5].adId, "g1");
}

TEST_F(AdNetworksTest, EmptyFillsFailuresAndSilence) {
    struct Case {
        const char* name;
        std::function<void()> script;
        std::function<void()> load;
        std::string expected;   // empty: nothing arrives
    };
    auto gdt = std::make_shared<GDTNativeAd>("1105344611", "p-gdt");
    gdt->delegate = loader;
    auto ifly = std::make_shared<IFLYNativeAd>("5a1b2c3d", "p-ifly");
    ifly->delegate = loader;
    auto baidu = std::make_shared<BaiduMobAdNative>();
    baidu->delegate = loader;
    const std::vector<Case> cases = {
        {"baidu empty", [] { AdNetworkTestHandle::fillNext(Network::Baidu, "2058492", {}); }, [&] { baidu->requestNativeAds(); }, "baidu-fail:0"},
        {"baidu request failed", [] { AdNetworkTestHandle::failNext(Network::Baidu, "2058492", 1); }, [&] { baidu->requestNativeAds(); }, "baidu-fail:1"},
        {"gdt empty", [] { AdNetworkTestHandle::fillNext(Network::GDT, "p-gdt", {}); }, [&] { gdt->loadAd(1); }, "gdt-fail:5004"},
        {"gdt failure", [] { AdNetworkTestHandle::failNext(Network::GDT, "p-gdt", 3001); }, [&] { gdt->loadAd(1); }, "gdt-fail:3001"},
        {"gdt count 0", [] {}, [&] { gdt->loadAd(0); }, "gdt-fail:4001"},
        {"ifly empty", [] { AdNetworkTestHandle::fillNext(Network::IFly, "p-ifly", {}); }, [&] { ifly->loadAd(1); }, "ifly:0"},
        {"ifly no fill", [] { AdNetworkTestHandle::failNext(Network::IFly, "p-ifly", IFLY_AD_NO_FILL); }, [&] { ifly->loadAd(1); }, "ifly-fail:70200"},
        {"ifly silent", [] { AdNetworkTestHandle::silenceNext(Network::IFly, "p-ifly"); }, [&] { ifly->loadAd(1); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->events.clear();
        c.script();
        c.load();
        RunLoop::main().advance(10);
        if (c.expected.empty()) EXPECT_TRUE(loader->events.empty());
        else EXPECT_EQ(loader->events, std::vector<std::string>{c.expected});
    }

    // A network object whose delegate is gone answers nobody.
    auto orphan = std::make_shared<GDTNativeAd>("1105344611", "p-gdt");
    {
        auto gone = std::make_shared<Loader>();
        orphan->delegate = gone;
        orphan->loadAd(1);
    }
    RunLoop::main().advance(1);
}

TEST_F(AdNetworksTest, SplashesShowOrGiveUpAndReportClicks) {
    auto window = std::make_shared<UIWindow>();
    auto container = std::make_shared<UIView>();
    auto baidu = std::make_shared<BaiduMobAdSplash>();
    baidu->delegate = loader;
    baidu->setAdUnitTag("7000001");
    baidu->loadAndDisplayUsingContainerView(container);
    auto gdt = std::make_shared<GDTSplashAd>("1105344611", "8000000000000001");
    gdt->delegate = loader;
    gdt->setFetchDelay(3);
    gdt->loadAdAndShowInWindow(window, container);
    RunLoop::main().advance(1);
    EXPECT_EQ(loader->events, (std::vector<std::string>{"baidu-splash-shown", "gdt-splash-shown"}));
    baidu->userTapped();
    gdt->userTapped();
    EXPECT_EQ(loader->events.back(), "gdt-splash-click");

    // A fill slower than the fetch delay is given up when the delay runs out.
    loader->events.clear();
    AdNetworkTestHandle::fillNext(Network::GDT, "8000000000000001", {Json::object()}, 5.0);
    auto slow = std::make_shared<GDTSplashAd>("1105344611", "8000000000000001");
    slow->delegate = loader;
    slow->loadAdAndShowInWindow(window, nullptr);
    RunLoop::main().advance(2.9);
    EXPECT_TRUE(loader->events.empty());
    RunLoop::main().advance(0.2);
    EXPECT_EQ(loader->events, std::vector<std::string>{"gdt-splash-fail:4004"});
    auto noWindow = std::make_shared<GDTSplashAd>("1105344611", "8000000000000001");
    noWindow->delegate = loader;
    noWindow->loadAdAndShowInWindow(nullptr, nullptr);
    RunLoop::main().advance(1);
    EXPECT_EQ(loader->events.back(), "gdt-splash-fail:4001");
}

}  // namespace
