#include "src/CommonLib/QMUserVideoTalkSDK/VideoCallingView.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallActionView.h"
#include "src/CommonLib/api/Settings.h"
#include "src/foundation/controls/QMUIButton.h"

namespace {
constexpr CGFloat kControl = 75;
}

void VideoCallingView::initSubView() {
    declineView = std::make_shared<CallActionView>();
    IMMessageView = std::make_shared<CallActionView>();
    answerView = std::make_shared<CallActionView>();
    cameraOffView = std::make_shared<CallActionView>();
    for (const auto& v : {answerView, IMMessageView, declineView, cameraOffView}) addSubview(v);
    answerView->button->tag = kCallingEventAnswer;
    IMMessageView->button->tag = kCallingEventMessage;
    declineView->button->tag = kCallingEventDecline;
    cameraOffView->button->tag = kCallingEventCamera;
    markView(*answerView, VideoCallingViewIds::answer);
    markView(*IMMessageView, VideoCallingViewIds::message);
    markView(*declineView, VideoCallingViewIds::decline);
    markView(*cameraOffView, VideoCallingViewIds::camera);
    markView(*answerView->button, VideoCallingViewIds::answerButton);
    markView(*IMMessageView->button, VideoCallingViewIds::messageButton);
    markView(*declineView->button, VideoCallingViewIds::declineButton);
    markView(*cameraOffView->button, VideoCallingViewIds::cameraButton);
    auto action = guarded(this, [](VideoCallingView& me, const std::shared_ptr<Object>& sender) {
        me.changeCallActionType(sender);
    });
    declineView->customButtonWithImage("call-decline.png", self<VideoCallingView>(), action);
    answerView->customButtonWithImage("call-voiceanswer.png", self<VideoCallingView>(), action);
    IMMessageView->customButtonWithImage("message_normal", self<VideoCallingView>(), action);
    cameraOffView->customButtonWithImage("call_camera_off_normal", self<VideoCallingView>(), action);
    for (const auto& v : {answerView, IMMessageView, declineView, cameraOffView}) {
        v->layer().cornerRadius = kControl / 2;
        v->setClipsToBounds(true);
    }
    answerView->setBackgroundColor(Settings::callAnswerColor());
    declineView->setBackgroundColor(Settings::callEndColor());
    for (const auto& v : {IMMessageView, cameraOffView}) {
        v->layer().borderWidth = 1;
        v->layer().borderColor = UIColor::whiteColor();
    }
    setCallingViewAnswerViewHidden(false);
    messageButton = QMUIButton::newMessageButton(CGRect{0, 0, 20, 20}, "0", TargetAction{});
    messageButton->setClipsToBounds(true);
    messageButton->setHidden(true);
    markView(*messageButton, VideoCallingViewIds::unread);
    addSubview(messageButton);
    startPreviewEnable(false);
    setNeedsLayout();
}

void VideoCallingView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!answerView) return;
    const CGFloat w = bounds().size.width;
    const CGFloat gap = (UIScreen::mainScreen()->bounds().size.width - 225) / 5;
    answerView->setFrame(CGRect{(w - kControl) / 2, 0, kControl, kControl});
    declineView->setFrame(CGRect{(w - kControl) / 2, 0, kControl, kControl});
    IMMessageView->setFrame(CGRect{gap, 0, kControl, kControl});
    cameraOffView->setFrame(CGRect{w - gap - kControl, 0, kControl, kControl});
    // The badge keeps its top-right corner on the message control's top-right corner.
    const CGRect m = IMMessageView->frame();
    messageButton->setFrame(CGRect{m.origin.x + m.size.width - badgeSize_, m.origin.y, badgeSize_, badgeSize_});
    messageButton->layer().cornerRadius = badgeSize_ / 2;
}

void VideoCallingView::changeCallActionType(const std::shared_ptr<Object>& sender) {
    auto button = std::dynamic_pointer_cast<UIView>(sender);
    if (!button) return;
    if (auto d = delegate_.lock()) d->callViewEventWithType(static_cast<int>(button->tag));
}

void VideoCallingView::resetCallingViewStatus(long state) {
    callState = state;
    switch (state) {
    case 1:
        answerView->setHidden(false);
        for (const auto& v : {IMMessageView, declineView, cameraOffView}) v->setHidden(true);
        setCallEnable(true);
        break;
    case 3:
        answerView->setHidden(true);
        for (const auto& v : {IMMessageView, declineView, cameraOffView}) v->setHidden(false);
        setCallEnable(true);
        break;
    case 6:
        cameraOffView->setEnabled(false);   // the border keeps its colour
        break;
    case 7:
        cameraOffView->setEnabled(true);
        answerView->setHidden(true);
        for (const auto& v : {IMMessageView, declineView, cameraOffView}) v->setHidden(false);
        break;
    case 8:
    case 9:
        messageButton->setHidden(true);
        setCallEnable(false);
        startPreviewEnable(false);
        break;
    default:
        break;
    }
}

void VideoCallingView::setCallTalkType(std::uint64_t type) {
    talkType = type;
    if (type == 1) setCallingViewAnswerViewHidden(true);
}

void VideoCallingView::setCallingViewAnswerViewHidden(bool hidden) {
    answerView->setHidden(hidden);
    for (const auto& v : {IMMessageView, declineView, cameraOffView}) v->setHidden(!hidden);
}

void VideoCallingView::setTermAnimation() {
    for (const auto& v : {IMMessageView, declineView, cameraOffView}) v->setHidden(true);
}

void VideoCallingView::setCallEnable(bool enabled) {
    declineView->setEnabled(enabled);
    IMMessageView->setEnabled(enabled);
    IMMessageView->layer().borderColor = enabled ? UIColor::whiteColor() : Settings::whiteDisabledTextColor();
}

void VideoCallingView::startPreviewEnable(bool enabled) {
    cameraOffView->setEnabled(enabled);
    cameraOffView->layer().borderColor = enabled ? UIColor::whiteColor() : Settings::whiteDisabledTextColor();
}

void VideoCallingView::setMessageNum(long count) {
    if (count <= 0) {
        messageButton->setHidden(true);
        return;
    }
    messageButton->setHidden(false);
    if (count <= 10) {
        badgeSize_ = 20;
        messageButton->setTitle(std::to_string(count));
    } else if (count <= 99) {
        badgeSize_ = 24;
        messageButton->setTitle(std::to_string(count));
    } else {
        badgeSize_ = 10;   // a plain dot
        messageButton->setTitle(std::string());
    }
    setNeedsLayout();
    layoutIfNeeded();
}
