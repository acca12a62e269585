#include "src/foundation/log/QMGetDeviceInfoService.h"

#include "platform/device/DeviceInfo.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/kit/UIWebView.h"
#include "src/foundation/utils/QMFoundationSettings.h"
#include "tests/src/foundation/support/FakeAccountServices.h"
#include "tests/support/AppTest.h"

namespace {
class DeviceNetworkFactsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        account = FakeAccountServices::install();
        DeviceInfoTestHandle::reset();
        QMFoundationSettings::setValueForTests("publicIPServiceURL", api().url("/ip"));
    }
    std::shared_ptr<FakeAccountServices> account;
};
}  // namespace

TEST_F(DeviceNetworkFactsTest, NetworkTypeFollowsTheConnectionAndRadio) {
    struct Case {
        NetworkReachabilityStatus status;
        const char* radio;
        unsigned long type;
    };
    const Case cases[] = {
        {NetworkReachabilityStatus::NotReachable, "", 0},
        {NetworkReachabilityStatus::ReachableViaWiFi, CTRadioAccessTechnologyLTE, 5},
        {NetworkReachabilityStatus::ReachableViaWWAN, CTRadioAccessTechnologyEdge, 1},
        {NetworkReachabilityStatus::ReachableViaWWAN, CTRadioAccessTechnologyGPRS, 1},
        {NetworkReachabilityStatus::ReachableViaWWAN, CTRadioAccessTechnologyWCDMA, 2},
        {NetworkReachabilityStatus::ReachableViaWWAN, CTRadioAccessTechnologyHSDPA, 2},
        {NetworkReachabilityStatus::ReachableViaWWAN, CTRadioAccessTechnologyLTE, 3},
        {NetworkReachabilityStatus::ReachableViaWWAN, "", 0},
    };
    for (const auto& c : cases) {
        Reachability::setStatusForTests(c.status);
        DeviceInfoTestHandle::setRadioAccessTechnology(c.radio);
        EXPECT_EQ(QMGetDeviceInfoService::getNetworktype(), c.type) << c.radio;
    }
}

TEST_F(DeviceNetworkFactsTest, CarrierNameOrNothingWithoutASim) {
    DeviceInfoTestHandle::setCarrier(nullptr);
    EXPECT_FALSE(QMGetDeviceInfoService::getCarrierName());
    auto carrier = std::make_shared<CTCarrier>();
    carrier->carrierName = "中国联通";
    DeviceInfoTestHandle::setCarrier(carrier);
    EXPECT_EQ(QMGetDeviceInfoService::getCarrierName(), "中国联通");
}

TEST_F(DeviceNetworkFactsTest, UserAgentLosesLineFeedsAndBackslashesOnly) {
    EXPECT_EQ(QMGetDeviceInfoService::clearJSONString("Mozilla/5.0 (iPhone\\; CPU)\nMobile/13F69\r"),
              "Mozilla/5.0 (iPhone; CPU)Mobile/13F69\r");
    EXPECT_EQ(QMGetDeviceInfoService::getUserAgent(), QMGetDeviceInfoService::clearJSONString(UIWebView::defaultUserAgent()));
    NSUserDefaults::standardUserDefaults()->registerDefaults({{"UserAgent", "Agent\\1\n/APP-VERSION=5.3.0"}});
    EXPECT_EQ(QMGetDeviceInfoService::getUserAgent(), "Agent1/APP-VERSION=5.3.0");
}

TEST_F(DeviceNetworkFactsTest, PublicIpIsStoredAsItCameAndAFailureStoresNothing) {
    api().on("/ip", [](const RecordedRequest&, LoopbackResponse& r) { r.body = " 198.51.100.4\n"; });
    EXPECT_FALSE(QMGetDeviceInfoService::getIpAddress());   // answers nothing, even later
    ASSERT_TRUE(runUntil([&] { return account->ipAddress().has_value(); }));
    EXPECT_EQ(account->ipAddress(), " 198.51.100.4\n");
    EXPECT_FALSE(QMGetDeviceInfoService::getIpAddress());

    api().fail("/ip", 500);
    QMGetDeviceInfoService::getIp();
    ASSERT_TRUE(runUntil([&] { return !account->ipAddress().has_value(); }));
}
