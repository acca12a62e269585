#include "src/CommonLib/QMCommonLibScreens.h"

#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/api/QMCommonLibOpeners.h"

void registerCommonLibOpeners() {
    auto& openers = QMCommonLibOpeners::shared();
    openers.call = [](const std::shared_ptr<BVVideoTalkSDKDelegate>& delegate, const QMTeacherDial& dial,
                      std::function<void()> failBlock) {
        auto facade = BVVideoTalkSDKManager::shareInstance();
        facade->setDelegate(delegate);
        facade->call(dial.uid, dial.username, dial.targetname, dial.extraMessage, std::move(failBlock));
    };
    openers.callDelegate = [] { return BVVideoTalkSDKManager::shareInstance()->delegate(); };
    openers.updateUserTalkTime = [](long seconds) { BVVideoTalkSDKManager::shareInstance()->updateUserTalkTime(seconds); };
    openers.sendText = [](const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
        BVVideoTalkSDKManager::shareInstance()->sendText(text, extraModel);
    };
    openers.sendPicture = [](const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel) {
        BVVideoTalkSDKManager::shareInstance()->sendPicture(picture, extraModel);
    };
}
