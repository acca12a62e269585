#include "src/teachers/BVVideoTalkLogicHandler.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/ui/UINavigationController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVUserVideoTalkServer.h"
#include "src/teachers/BVTextChatDetailManager.h"
#include "src/teachers/QMCommentTeacherViewController.h"
#include "src/wallet/QMRechargeViewController.h"

std::shared_ptr<BVVideoTalkLogicHandler> BVVideoTalkLogicHandler::create(const std::shared_ptr<BVVideoTalkLogicHost>& host) {
    auto handler = std::make_shared<BVVideoTalkLogicHandler>();
    handler->host_ = host;
    handler->observe();
    return handler;
}

BVVideoTalkLogicHandler::~BVVideoTalkLogicHandler() { NSNotificationCenter::defaultCenter().removeObserver(this); }

void BVVideoTalkLogicHandler::observe() {
    auto& center = NSNotificationCenter::defaultCenter();
    auto me = self<BVVideoTalkLogicHandler>();
    center.addObserver(me, kVideoViewControllerGotoAliPay, [](const NSNotification& n) {
        auto it = n.objects.find(kSuperViewControllerKey);
        auto screen = it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<UIViewController>(it->second);
        if (!screen) return;
        // The call goes on underneath.
        auto recharge = std::make_shared<QMRechargeViewController>();
        recharge->isPresentToShowSelfViewController = true;
        screen->presentViewController(UINavigationController::create(recharge), true);
    });
    center.addObserver(me, kTextChatTalkNotification, [this](const NSNotification& n) {
        auto it = n.objects.find(kSuperViewControllerKey);
        auto screen = it == n.objects.end() ? nullptr : std::dynamic_pointer_cast<UIViewController>(it->second);
        if (!screen) return;
        const Json& info = n.userInfo();
        // One chat screen per call, kept while the call lasts.
        if (!textChat_) {
            textChat_ = std::make_shared<BVTextChatDetailManager>();
            textChat_->speakerID = stringValue(jsonAt(info, "kSuperViewControllerSpeakerID"));
            textChat_->isVideoCallMode = true;
        }
        textChat_->remoteVideoOff = boolValue(jsonAt(info, "RemotoVideoStatus"));
        textChat_->opensKeyboard = boolValue(jsonAt(info, "OpenKeyboard"));
        screen->view()->setBackgroundColor(UIColor::clearColor());
        screen->presentViewController(textChat_, true);
    });
}

void BVVideoTalkLogicHandler::call(const std::string& teacherUid, const std::string& ownName, const std::string& teacherName,
                                   const std::shared_ptr<BVUserTalkTransferModel>& context) {
    closed_ = reported_ = backToCourse_ = false;
    report_.reset();
    rating_.reset();
    textChat_.reset();
    auto facade = BVVideoTalkSDKManager::shareInstance();
    facade->setDelegate(self<BVVideoTalkLogicHandler>());
    facade->call(teacherUid, ownName, teacherName, context);
}

void BVVideoTalkLogicHandler::videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager&, unsigned type,
                                                               const std::shared_ptr<BVCallEndInfoModel>& model,
                                                               const std::optional<std::string>&) {
    if (auto host = host_.lock()) host->stopLoadingView();
    if (type == 2) {
        closed_ = true;
        textChat_.reset();
    } else if (type == 0) {
        reported_ = true;
        report_ = model ? model : std::make_shared<BVCallEndInfoModel>();   // no report: an empty one, call id 0
    } else {
        return;
    }
    openRatingWhenReady();
}

void BVVideoTalkLogicHandler::openRatingWhenReady() {
    if (!closed_ || !reported_) return;
    auto host = host_.lock();
    if (!host) return;
    rating_ = std::make_shared<QMCommentTeacherViewController>();
    rating_->report = report_;
    rating_->backToCourse = backToCourse_;
    closed_ = reported_ = false;
    host->showRatingScreen(rating_);
}

void BVVideoTalkLogicHandler::backToLoginAgain() {
    if (auto host = host_.lock()) host->reportErrorCode(403);
}

void BVVideoTalkLogicHandler::startLoadingViewWithText(const std::string& text) {
    if (auto host = host_.lock()) host->startLoadingView(text);
}

void BVVideoTalkLogicHandler::showTermExceptionCode(long code) {
    if (auto host = host_.lock()) host->showTermErrorCode(code);
}

void BVVideoTalkLogicHandler::callTermAction() {
    if (auto host = host_.lock()) host->callTermsAction();
}

void BVVideoTalkLogicHandler::writeRecordInfoToDB(const Json& record) {
    if (auto host = host_.lock()) host->writeRecordInfoToDatabase(record);
}
