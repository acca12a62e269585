#include "platform/sdk/SdkTestReset.h"

#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/ads/InmobiSplashAdCache.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/sdk/callkit/MtcTestPeer.h"
#include "platform/sdk/common/VendorAppTestHandle.h"
#include "platform/sdk/common/VendorStartLog.h"
#include "platform/sdk/filestore/QNUploadManager.h"
#include "platform/sdk/im/RCIMClient.h"
#include "platform/sdk/im/RCIMServer.h"
#include "platform/sdk/pay/AlipaySDK.h"
#include "platform/sdk/push/JPUSHService.h"
#include "platform/sdk/social/TencentOAuth.h"
#include "platform/sdk/social/WXApi.h"
#include "platform/sdk/social/WeiboSDK.h"
#include "platform/sdk/speech/AiEngineTestHandle.h"
#include "platform/sdk/voice/AgoraAudioKitTestHandle.h"

void resetVendorStandInsForTests() {
    AiEngineTestHandle::reset();
    RCIMServer::shared().reset();
    RCIMClient::setServiceHost({});
    MtcTestPeer::reset();
    JPushTestHandle::reset();
    VendorAppTestHandle::reset();
    VendorStartLog::reset();
    WXApi::resetForTests();
    WeiboSDK::resetForTests();
    QQApiInterface::resetForTests();
    AlipaySDK::defaultService().resetForTests();
    AnalyticsRecorder::reset();
    AdNetworkTestHandle::reset();
    InmobiSplashAdCacheTestHandle::reset();
    QNConfiguration::setDefaultUpHost({});
    AgoraAudioKitTestHandle::reset();
}
