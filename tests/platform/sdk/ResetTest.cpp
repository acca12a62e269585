#include "platform/core/Json.h"
#include "platform/device/CLLocationManager.h"
#include "platform/device/DeviceTestReset.h"
#include "platform/device/OtherApps.h"
#include "platform/sdk/SdkTestReset.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/sdk/speech/aiengine.h"
#include "platform/sdk/voice/AgoraAudioKitTestHandle.h"
#include "tests/platform/sdk/SdkTestSupport.h"

namespace {

class ResetTest : public SdkTest {};

// A test that leaves the stand-ins changed must not leak into the next one.
TEST_F(ResetTest, ResettingForgetsEveryScriptAccountAndRecord) {
    AiEngineTestHandle::setLatency(9);
    AiEngineTestHandle::refuseNextStart();
    RCIMServer::shared().registerUser("t", "1");
    RCIMServer::shared().setNetworkAvailable(false);
    MtcTestPeer::setNetworkAvailable(false);
    JPUSHService::setupWithOption(Json::object(), "0123456789abcdef01234567", "c", true);
    WXApi::registerApp("wx0000000000000000");
    MobClick::startWithAppkey("k", 0, "c");
    MobClick::event("e");
    OtherApps::install("weixin");
    LocationTestHandle::setServicesEnabled(false);
    AgoraAudioKitTestHandle::userJoined("room", 7);

    resetVendorStandInsForTests();
    resetDeviceServicesForTests();

    EXPECT_TRUE(RCIMServer::shared().networkAvailable());
    EXPECT_EQ(GetAccNetType(), 1);
    EXPECT_FALSE(JPushTestHandle::isSetUp());
    EXPECT_TRUE(AnalyticsRecorder::entries().empty());
    EXPECT_FALSE(OtherApps::isInstalled("weixin"));
    EXPECT_TRUE(CLLocationManager::locationServicesEnabled());
    EXPECT_TRUE(AgoraAudioKitTestHandle::usersIn("room").empty());
    EXPECT_FALSE(WXApi::sendReq(std::make_shared<SendAuthReq>()));
    aiengine* engine = aiengine_new(R"({"appKey":"a","secretKey":"s","provision":"p"})");
    ASSERT_NE(engine, nullptr);
    char id[64];
    EXPECT_EQ(aiengine_start(engine, R"({"request":{"coreType":"en.sent.score","refText":"x"}})", id, nullptr, nullptr), 0);
    aiengine_delete(engine);
}

}  // namespace
