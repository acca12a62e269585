#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/core/Dispatch.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/QMUserVideoTalkSDK/CallStatusView.h"
#include "src/CommonLib/QMUserVideoTalkSDK/HintTextViewController.h"
#include "src/foundation/controls/QMUIButton.h"
#include "src/foundation/controls/QMUILabel.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/QMStringsTable.h"


CallDetailView::CallDetailView() { chatType = 0; }

#include <algorithm>

namespace {
bool& shaking() {
    static bool flag = false;
    return flag;
}
}  // namespace

bool CallDetailView::courseIconShaking() { return shaking(); }
void CallDetailView::resetForTests() { shaking() = false; }

void CallDetailView::initSubView() {
    auto me = self<CallDetailView>();
    auto button = [&](NSInteger tag, const std::string& image, const UIViewId<UIButton>& id) {
        auto b = std::make_shared<QMUIButton>();
        b->tag = tag;
        if (!image.empty()) b->setImage(UIImage::imageNamed(image));
        markView(*b, id);
        addSubview(b);
        return b;
    };
    reportButton = button(kDetailEventReport, "", CallDetailViewIds::reportButton);
    reportButton->setTitle(std::string("Report"));
    reportButton->setTitleColor(UIColor::whiteColor());
    reportButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    switchCameraButton = button(kDetailEventSwitchCamera, "titleicon_camera_switch", CallDetailViewIds::switchCameraButton);
    screenshotButton = button(0, "videocall_btn_capture", CallDetailViewIds::screenshotButton);
    screenshotButton->setHidden(true);
    titlelabel = std::make_shared<QMUILabel>(CGRect{}, "Incoming(60s)", UIColor::whiteColor(), 15, NSTextAlignment::Center);
    markView(*titlelabel, CallDetailViewIds::title);
    restTimelabel = std::make_shared<QMUILabel>(CGRect{}, "60s", UIColor_Hex::colorWithHexString("FF3B3B"), 15, NSTextAlignment::Left);
    markView(*restTimelabel, CallDetailViewIds::restTime);
    restTimelabel->setHidden(true);
    statusView = std::make_shared<CallStatusView>();
    markView(*statusView, CallDetailViewIds::status);
    statusView->initSubView();
    statusView->setHidden(true);
    countTimeLabel = statusView->countTimeLabel;
    courseNameLabel = std::make_shared<QMUILabel>(CGRect{}, "", UIColor::whiteColor(), 17, NSTextAlignment::Center);
    courseNameLabel->setNumberOfLines(0);
    microCourseButton = button(kDetailEventCard, "titleicon_card", CallDetailViewIds::cardsButton);
    microCourseButton->setHidden(true);
    microCourseProressView = std::make_shared<UIProgressView>(UIProgressViewStyle::Default);
    markView(*microCourseProressView, CallDetailViewIds::cardsProgress);
    microCourseProressView->setProgress(0.5);
    microCourseProressView->trackTintColor = UIColor::colorWithWhite(0, 0.6);
    microCourseProressView->progressTintColor = UIColor_Hex::colorWithHexString("439cf4");
    microCourseProressView->setFrame(CGRect{7, 17, 25, 3});
    microCourseButton->addSubview(microCourseProressView);
    for (const auto& b : {reportButton, switchCameraButton, microCourseButton})
        b->addTarget(me, &CallDetailView::didActionWithType, UIControlEventTouchUpInside);
    screenshotButton->addTarget(me, &CallDetailView::touchScreenshotButton, UIControlEventTouchUpInside);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{titlelabel, restTimelabel, statusView, courseNameLabel})
        addSubview(v);
    setNeedsLayout();
}

void CallDetailView::placeTitle() {
    const CGFloat w = bounds().size.width;
    const CGFloat height = titleCollapsed_ ? 0.0 : 30.0;
    switch (titlePlace_) {
    case 1: titlelabel->setFrame(CGRect{80, 0, w - 40 - 5 - 80, height}); break;
    case 2: titlelabel->setFrame(CGRect{115, 0, w - 230, height}); break;
    default: titlelabel->setFrame(CGRect{75, 0, w - 150, height}); break;
    }
}

