#include "src/teachers/calls/BVVideoTalkLogicHandler.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/device/DeviceInfo.h"
#include "platform/media/AVAudioSession.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSFileManager.h"
#include "platform/store/Sandbox.h"
#include "platform/ui/UINavigationController.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/BVUserTalkTransferModel.h"
#include "src/CommonLib/api/BVUserVideoTalkServer.h"
#include "src/foundation/routes/QMCommonLibRoutes.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeacherChatRoutes.h"
#include "src/teachers/api/BVTeachInfoModel.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/rating/QMCommentTeacherViewController.h"
#include "src/foundation/routes/QMWalletRoutes.h"

namespace {

// Set when a call screen has closed, cleared when the rating screen opens (and at each dial):
// one flag for every handler of the process.
bool gCallScreenClosed = false;

const char* kHandlerName = "BVVideoTalkLogicHandler";

std::shared_ptr<UIViewController> callScreenOf(const NSNotification& notification) {
    auto it = notification.objects.find(kSuperViewControllerKey);
    return it == notification.objects.end() ? nullptr : std::dynamic_pointer_cast<UIViewController>(it->second);
}

std::string decimal(long long value) { return std::to_string(value); }

// "%@" of an absent text reads "(null)", as in the call kit's log.
FormatArg text(const std::optional<std::string>& value) { return value ? FormatArg(*value) : FormatArg(nullptr); }

}  // namespace

BVVideoTalkLogicHandler::BVVideoTalkLogicHandler() : callServer(std::make_shared<QMCallingServer>()) {}

BVVideoTalkLogicHandler::~BVVideoTalkLogicHandler() {
    QMVideoTalkLog("BVVideoTalkLogicHandler dealloc");
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

bool BVVideoTalkLogicHandler::callScreenClosed() { return gCallScreenClosed; }

void BVVideoTalkLogicHandler::resetForTests() { gCallScreenClosed = false; }

void BVVideoTalkLogicHandler::setChatListModel(const std::shared_ptr<BVChatListModel>& model) {
    chatListModel_ = model;
    if (model)
        QMVideoTalkLog(format("%@ setChatListModel: targetID:%@ uid:%@", kHandlerName, text(model->targetUId), text(model->myUId)));
    else
        QMVideoTalkLog("BVVideoTalkLogicHandle setChatListModel:nil");
}

void BVVideoTalkLogicHandler::startVideoTalkWithChatListModel(const std::shared_ptr<BVChatListModel>& model) {
    if (model) model->targetUId = QMCommonTool::getNoPrefixUserID(model->targetUId);
    setChatListModel(model);
    QMVideoTalkLog(format("%@ startVideoTalkWithChatListModel chatListModel: targetID:%@ uid:%@", kHandlerName,
                          text(model ? model->targetUId : std::nullopt), text(model ? model->myUId : std::nullopt)));
    initNotification();
    std::weak_ptr<BVVideoTalkLogicHandler> weak = self<BVVideoTalkLogicHandler>();
    AVAudioSession::sharedInstance()->requestRecordPermission([weak](bool granted) {
        // The answer may come on another thread; alerts and the dial belong to the main one.
        dispatch_async(dispatch_get_main_queue(), [weak, granted] {
            auto handler = weak.lock();
            if (!handler) return;
            if (!granted) {
                auto alert = std::make_shared<UIAlertView>("提示", QMLocalization::stringForKey("myBrivo_pleaseOpenAudioTip"),
                                                           nullptr, QMLocalization::stringForKey("common_makesure"));
                alert->show();
                return;
            }
            if (DeviceCamera::authorizationStatusForMediaType(AVMediaTypeVideo) == AVAuthorizationStatusDenied) {
                auto alert = std::make_shared<UIAlertView>("提示", QMLocalization::stringForKey("myBrivo_pleaseOpenVideoTip"),
                                                           nullptr, QMLocalization::stringForKey("common_Cancel"));
                alert->addButtonWithTitle(QMLocalization::stringForKey("common_makesure"), [weak] {
                    if (auto h = weak.lock()) h->beginCalling();
                });
                alert->show();
                return;
            }
            handler->beginCalling();
        });
    });
}

void BVVideoTalkLogicHandler::requestVideoTalking() {
    initNotification();
    isRequestLoading = true;
    auto reachability = Reachability::sharedManager();
    if (reachability->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        if (auto o = owner()) {
            o->showHintWithText(QMLocalization::stringForKey("myaccount_depositFailByNetwork"));
            o->resetChatButtonStatus();
        }
        return;
    }
    if (!reachability->isReachableViaWWAN()) {
        if (auto o = owner()) o->startLoadingView("正在呼叫...");
        beginCalling();
        return;
    }
    if (auto o = owner()) o->showHintWithText(QMLocalization::stringForKey("myTip_ReachableWWAAN"));
    dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](BVVideoTalkLogicHandler& handler) {
        if (!handler.isRequestLoading) return;
        if (auto o = handler.owner()) o->startLoadingView("正在呼叫...");
        handler.beginCalling();
    }));
}

