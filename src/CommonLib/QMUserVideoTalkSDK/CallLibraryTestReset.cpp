#include "src/CommonLib/QMUserVideoTalkSDK/CallLibraryTestReset.h"

#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVCallConfigManagers.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVTextChatManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallIncoming.h"
#include "src/CommonLib/QMUserVideoTalkSDK/FloatWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcCallGlue.h"
#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/teacherchat/api/BVChatCache.h"

void resetCallLibraryForTests() {
    CallingViewController::keepAlive().reset();
    BVVideoTalkSDKManager::resetForTests();
    CallIncoming::resetForTests();
    BVJusTalkConfigHandler::resetForTests();
    QMVideoTalkSDKLocalization::resetForTests();
    CallGlueResetForTests();
    BVTextChatManager::resetForTests();
    BVChatCache::resetForTests();
    MtcDoodleManager::resetForTests();
    CallingViewController::resetRouteCountersForTests();
    FloatWindow::resetForTests();
    CallDetailView::resetForTests();
    BVVideoTalkConfigManager::shareInstance().sessTimer.reset();
}