void CallDetailView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!titlelabel) return;
    const CGFloat w = bounds().size.width;
    reportButton->setFrame(CGRect{15, 0, 50, 30});
    switchCameraButton->setFrame(CGRect{w - 40, 0, 40, 30});
    screenshotButton->setFrame(CGRect{w - 20 - 22.5, 30, 45, 45});
    if (!courseIconShaking())
        microCourseButton->setFrame(cardAtEdge_ ? CGRect{w - 15 - 40, 0, 40, 30} : CGRect{w - 40 - cardGap_ - 40, 0, 40, 30});
    placeTitle();
    restTimelabel->setFrame(CGRect{15, 10, 80, 20});
    statusView->setFrame(CGRect{w / 2 + 10 - 130, 37, 260, 20});
    courseNameLabel->setFrame(CGRect{0, 62, w, titleCollapsed_ ? 0.0 : 50.0});
}

bool CallDetailView::pointInside(CGPoint point, UIEvent* event) const {
    // The screenshot button hangs below the strip; it still takes taps there.
    if (UIView::pointInside(point, event)) return true;
    if (!screenshotButton || screenshotButton->isHidden()) return false;
    const CGRect f = screenshotButton->frame();
    return point.x >= f.origin.x && point.x < f.origin.x + f.size.width && point.y >= f.origin.y &&
           point.y < f.origin.y + f.size.height;
}

void CallDetailView::setCallTalkType(std::uint64_t type) {
    talkType = type;
    if (reportButton) reportButton->setHidden(true);
    if (type == 1 && microCourseProressView) microCourseProressView->setHidden(true);
}

void CallDetailView::setCallTalkStatus(int state) {
    actionType = state;
    statusView->changeStatusViewStatus(state);
    switch (state) {
    case 1:
    case 3:
    case 5:
        callendState(false);
        setMicroCourseButtonHidden(true);
        startTitleSesstimer();
        break;
    case 6:
        setMicroCourseButtonHidden(true);
        break;
    case 7:
        screenshotButton->setHidden(false);
        if (talkType == 2) reportButton->setHidden(false);
        MtcSessTimer::stop(titleSesstimer);
        titleSesstimer.reset();
        titlelabel->setText(displayName);
        courseNameLabel->setText(courseName);
        courseNameLabel->setHidden(false);
        startTalkTimeSessTimer();
        break;
    case 8:
    case 9:
        callEnded();
        callendState(true);
        microCourseButton->setHidden(true);
        if (state == 9) microCourseButton->setEnabled(false);
        break;
    default:
        break;
    }
}

void CallDetailView::startTitleSesstimer() {
    MtcSessTimer::stop(titleSesstimer);
    titleSesstimer = MtcSessTimer::startWithTitle(titlelabel, 60, talkType);
    titleSesstimer->delegate = self<MtcSessTimerDelegate>();
}

void CallDetailView::startTalkTimeSessTimer() {
    MtcSessTimer::stop(countTalkTimeSesstimer);
    countTalkTimeSesstimer.reset();
    lessonStart_ = allTalkSeconds;
    // A lesson this side dialled counts its paid time down. A call that came in has no time
    // given to this side (a lesson's countdown from nothing would end it two seconds in): its
    // clock counts the talk up.
    lessonCountdown_ = chatType == 1 && talkType == 1;
    if (lessonCountdown_) countTalkTimeSesstimer = MtcSessTimer::start(countTimeLabel, static_cast<std::uint64_t>(allTalkSeconds));
    else countTalkTimeSesstimer = MtcSessTimer::start(countTimeLabel);
    countTalkTimeSesstimer->delegate = self<MtcSessTimerDelegate>();
    if (talkType != 1) return;
    const std::int64_t lead = chatType == 1 ? BVJusTalkConfigHandler::TalkWarnSeconds() : 360;
    studentAllTalkSeconds = allTalkSeconds;
    const std::int64_t warn = studentAllTalkSeconds > lead ? studentAllTalkSeconds - lead : 0;
    if (chatType == 1) {
        restTimelabel->setHidden(true);
        countTalkTimeSesstimer->setWarnSec(60, guarded(this, [](CallDetailView& me, std::int64_t left) {
            me.courseTalking(left);
        }));
    } else {
        countTalkTimeSesstimer->setWarnSec(static_cast<std::uint64_t>(warn), guarded(this, [](CallDetailView& me, std::int64_t elapsed) {
            me.talking(elapsed);
        }));
    }
}

