#include "src/CommonLib/QMUserVideoTalkSDK/BVCallKitAccount.h"

#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"

void BVCallKitAccount::login(const Json& userID, const std::string& ucid) {
    BVVideoTalkSDKManager::shareInstance()->loadAVSDKConfigWithUid(userID, ucid);
}

void BVCallKitAccount::logout() { BVVideoTalkSDKManager::Logout(); }

void BVCallKitAccount::install() { QMCallKitAccount::install(std::make_shared<BVCallKitAccount>()); }