void BVVideoTalkLogicHandler::beginCalling() {
    auto o = owner();
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        if (o) {
            o->stopLoadingView();
            o->showHintWithText(QMLocalization::stringForKey("myaccount_depositFailByNetwork"));
        }
        return;
    }
    if (o) o->stopLoadingView();

    // A new call starts clean: a report or a closed call screen left by an earlier call (one
    // too short to be rated, say) must not open this call's rating screen early.
    endInfo_.reset();
    gCallScreenClosed = false;

    auto model = chatListModel_ ? chatListModel_ : std::make_shared<BVChatListModel>();
    auto transfer = std::make_shared<BVUserTalkTransferModel>();
    transfer->targetPicUrl = model->targetAvatarUrl;
    transfer->myAvatarUrl = model->myAvatarUrl;
    transfer->moneyRestTime = decimal(model->restTime);
    transfer->targetUcid = model->targetUcid;
    transfer->packageAvaibleTime = decimal(model->restPackageTime - 60);
    transfer->limitTime = decimal(model->restTime);
    transfer->courseName = model->courseName;
    transfer->courseDownloadUrl = model->courseDownloadUrl;
    transfer->courseID = model->courseID;
    transfer->imagePaths = model->cardImagePaths;
    transfer->openId = model->openID;
    transfer->isAttend = static_cast<long>(model->isFreeChat);

    QMRouter::to<QMCommonLibRoutes>()->call(std::static_pointer_cast<BVVideoTalkSDKDelegate>(self<BVVideoTalkLogicHandler>()),
           QMTeacherDial{model->targetUId, model->myNickname, model->targetNickname, transfer},
           guarded(this, [](BVVideoTalkLogicHandler& h) {
               if (auto o = h.owner()) o->showHintWithText("外教网络不佳，暂时无法接通，请稍后再试!");
           }));

    if (BVChatCache::isHaveChatWindowCacheWithUserID(model->targetUId))
        requestTeachinfoSeverWithUserID(integerValue(model->targetUId.value_or("")));
    else
        saveTeacherInfo(teachInfoModel);
}

void BVVideoTalkLogicHandler::shouldContinueCall() {
    if (chatListModel_ && preCheckIsDone) beginCalling();
}

void BVVideoTalkLogicHandler::saveTeacherInfo(const std::shared_ptr<BVTeachInfoModel>& info) {
    BVChatWindowModel window;
    if (info) {
        window.countryChstr = info->countryChstr;
        window.star = info->star;
        window.levelName = info->levelName;
        window.price = info->price;
        window.sex = info->sex;
        window.isCollect = info->isCollect;
        window.userID = decimal(info->userId);
        window.userName = info->nickName;
        window.headPicPath = info->avatar;
    }
    BVChatCache::addChatWindowCleanNoReadCount(window);   // ignored without a name
}

std::shared_ptr<BVTeachInfoModel> BVVideoTalkLogicHandler::teachInfoModelWithUserID(const std::optional<std::string>& userId) const {
    if (!userId) return nullptr;
    auto info = std::make_shared<BVTeachInfoModel>();
    info->userId = integerValue(*userId);
    if (auto window = BVChatCache::fetchChatWindowWithUserID(*userId)) {
        info->nickName = window->userName;
        info->avatar = window->headPicPath;
        info->countryChstr = window->countryChstr;
        info->star = window->star;
        info->levelName = window->levelName;
        info->price = window->price;
        info->sex = window->sex;
        info->isCollect = window->isCollect;
    }
    return info;
}