void CallDetailView::talking(std::int64_t elapsed) {
    const std::int64_t rest = studentAllTalkSeconds - elapsed;
    if (rest > 300) {
        restTimelabel->setHidden(true);
        return;
    }
    restTimelabel->setHidden(false);
    std::string text;
    if (rest <= 0) {
        if (auto d = delegate()) d->showEndTalkWayWithType(1);
        text = "0s";
    } else {
        if (rest == 300 && !isfreeChat)
            if (auto d = delegate()) d->showEndTalkWayWithType(2);
        text = std::to_string(rest) + "s";
    }
    restTimelabel->setText(text);
    if (auto d = delegate(); d && d->respondsToTimeStringUpdate()) d->timeStringUpdate(text);
}

void CallDetailView::courseTalking(std::int64_t left) {
    if (left > BVJusTalkConfigHandler::TalkWarnSeconds()) {
        restTimelabel->setHidden(true);
        return;
    }
    restTimelabel->setHidden(false);
    if (left != 0) {
        const std::string text = "下课时间到" + std::to_string(left);
        restTimelabel->setText(text);
        if (auto d = delegate(); d && d->respondsToTimeStringUpdate()) d->timeStringUpdate(text);
    } else if (auto d = delegate()) {
        d->showEndTalkWayWithType(1);
    }
}

void CallDetailView::callTimeOutEnd() {
    callEnded();
    if (auto d = delegate()) d->showEndTalkWayWithType(1);
}

void CallDetailView::mtcSessTimeCourseEnd(MtcSessTimer& timer) {
    if (&timer == countTalkTimeSesstimer.get()) callTimeOutEnd();
}

std::int64_t CallDetailView::talkSeconds() {
    // The seconds talked, also in a lesson, whose clock shows the time left: a short lesson
    // call is not settled as a long one.
    if (countTalkTimeSesstimer)
        talkSecondsValue = lessonCountdown_ ? std::max<std::int64_t>(0, lessonStart_ - countTalkTimeSesstimer->allSessTimeSec())
                                         : countTalkTimeSesstimer->allSessTimeSec();
    return talkSecondsValue;
}

void CallDetailView::stopTimers() {
    MtcSessTimer::stop(titleSesstimer);
    titleSesstimer.reset();
    MtcSessTimer::stop(countTalkTimeSesstimer);
    countTalkTimeSesstimer.reset();
}

void CallDetailView::callEnded() {
    talkSeconds();
    stopTimers();
    titleCollapsed_ = false;
    titlePlace_ = 0;
    setNeedsLayout();
    restTimelabel->setHidden(true);
    courseNameLabel->setHidden(true);
    if (talkType == 2) reportButton->setHidden(true);
}

void CallDetailView::callendState(bool hideSwitch) {
    titlelabel->setHidden(false);
    titlelabel->setTextAlignment(NSTextAlignment::Center);
    titlelabel->setText(talkType == 2 ? QMLocalizedStringFromTable("Call ended", "Justalk") : std::string("通话结束"));
    switchCameraButton->setHidden(hideSwitch);
}

void CallDetailView::setMicroCourseButtonHidden(bool hidden) {
    microCourseButton->setHidden(hidden);
    titlelabel->setTextAlignment(NSTextAlignment::Center);
    titlePlace_ = hidden ? 1 : 2;
    placeTitle();
}

void CallDetailView::resetMicroCourseButtonFrameWithHidden(bool hidden) {
    cardAtEdge_ = hidden;
    cardGap_ = 5;
    setNeedsLayout();
    layoutIfNeeded();
}

void CallDetailView::resetTitleLabelWithHidden(bool hidden) {
    titleCollapsed_ = hidden;
    setNeedsLayout();
    layoutIfNeeded();
}

