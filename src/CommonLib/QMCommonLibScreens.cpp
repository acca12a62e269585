#include "src/CommonLib/QMCommonLibScreens.h"

#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMCommonLibRoutes.h"

namespace {

class CommonLibRoutes final : public QMCommonLibRoutes {
public:
    void call(const std::shared_ptr<BVVideoTalkSDKDelegate>& delegate, const QMTeacherDial& dial,
              std::function<void()> failBlock) override {
        auto facade = BVVideoTalkSDKManager::shareInstance();
        facade->setDelegate(delegate);
        facade->call(dial.uid, dial.username, dial.targetname, dial.extraMessage, std::move(failBlock));
    }
    std::shared_ptr<BVVideoTalkSDKDelegate> callDelegate() override { return BVVideoTalkSDKManager::shareInstance()->delegate(); }
    void updateUserTalkTime(long seconds) override { BVVideoTalkSDKManager::shareInstance()->updateUserTalkTime(seconds); }
    void sendText(const std::string& text, const std::shared_ptr<BVUserTextExtraModel>& extraModel) override {
        BVVideoTalkSDKManager::shareInstance()->sendText(text, extraModel);
    }
    void sendPicture(const std::shared_ptr<UIImage>& picture, const std::shared_ptr<BVUserTextExtraModel>& extraModel) override {
        BVVideoTalkSDKManager::shareInstance()->sendPicture(picture, extraModel);
    }
    std::string text(const std::string& key) override { return QMVideoTalkSDKLocalizedString(key); }
};

}  // namespace

void registerCommonLibRoutes() { QMRouter::registerRoutes<QMCommonLibRoutes>(std::make_shared<CommonLibRoutes>()); }
