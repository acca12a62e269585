#include "src/teachers/voice/QMDubbingTeacherOnlineButton.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace {
std::shared_ptr<UILabel> switchLabel(UIView& parent, CGRect frame, const std::string& text, const std::shared_ptr<const UIFont>& font) {
    auto label = std::make_shared<UILabel>(frame);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    parent.addSubview(label);
    return label;
}
}  // namespace

QMDubbingTeacherOnlineButton::QMDubbingTeacherOnlineButton(CGRect frame) : UIView(frame) {
    styleSheet = QMStyleSheet::defaultStyleSheet();
    const CGFloat w = frame.size.width, h = frame.size.height;
    setHidden(true);
    userInteractionEnabled = true;
    layer().cornerRadius = h / 2;
    setClipsToBounds(true);
    startOnlineLabel = switchLabel(*this, {0, 0, w, h}, "开始接单", styleSheet->fontOfBoldH1);
    markView(*startOnlineLabel, QMDubbingTeacherOnlineButtonIds::start);
    endOnlineLabel = switchLabel(*this, {0, h / 5, w, 2 * h / 5}, "结束接单", styleSheet->fontOfBoldH2);
    markView(*endOnlineLabel, QMDubbingTeacherOnlineButtonIds::end);
    waitingOrdersLabel = switchLabel(*this, {0, h / 5 + 2 * h / 5, w, 2 * h / 5}, "等待接单中...", styleSheet->fontOfBoldH4);
    markView(*waitingOrdersLabel, QMDubbingTeacherOnlineButtonIds::waiting);
    selecteBackgroudView = std::make_shared<UIView>(CGRect{0, 0, w, h});
    markView(*selecteBackgroudView, QMDubbingTeacherOnlineButtonIds::pressed);
    selecteBackgroudView->setHidden(true);
    selecteBackgroudView->layer().cornerRadius = h / 2;
    selecteBackgroudView->setBackgroundColor(UIColor::colorWithWhite(0, 0.3));
    addSubview(selecteBackgroudView);
    loadingLabel = switchLabel(*this, {0, 0, w, h}, "请求处理中...", styleSheet->fontOfBoldH3);
    markView(*loadingLabel, QMDubbingTeacherOnlineButtonIds::loading);
    loadingLabel->setHidden(true);
    loadingLabel->layer().cornerRadius = h / 2;
    loadingLabel->setClipsToBounds(true);
    loadingLabel->setTextColor(UIColor::grayColor());
    loadingLabel->setBackgroundColor(UIColor_Hex::colorWithHexString("#f0f0f0"));
    enabled = true;
    setIsOnline(false);
}

void QMDubbingTeacherOnlineButton::setIsOnline(bool online) {
    isOnline_ = online;
    startOnlineLabel->setHidden(online);
    endOnlineLabel->setHidden(!online);
    waitingOrdersLabel->setHidden(!online);
    setBackgroundColor(online ? UIColor_Hex::colorWithHexString("#ff4f53") : styleSheet->colorOfGreenButtonNormal);
}

void QMDubbingTeacherOnlineButton::startLoading() {
    enabled = false;
    loadingLabel->setHidden(false);
}

void QMDubbingTeacherOnlineButton::endLoading() {
    enabled = true;
    loadingLabel->setHidden(true);
}

void QMDubbingTeacherOnlineButton::touchesBegan(const UITouchSet&, UIEvent*) {
    if (enabled) selecteBackgroudView->setHidden(false);
}

void QMDubbingTeacherOnlineButton::touchesCancelled(const UITouchSet&, UIEvent*) { selecteBackgroudView->setHidden(true); }

void QMDubbingTeacherOnlineButton::touchesEnded(const UITouchSet& touches, UIEvent*) {
    selecteBackgroudView->setHidden(true);
    if (!enabled || touches.empty() || !touches.front()) return;
    auto parent = superview();
    if (!parent) return;
    const CGPoint at = touches.front()->locationInView(parent);
    if (!CGRectContainsPoint(frame(), at)) return;
    if (auto d = delegate.lock()) d->teacherOnlineButtonDidClick(isOnline_);
}