void BVVideoTalkLogicHandler::initNotification() {
    auto& center = NSNotificationCenter::defaultCenter();
    center.removeObserver(this);
    auto me = self<BVVideoTalkLogicHandler>();
    center.addObserver(me, kVideoViewControllerGotoAliPay, [this](const NSNotification& n) { GotoPayViewController(n); });
    center.addObserver(me, kTextChatTalkNotification, [this](const NSNotification& n) { sendTextChatTalkNotification(n); });
    center.addObserver(me, kTextChatPopTeacherInfoNotification,
                       [this](const NSNotification& n) { willTermVideoTalkNotification(n); });
}

bool BVVideoTalkLogicHandler::isFacadeDelegate() const {
    // Only the handler that dialled the running call answers its call screen: another screen's
    // handler, still observing after an earlier call, must not open a second recharge or chat.
    const auto current = QMRouter::to<QMCommonLibRoutes>()->callDelegate();
    return current && current.get() == static_cast<const BVVideoTalkSDKDelegate*>(this);
}

void BVVideoTalkLogicHandler::GotoPayViewController(const NSNotification& notification) {
    if (!isFacadeDelegate()) return;
    auto screen = callScreenOf(notification);
    auto recharge = QMRouter::to<QMWalletRoutes>()->recharge(QMRechargeOpening{.presented = true,
                                             .refreshDelegate = std::static_pointer_cast<QMMyAccountRefreshDelegate>(self<BVVideoTalkLogicHandler>())});
    if (!screen || !recharge) return;
    if (auto stack = QMRouter::to<QMAppRoutes>()->navigationStack(recharge)) screen->presentViewController(stack, true);
}

void BVVideoTalkLogicHandler::shouldReloadAccountPage() {
    const QMTeacherEndpoints::ForeignCheckCallParams parameters{
        .type = "1", .teacherId = chatListModel_ ? chatListModel_->targetUId.value_or("") : std::string()};
    callServer->postForeignTeachercallingCheckAll(
        parameters,
        guarded(this, [](BVVideoTalkLogicHandler& handler, const QMReply<QMForeignTeacherCheckModel>& reply) {
            if (reply.ok()) {
                if (auto check = reply.model) {
                    if (handler.chatListModel_) handler.chatListModel_->restTime = check->seconds;
                    // The running call counts against the seconds the account can pay for:
                    // a recharge made during it moves its end by what was bought.
                    if (handler.isFacadeDelegate()) QMRouter::to<QMCommonLibRoutes>()->updateUserTalkTime(check->seconds);
                }
            } else if (auto o = handler.owner()) {
                o->showHintWithText(reply.msg.value_or(""));
            }
        }),
        guarded(this, [](BVVideoTalkLogicHandler& handler, const QMNetReply&) {
            if (auto o = handler.owner()) {
                o->stopLoadingView();
                o->showHintWithText("访问失败，请检查网络!");
            }
        }));
}

void BVVideoTalkLogicHandler::sendTextChatTalkNotification(const NSNotification& notification) {
    if (!isFacadeDelegate()) return;
    QMVideoTalkLog(format("call sendTextChatTalkNotification:%@", notification.name));
    const Json& info = notification.userInfo();
    if (!textChatVCInVideoTalkMode) {
        auto chat = QMRouter::to<QMTeacherChatRoutes>()->callChat(boolValue(jsonAt(info, "RemotoVideoStatus")));
        if (!chat) return;
        textChatVCInVideoTalkMode = chat;
        auto me = self<BVVideoTalkLogicHandler>();
        dispatch_after(0.1, dispatch_get_main_queue(), [me, chat] {
            auto model = me->chatListModel_;
            if (model)
                QMVideoTalkLog(format("%@ sendTextChatTalkNotification chatListModel: targetID:%@ uid:%@", kHandlerName,
                                      text(model->targetUId), text(model->myUId)));
            else
                QMVideoTalkLog("BVVideoTalkLogicHandle sendTextChatTalkNotification chatListModel:nil");
            QMRouter::to<QMTeacherChatRoutes>()->setCallChatModel(chat, model);
        });
    }
    auto screen = callScreenOf(notification);
    if (!screen) return;
    if (auto superview = screen->view()->superview()) superview->setBackgroundColor(UIColor::clearColor());
    QMRouter::to<QMTeacherChatRoutes>()->setCallChatOpensKeyboard(textChatVCInVideoTalkMode,
           boolValue(jsonAt(info, "OpenKeyboard")));
    screen->presentViewController(textChatVCInVideoTalkMode, true);
}

