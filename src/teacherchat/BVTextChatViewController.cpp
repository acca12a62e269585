#include "src/teacherchat/BVTextChatViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "src/foundation/screens/QMCommonViewControllerIds.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teachers/api/QMCallingModels.h"
#include "src/teachers/api/QMCallingServer.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/foundation/routes/QMTeachersRoutes.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMWalletRoutes.h"

namespace {

// Call time the balance covers: from five minutes the call starts at once, from one minute the
// student is asked first, below that only recharging helps.
constexpr long long kCallAtOnceSeconds = 300;
constexpr long long kAskFirstSeconds = 60;
constexpr double kGoOnDelay = 0.5;
constexpr NSInteger kGoOnAlertTag = 1;
constexpr NSInteger kNoMoneyAlertTag = 0;
constexpr CGFloat kTabBarHeight = 49;

}  // namespace

BVTextChatViewController::BVTextChatViewController(std::shared_ptr<BVChatListModel> roomModel, bool)
    : callServer(std::make_shared<QMCallingServer>()),
      chatRoomModel_(std::move(roomModel)),
      textChatDetailManager_(std::make_shared<BVTextChatDetailManager>()) {
    addMyUserInfoWithModel(chatRoomModel_);
}

BVTextChatViewController::~BVTextChatViewController() = default;

void BVTextChatViewController::addMyUserInfoWithModel(const std::shared_ptr<BVChatListModel>& model) {
    if (!model) return;
    model->myUId = QMLoginUser::userID();
    model->myUCID = QMLoginUser::commonUId();
    model->myNickname = QMLoginUser::nickname();
    model->myAvatarUrl = QMLoginUser::avatar();
}

void BVTextChatViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    hideTabBar();
    textChatDetailManager_->hidesBottomBarWhenPushed = true;
    addChildViewController(textChatDetailManager_);
    // The chat keeps the screen-sized frame it was made with: it lays its table and input bar
    // out below the navigation bar's height, which puts the bar on this screen's bottom edge.
    view()->addSubview(textChatDetailManager_->view());
    textChatDetailManager_->didMoveToParentViewController(self<BVTextChatViewController>());
    textChatDetailManager_->delegate = self<BVTextChatViewController>();
    textChatDetailManager_->setChatListModel(chatRoomModel_);
    setTitle(chatRoomModel_ && chatRoomModel_->targetNickname ? *chatRoomModel_->targetNickname : std::string());
    callTeacherToken_ = NSNotificationCenter::defaultCenter().addObserver(
        "CALLTEACHER", guarded(this, [](BVTextChatViewController& s, const NSNotification&) { s.onVideoTalkButton(); }));

    if (!hideRightButton) {
        videoTalkButton = QMUIButton::rightButtonItem(
            QMLocalization::stringForKey("聊天"),
            TargetAction::block(guarded(this, [](BVTextChatViewController& s) { s.onVideoTalkButton(); })));
        markView(*videoTalkButton, BVTextChatScreenIds::callButton);
        videoTalkButton->setTitle(std::nullopt, UIControlStateNormal);
        videoTalkButton->setImage(UIImage::imageNamed("msg_title_video1"), UIControlStateNormal);
        navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(videoTalkButton));
    }
}

void BVTextChatViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    QMRouter::to<QMAppRoutes>()->initNavigation();
    if (auto nav = navigationController()) nav->navigationBar()->userInteractionEnabled = true;
    hideTabBar();
}

void BVTextChatViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    showTabBar();
}

// ---- tab bar

void BVTextChatViewController::hideTabBar() {
    auto tabs = tabBarController();
    if (!tabs) return;
    auto bar = tabs->tabBar();
    CGRect frame = bar->frame();
    frame.size.height = 0;
    bar->setFrame(frame);
    if (bar->isHidden()) return;
    const auto& subviews = tabs->view()->subviews();
    std::shared_ptr<UIView> content;
    if (!subviews.empty()) content = subviews[0] == bar ? (subviews.size() > 1 ? subviews[1] : nullptr) : subviews[0];
    if (content) content->setFrame(content->bounds());
    bar->setHidden(true);
}

void BVTextChatViewController::showTabBar() {
    auto tabs = tabBarController();
    if (!tabs) return;
    auto bar = tabs->tabBar();
    CGRect frame = bar->frame();
    frame.size.height = kTabBarHeight;
    bar->setFrame(frame);
}

// ---- the call button and the pre-check

void BVTextChatViewController::onVideoTalkButton() {
    MobClick::event("Teacher_foreignerteacher_message", std::map<std::string, std::string>{{"click", "video"}});
    if (!videoTalkLogicHandler) initVideoTalkLogicHandler();
    callTeacher();
}

void BVTextChatViewController::initVideoTalkLogicHandler() {
    videoTalkLogicHandler = QMRouter::to<QMTeachersRoutes>()->callDriver(std::static_pointer_cast<BVVideoTalkLogicHandlerDelegate>(self<BVTextChatViewController>()));
}

