#include "src/CommonLib/QMUserVideoTalkSDK/CallDetailView.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/QMUserVideoTalkSDK/BVJusTalkConfigHandler.h"
#include "src/CommonLib/QMUserVideoTalkSDK/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/utils/QMStringsTable.h"

namespace {

std::shared_ptr<UILabel> label(const std::string& text, const UIColor& colour, CGFloat size, NSTextAlignment alignment) {
    auto l = std::make_shared<UILabel>();
    l->setText(text);
    l->setTextColor(colour);
    l->setFont(UIFont::systemFontOfSize(size));
    l->setTextAlignment(alignment);
    return l;
}

}  // namespace

CallDetailView::CallDetailView() { chatType = 0; }

void CallDetailView::initSubView() {
    auto me = self<CallDetailView>();
    auto button = [&](NSInteger tag, const std::string& image, const std::string& id) {
        auto b = std::make_shared<UIButton>();
        b->tag = tag;
        if (!image.empty()) b->setImage(UIImage::imageNamed(image));
        b->accessibilityIdentifier = id;
        addSubview(b);
        return b;
    };
    reportButton = button(kDetailEventReport, "", "callReport");
    reportButton->setTitle(std::string("Report"));
    reportButton->setTitleColor(UIColor::whiteColor());
    reportButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    switchCameraButton = button(kDetailEventSwitchCamera, "titleicon_camera_switch", "callSwitchCamera");
    screenshotButton = button(0, "videocall_btn_capture", "callScreenshot");
    screenshotButton->setHidden(true);
    microCourseButton = button(kDetailEventCard, "titleicon_card", "callCards");
    microCourseButton->setHidden(true);
    for (const auto& b : {reportButton, switchCameraButton, microCourseButton})
        b->addTarget(me, &CallDetailView::didActionWithType, UIControlEventTouchUpInside);
    screenshotButton->addTarget(me, &CallDetailView::touchScreenshotButton, UIControlEventTouchUpInside);

    titlelabel = label("Incoming(60s)", UIColor::whiteColor(), 15, NSTextAlignment::Center);
    titlelabel->accessibilityIdentifier = "callPanelTitle";
    restTimelabel = label("60s", UIColor_Hex::colorWithHexString("FF3B3B"), 15, NSTextAlignment::Left);
    restTimelabel->accessibilityIdentifier = "callRestTime";
    restTimelabel->setHidden(true);
    statusView = std::make_shared<UIView>();
    countTimeLabel = label("", UIColor::whiteColor(), 15, NSTextAlignment::Center);
    countTimeLabel->accessibilityIdentifier = "callState";
    statusView->addSubview(countTimeLabel);
    courseNameLabel = label("", UIColor::whiteColor(), 17, NSTextAlignment::Center);
    courseNameLabel->setNumberOfLines(0);
    for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{titlelabel, restTimelabel, statusView, courseNameLabel})
        addSubview(v);
    setNeedsLayout();
}

void CallDetailView::layoutSubviews() {
    UIView::layoutSubviews();
    if (!titlelabel) return;
    const CGFloat w = bounds().size.width;
    reportButton->setFrame(CGRect{15, 0, 50, 30});
    switchCameraButton->setFrame(CGRect{w - 40, 0, 40, 30});
    screenshotButton->setFrame(CGRect{w - 42.5, 30, 45, 45});
    microCourseButton->setFrame(CGRect{w - 40 - 15 - 40, 0, 40, 30});
    titlelabel->setFrame(CGRect{75, 0, w - 150, titleCollapsed_ ? 0.0 : 30.0});
    restTimelabel->setFrame(CGRect{15, 10, 80, 20});
    statusView->setFrame(CGRect{w / 2 + 10 - 130, 37, 260, 20});
    // The clock's 19-point text needs a little more than the line's 20 points.
    countTimeLabel->setFrame(CGRect{0, -2, 260, 24});
    courseNameLabel->setFrame(CGRect{0, 62, w, titleCollapsed_ ? 0.0 : 50.0});
}

void CallDetailView::setCallTalkType(std::uint64_t type) {
    talkType = type;
    if (reportButton) reportButton->setHidden(true);
}

void CallDetailView::setCallTalkStatus(int state) {
    actionType = state;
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
    if (chatType == 1) countTalkTimeSesstimer = MtcSessTimer::start(countTimeLabel, static_cast<std::uint64_t>(allTalkSeconds));
    else countTalkTimeSesstimer = MtcSessTimer::start(countTimeLabel);
    countTalkTimeSesstimer->delegate = self<MtcSessTimerDelegate>();
    if (talkType != 1) return;
    const std::int64_t lead = chatType == 1 ? BVJusTalkConfigHandler::TalkWarnSeconds() : 360;
    studentAllTalkSeconds = allTalkSeconds;
    const std::int64_t warn = studentAllTalkSeconds > lead ? studentAllTalkSeconds - lead : 0;
    std::weak_ptr<CallDetailView> weak = self<CallDetailView>();
    if (chatType == 1) {
        restTimelabel->setHidden(true);
        countTalkTimeSesstimer->setWarnSec(60, [weak](std::int64_t left) {
            if (auto me = weak.lock()) me->courseTalking(left);
        });
    } else {
        countTalkTimeSesstimer->setWarnSec(static_cast<std::uint64_t>(warn), [weak](std::int64_t elapsed) {
            if (auto me = weak.lock()) me->talking(elapsed);
        });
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
    if (countTalkTimeSesstimer) talkSecondsValue = countTalkTimeSesstimer->allSessTimeSec();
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

void CallDetailView::setMicroCourseButtonHidden(bool hidden) { microCourseButton->setHidden(hidden); }

void CallDetailView::resetMicroCourseButtonFrameWithHidden(bool hidden) {
    const CGFloat w = bounds().size.width;
    microCourseButton->setFrame(hidden ? CGRect{w - 15 - 40, 0, 40, 30} : CGRect{w - 40 - 5 - 40, 0, 40, 30});
}

void CallDetailView::resetTitleLabelWithHidden(bool hidden) {
    titleCollapsed_ = hidden;
    setNeedsLayout();
}

void CallDetailView::setScreenshotButtonUserInteractionEnabled(bool enabled) { screenshotButton->userInteractionEnabled = enabled; }

void CallDetailView::recvDoodleOperateMessage() {
    if (!messageRedPoint) {
        messageRedPoint = std::make_shared<UIView>(CGRect{40 - 14, 0, 7, 7});
        messageRedPoint->setBackgroundColor(UIColor::redColor());
        microCourseButton->addSubview(messageRedPoint);
    }
    messageRedPoint->setHidden(false);
}

void CallDetailView::willEnterDoodleMode() {
    if (messageRedPoint) messageRedPoint->setHidden(true);
}

void CallDetailView::didActionWithType(const std::shared_ptr<UIButton>& sender) {
    if (sender->tag == kDetailEventCard) QMVideoTalkLog("microCourseButtonAction");
    else if (sender->tag == kDetailEventSwitchCamera) QMVideoTalkLog("switchCameraButtonAction");
    if (auto d = delegate()) d->detailViewEventWithType(static_cast<int>(sender->tag));
}

void CallDetailView::touchScreenshotButton() {
    if (auto d = delegate()) d->callDetailViewDidClickScreenshotButton(*this);
}