void BVVideoTalkLogicHandler::willTermVideoTalkNotification(const NSNotification&) {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    if (textChatVCInVideoTalkMode) textChatVCInVideoTalkMode->dismissViewControllerAnimated(true);
    auto me = self<BVVideoTalkLogicHandler>();
    dispatch_after(0.1, dispatch_get_main_queue(), [me] { me->textChatVCInVideoTalkMode.reset(); });
}

std::shared_ptr<BVChatRoomModel> BVVideoTalkLogicHandler::getCurrentChatRoomModel() const {
    auto room = std::make_shared<BVChatRoomModel>();
    room->avatarUrl = QMLoginUser::avatar().value_or("");
    room->nickname = QMLoginUser::nickname().value_or("");
    room->tch_id = QMLoginUser::teacherID().value_or("");
    room->uc_id = QMLoginUser::commonUId().value_or("");
    room->type = "1";
    return room;
}

std::shared_ptr<BVChatListModel> BVVideoTalkLogicHandler::getChatListModelWithNotification(const NSNotification& notification) const {
    auto room = getCurrentChatRoomModel();
    auto model = std::make_shared<BVChatListModel>();
    model->myAvatarUrl = room->avatarUrl;
    model->myUId = room->tch_id;
    model->myNickname = room->nickname;
    const Json& speakerJson = jsonAt(notification.userInfo(), "kSuperViewControllerSpeakerID");
    const std::optional<std::string> speaker =
        speakerJson.is_null() ? std::nullopt : std::optional<std::string>(stringValue(speakerJson));
    model->targetUId = BVJusTalkConfigHandler::GetUidWithJustalkID(speaker);
    model->targetUcid = BVJusTalkConfigHandler::GetUCIDWithJustalkID(speaker);
    model->targetNickname = QMLoginUser::chatPeerNickname();
    model->targetAvatarUrl = QMLoginUser::chatPeerAvatar();
    return model;
}

void BVVideoTalkLogicHandler::videoTalkSDKManagerUserEventType(BVVideoTalkSDKManager&, unsigned type,
                                                               const std::shared_ptr<BVCallEndInfoModel>& model,
                                                               const std::optional<std::string>&) {
    if (auto o = owner()) o->stopLoadingView();
    if (type == 2) {
        gCallScreenClosed = true;
        if (endInfo_) showTeacherCommentViewControllerWithChatRoomModel();
    } else if (type == 0) {
        if (model) endInfo_ = model;
        if (!endInfo_) endInfo_ = std::make_shared<BVCallEndInfoModel>();   // no report: an empty one, cid 0
        if (gCallScreenClosed) showTeacherCommentViewControllerWithChatRoomModel();
    }
}

void BVVideoTalkLogicHandler::showTeacherCommentViewControllerWithChatRoomModel() {
    auto rating = std::make_shared<QMCommentTeacherViewController>();
    rating->endInfoModel = endInfo_;
    auto navigation = QMRouter::to<QMAppRoutes>()->navigationStack(rating);
    auto o = owner();
    if (o && navigation)
        if (auto current = o->currentNavigationViewController()) current->presentViewController(navigation, true);
    if (shouldPopToCourseAndTeacher) {
        if (o) o->shouldBackToCourseViewController(true);
        shouldPopToCourseAndTeacher = false;
    }
    endInfo_.reset();
    gCallScreenClosed = false;
}

void BVVideoTalkLogicHandler::startLoadingViewWithText(const std::string& text) {
    if (auto o = owner()) o->startLoadingViewWithText(text);
}

void BVVideoTalkLogicHandler::showTermExceptionCode(long code) {
    if (auto o = owner()) o->showTermErrorCode(code);
}

void BVVideoTalkLogicHandler::callTermAction() {
    if (auto o = owner()) o->callTermsAction();
}

void BVVideoTalkLogicHandler::writeRecordInfoToDB(const Json& record) {
    if (auto o = owner()) o->writeRecordInfoToDatabase(stringValue(record));
}

void BVVideoTalkLogicHandler::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (buttonIndex != alertView.cancelButtonIndex) {
        requestVideoTalking();
    } else if (auto o = owner()) {
        o->resetChatButtonStatus();
    }
}
