// The call screen's peer: recorded as a teacher-chat conversation, filled from a kit session,
// its chat messages shown over the call, the return from the chat, and the screen's background
// in the skin colour.
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/GradientView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/VideoCallingView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "platform/sdk/callkit/Mtc.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVVideoTalkSDKManager.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallingViewController.h"
#include "src/CommonLib/api/MessageModel.h"
#include "src/CommonLib/api/Settings.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "platform/ui/UIButton.h"
#include "src/teacherchat/api/BVChatCache.h"

bool CallingViewController::textChatOpen() {
    auto open = BVChatCache::currentTextChatTargetUserID();
    return open && !open->empty();
}

void CallingViewController::savePeerMessage() {
    BVChatWindowModel window;
    window.userID = BVJusTalkConfigHandler::GetUidWithJustalkID(phone).value_or("");
    window.userUCID = BVJusTalkConfigHandler::GetUCIDWithJustalkID(phone).value_or("");
    window.targetIDPrefix = BVJusTalkConfigHandler::GetIDPrefixWithJustalkID(phone).value_or("");
    window.userName = peerDisPlayName;
    if (!peerHeadPicUrl.empty()) window.headPicPath = peerHeadPicUrl;
    BVChatCache::addChatWindowCleanNoReadCount(window);
}

void CallingViewController::setExtraModelWithSessId(std::uint32_t sess) {
    if (!phone.empty()) return;
    phone = CallGetPeerName(sess);
    displayName = BVVideoTalkSDKManager::shareInstance()->currentAccount().value_or("");
    std::string name, uri;
    if (SessGetPeerUri(sess, name, uri)) peerDisPlayName = name;
}

long CallingViewController::getNoReadCountWithJustalkID(const std::string& justalkId) const {
    return BVChatCache::getNoReadCountWithUserID(BVJusTalkConfigHandler::GetUidWithJustalkID(justalkId).value_or(""));
}

void CallingViewController::recvIMMessageEventNotification(const std::shared_ptr<MessageModel>& message) {
    if (!message || textChatOpen() || sessState < 6) return;
    if (message->msgTargetIdentify.value_or("") != phone) return;
    view();
    messageNum = getNoReadCountWithJustalkID(phone);
    callingView->setMessageNum(messageNum);
    // The overlay keeps its height and sits above the controls, or near the bottom without them.
    const CGRect screen = view()->bounds();
    const CGFloat height = callMessageView->frame().size.height;
    const CGFloat bottom = getCallViewHidden() ? screen.size.height - 30 : actionBarTop() - 15;
    callMessageView->setFrame(CGRect{30, bottom - height, screen.size.width - 60, height});
    if (message->msgType == 1) callMessageView->setText(message->msgText);
    else if (message->msgType == 2 && message->messageStatus == 1) callMessageView->setText("[image]");
    else return;
    callMessageView->resetMessageWithTextWithStatus(getCallViewHidden());
}

void CallingViewController::intoVideo() {
    if (bothCameraOff || sessState <= 5) resetCallHidden(false);
    floatWindowClick();
    if (sessState != 7) return;
    view();
    if (callMessageView) callMessageView->setAlpha(1);
    messageNum = getNoReadCountWithJustalkID(phone);
    callingView->setMessageNum(messageNum);
    if (talkType == 1 && callDetailView->messageRedPoint && !callDetailView->messageRedPoint->isHidden()) {
        callDetailView->recvDoodleOperateMessage();
        showCallViewFrame(true);
    } else if (talkType == 2 && weike && !getCallViewHidden() && guideHooks().shown && !guideHooks().shown()) {
        createOpenFlashContextView();
    }
}

void CallingViewController::setDefaultBackgroundView() {
    auto root = view();
    if (!gradientView) {
        callBackgroundView = std::make_shared<UIImageView>(root->bounds());
        callBackgroundView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        callBackgroundView->contentMode = UIViewContentMode::ScaleAspectFill;
        callBackgroundView->setClipsToBounds(true);
        callBackgroundView->accessibilityIdentifier = "callBackground";
        gradientView = std::make_shared<GradientView>(std::vector<UIColor>{}, 0);
        gradientView->setFrame(callBackgroundView->frame());
        gradientView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
        callBackgroundView->setBackgroundColor(UIColor_Hex::colorWithHexString("34495e"));
        gradientView->setBackgroundColor(UIColor_Hex::colorWithHexString("34495e"));
        root->insertSubview(gradientView, 0);
        // The peer's blurred picture lies over the gradient once it has come.
        root->insertSubviewAbove(callBackgroundView, gradientView);
        callBackgroundView->setHidden(true);
    }
    if (callView) callView->setBackgroundColor(UIColor::clearColor());
    skinColorChanged();
}

void CallingViewController::skinColorChanged() {
    const UIColor skin = Settings::skinColor();
    if (gradientView) gradientView->setColors({Settings::colorWithBrightnessValue(skin, 0.6), skin});
    if (callErrorViewController) callErrorViewController->errorButton()->setBackgroundColor(skin);
}