void BVTextChatViewController::callTeacher() {
    if (Reachability::sharedManager()->networkReachabilityStatus() == NetworkReachabilityStatus::NotReachable) {
        showHUDHintWithText("网络不给力,请稍后再试!");
        return;
    }
    callForeignTeacher();
}

void BVTextChatViewController::callForeignTeacher() {
    const QMTeacherEndpoints::ForeignCheckCallParams parameters{
        .teacherId = chatRoomModel_ ? chatRoomModel_->targetUId.value_or("") : std::string()};
    callServer->postForeignTeachercallingCheckAll(
        parameters,
        guarded(this, [](BVTextChatViewController& s, const QMReply<QMForeignTeacherCheckModel>& reply) {
            auto check = reply.ok() ? reply.model : nullptr;
            if (check && check->callStatus == 1) {
                s.callWithCheckModel(*check);
            } else {
                s.showHUDHintWithText(reply.msg.value_or(""));
            }
            s.giveNavigationBarTouchesBack();
        }),
        guarded(this, [](BVTextChatViewController& s, const QMNetReply&) { s.showHUDHintWithText("呼叫失败"); }));
}

void BVTextChatViewController::callWithCheckModel(const QMForeignTeacherCheckModel& check) {
    auto call = std::make_shared<BVChatListModel>();
    if (chatRoomModel_) {
        call->targetUId = chatRoomModel_->targetUId;
        call->targetUcid = chatRoomModel_->targetUcid;
        call->targetAvatarUrl = chatRoomModel_->targetAvatarUrl;
        call->targetNickname = chatRoomModel_->targetNickname;
    }
    call->myUId = QMLoginUser::userID();
    call->myUCID = QMLoginUser::commonUId();
    call->myNickname = QMLoginUser::nickname();
    call->myAvatarUrl = QMLoginUser::avatar();
    call->time = check.seconds;
    call->restTime = check.seconds;
    callListModel = call;

    auto me = self<BVTextChatViewController>();
    if (call->restTime >= kCallAtOnceSeconds) {
        if (videoTalkLogicHandler) videoTalkLogicHandler->startVideoTalkWithChatListModel(call);
    } else if (call->restTime >= kAskFirstSeconds) {
        auto alert = std::make_shared<UIAlertView>(
            QMLocalization::stringForKey("chatRoom_moneyNOFiveMinutes"), "", me, QMLocalization::stringForKey("chatRoom_goonCall"),
            std::vector<std::string>{QMLocalization::stringForKey("chatRoom_addMoney")});
        alert->tag = kGoOnAlertTag;
        alert->show();
    } else {
        auto alert = std::make_shared<UIAlertView>(
            QMLocalization::stringForKey("chatRoom_moneyNO"), "", me, QMLocalization::stringForKey("chatRoom_cancel"),
            std::vector<std::string>{QMLocalization::stringForKey("chatRoom_addMoney")});
        alert->tag = kNoMoneyAlertTag;
        alert->show();
    }
}

void BVTextChatViewController::giveNavigationBarTouchesBack() {
    if (auto nav = navigationController()) nav->navigationBar()->userInteractionEnabled = true;
}

void BVTextChatViewController::alertViewClickedButtonAtIndex(UIAlertView& alertView, NSInteger buttonIndex) {
    if (alertView.tag == kGoOnAlertTag && buttonIndex == 0) {
        auto call = callListModel;
        dispatch_after(kGoOnDelay, dispatch_get_main_queue(), guarded(this, [call](BVTextChatViewController& s) {
            if (s.videoTalkLogicHandler) s.videoTalkLogicHandler->startVideoTalkWithChatListModel(call);
        }));
    } else if (buttonIndex == 1) {
        pushRecharge();
    }
}

void BVTextChatViewController::pushRecharge() {
    auto recharge = QMRouter::to<QMWalletRoutes>()->recharge(QMRechargeOpening{});
    if (auto nav = navigationController(); nav && recharge) nav->pushViewController(recharge, true);
}

// ---- what the call driver asks of the screen

std::shared_ptr<UINavigationController> BVTextChatViewController::currentNavigationViewController() {
    return navigationController();
}

std::shared_ptr<UIViewController> BVTextChatViewController::superViewController() {
    return self<BVTextChatViewController>();
}

void BVTextChatViewController::startLoadingView(const std::string& text) {
    auto busy = ProgressHUD::showHUDAddedTo(view(), false);
    markView(*busy, QMCommonViewControllerIds::busyHUD);
    busy->setLabelText(text);
    view()->bringSubviewToFront(busy);
    busy->show(false);
    hud = busy;
}

void BVTextChatViewController::startLoadingViewWithText(const std::string& text) { startLoadingView(text); }

void BVTextChatViewController::stopLoadingView() {
    if (!isViewLoaded()) return;
    ProgressHUD::hideHUDForView(view(), true);
    if (hud) hud->hide(true);
}

void BVTextChatViewController::showHintWithText(const std::string& text) { showHUDErrorMessage(text); }