void CallDetailView::setScreenshotButtonUserInteractionEnabled(bool enabled) { screenshotButton->userInteractionEnabled = enabled; }

void CallDetailView::recvDoodleOperateMessage() {
    showRedPointInCourse();
    startCourseIconAnimation();
}

void CallDetailView::showRedPointInCourse() {
    if (!messageRedPoint) {
        messageRedPoint = std::make_shared<UIView>(CGRect{microCourseButton->frame().size.width - 14, 0, 7, 7});
        messageRedPoint->setBackgroundColor(UIColor::redColor());
        messageRedPoint->layer().cornerRadius = 3.5;
        messageRedPoint->setClipsToBounds(true);
        markView(*messageRedPoint, CallDetailViewIds::cardsDot);
        microCourseButton->addSubview(messageRedPoint);
    }
    messageRedPoint->setHidden(false);
}

void CallDetailView::startCourseIconAnimation() {
    if (shaking()) return;
    shaking() = true;
    // One shake: out to 25 left of the camera switch, then to and fro at 5 left of it until
    // the shake's 2.5 s are over; the button then rests at 5 left of the camera switch.
    const CGFloat w = bounds().size.width;
    auto card = microCourseButton;
    cardAtEdge_ = false;
    cardGap_ = 5;
    UIView::animateWithDuration(0.2, 0, UIViewAnimationOptionAllowUserInteraction, [card, w] {
        card->setFrame(CGRect{w - 40 - 25 - 40, 0, 40, 30});
    }, [card, w](bool) {
        UIView::animateWithDuration(0.2, 0,
                                    UIViewAnimationOptionAllowUserInteraction | UIViewAnimationOptionRepeat |
                                        UIViewAnimationOptionAutoreverse,
                                    [card, w] { card->setFrame(CGRect{w - 40 - 5 - 40, 0, 40, 30}); }, nullptr);
    });
    std::weak_ptr<UIButton> weak = card;
    dispatch_after(2.5, dispatch_get_main_queue(), [weak, w] {
        if (auto c = weak.lock()) {
            c->removeAllViewAnimations();
            c->setFrame(CGRect{w - 40 - 5 - 40, 0, 40, 30});
        }
        shaking() = false;
    });
}

void CallDetailView::willEnterDoodleMode() {
    if (messageRedPoint) messageRedPoint->setHidden(true);
    microCourseButton->removeAllViewAnimations();
}

void CallDetailView::beginShowWindowWithHintText(const std::string& text) {
    if (!hintWindow) {
        const CGRect screen = UIScreen::mainScreen()->bounds();
        hintWindow = std::make_shared<UIWindow>(CGRect{30, screen.size.height / 2 - 30, screen.size.width - 60, 60});
        hintWindow->windowLevel = UIWindowLevelAlert;
        hintWindow->setBackgroundColor(UIColor::clearColor());
        hintViewController = std::make_shared<HintTextViewController>(false);
        hintWindow->setRootViewController(hintViewController);
        auto key = UIApplication::sharedApplication().keyWindow();
        hintWindow->makeKeyAndVisible();
        if (key && key != hintWindow) key->makeKeyWindow();
    }
    hintViewController->setHintText(text);
    RunLoop::main().postAfter(3.0, guarded(this, [](CallDetailView& me) {
        me.dismissHintWindow();
    }));
}

void CallDetailView::dismissHintWindow() {
    if (!hintWindow) return;
    hintViewController.reset();
    hintWindow->setHidden(true);
    hintWindow.reset();
}

void CallDetailView::didActionWithType(const std::shared_ptr<UIButton>& sender) {
    if (sender->tag == kDetailEventCard) QMVideoTalkLog("microCourseButtonAction");
    else if (sender->tag == kDetailEventSwitchCamera) QMVideoTalkLog("switchCameraButtonAction");
    if (auto d = delegate()) d->detailViewEventWithType(static_cast<int>(sender->tag));
}

void CallDetailView::touchScreenshotButton() {
    if (auto d = delegate()) d->callDetailViewDidClickScreenshotButton(*this);
}
