#include "src/foundation/controls/QMSpeechVerificationView.h"

#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/NSTimer.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"

namespace {
constexpr CGFloat kSpeechLinkRightInset = 30;
constexpr CGFloat kSpeechCountdownWidth = 87;
const char* const kSpeechCountdownFormat = "(%ld)重新获取";
const char* const kSpeechSystemError = "系统错误,请重新尝试!";
const char* const kSpeechNetworkError = "网络错误,请重新尝试!";
}  // namespace

QMSpeechVerificationView::QMSpeechVerificationView() {
    css_ = QMStyleSheet::currentStyleSheet();
    promptLabel = std::make_shared<UILabel>();
    markView(*promptLabel, QMSpeechVerificationIds::prompt);
    promptLabel->setText("收不到验证码？试试");
    promptLabel->setFont(css_->fontOfH4);
    promptLabel->setTextColor(css_->color_6);
    promptLabel->setTextAlignment(NSTextAlignment::Right);
    addSubview(promptLabel);

    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMSpeechVerificationIds::link);
    titleLabel->setText("语音验证码");
    titleLabel->setFont(css_->fontOfH4);
    titleLabel->setTextColor(css_->color_6);
    titleLabel->setTextAlignment(NSTextAlignment::Right);
    titleLabel->userInteractionEnabled = false;   // unavailable until the owner says otherwise
    // The recogniser lives in the label, inside this view: it never outlives the view.
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addAction([this] { didTapTitleLabel(); });
    titleLabel->addGestureRecognizer(tap);
    addSubview(titleLabel);

    timeOutLabel = std::make_shared<UILabel>();
    markView(*timeOutLabel, QMSpeechVerificationIds::countdown);
    timeOutLabel->setFont(css_->fontOfH3);
    timeOutLabel->setTextColor(css_->color_1);
    timeOutLabel->setTextAlignment(NSTextAlignment::Right);
    timeOutLabel->setText(format(kSpeechCountdownFormat, 60L));
    timeOutLabel->setHidden(true);
    addSubview(timeOutLabel);

    // Invalidated by clear() or, at the latest, by the destructor, so the block never runs
    // on a view that has gone.
    timer_ = NSTimer::scheduledTimer(1.0, true, [this](NSTimer&) { updateTimeOut(); });
    timer_->setFireDate(NSTimer::distantFuture());
    timeOut = 60;
}

QMSpeechVerificationView::~QMSpeechVerificationView() { clear(); }

void QMSpeechVerificationView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    CGFloat linkWidth = titleLabel->sizeThatFits({b.size.width, b.size.height}).width;
    CGFloat linkRight = b.size.width - kSpeechLinkRightInset;
    titleLabel->setFrame(CGRectMake(linkRight - linkWidth, 0, linkWidth, b.size.height));
    promptLabel->setFrame(CGRectMake(0, 0, std::max<CGFloat>(0, linkRight - linkWidth), b.size.height));
    timeOutLabel->setFrame(CGRectMake(linkRight - kSpeechCountdownWidth, 0, kSpeechCountdownWidth, b.size.height));
}

bool QMSpeechVerificationView::isCounting() const { return timer_ && timer_->isValid() && !timeOutLabel->isHidden(); }

void QMSpeechVerificationView::setAvailable(bool available) {
    titleLabel->userInteractionEnabled = available;
    reSet(available);
}

void QMSpeechVerificationView::reSet(bool available) {
    titleLabel->setHidden(false);
    titleLabel->setTextColor(available ? css_->color_1 : css_->color_7);
    timeOutLabel->setHidden(true);
    timeOut = 60;
    if (timer_) timer_->setFireDate(NSTimer::distantFuture());
}

void QMSpeechVerificationView::didTapTitleLabel() {
    MobClick::event("click_speech_verification");
    auto owner = delegate.lock();
    if (!owner) return;
    auto params = owner->sVerParamas();
    if (!params || !params->is_object()) return;
    (*params)["c_type"] = "1";
    if (codeType == 1) {
        const Json& account = jsonAt(*params, "with_account");
        if (isNull(account) || stringValue(account).empty()) {
            owner->sVerStopProgress(std::string("请填写正确的支付宝账号!"));
            return;
        }
    } else {
        const Json& mobile = jsonAt(*params, "mobile");
        const std::string phone = isNull(mobile) ? std::string() : stringValue(mobile);
        if (isNull(mobile) || Utf16::length(phone) <= 10 || !BVUtil::isValidateMobilePhoneNumber(phone)) {
            owner->sVerStopProgress(std::string("请填写正确的手机号码!"));
            return;
        }
    }
    auto alert = std::make_shared<UIAlertView>("提示", "我们将以电话的形式通知你要输入的验证码!", nullptr, "取消");
    alert->addButtonWithTitle("确定", guarded(this, [params = *params](QMSpeechVerificationView& view) {
        view.confirmed(params);
    }));
    alert->show();
}

void QMSpeechVerificationView::confirmed(const Json& params) {
    const bool wallet = codeType == 1;
    startProgress();
    if (!sendCode) return;
    sendCode(params, guarded(this, [wallet](QMSpeechVerificationView& view, const QMSpeechCodeAnswer& answer) {
        if (answer.requested) {
            view.stopProgress(std::nullopt);
            view.waitingCode();
            if (!wallet) view.promptLabel->setHidden(true);
            return;
        }
        if (answer.networkFailed) {
            view.stopProgress(std::string(kSpeechNetworkError));
            return;
        }
        view.stopProgress(answer.message && !answer.message->empty() ? *answer.message : std::string(kSpeechSystemError));
    }));
}

void QMSpeechVerificationView::waitingCode() {
    titleLabel->setHidden(true);
    timeOutLabel->setTextColor(css_->color_7);
    timeOutLabel->setHidden(false);
    timeOut = 60;
    timeOutLabel->setText(format(kSpeechCountdownFormat, timeOut));
    if (timer_) timer_->setFireDate(Clock::now());
}

void QMSpeechVerificationView::updateTimeOut() {
    --timeOut;
    if (auto owner = delegate.lock()) owner->sVerRemainTime(timeOut);
    if (timeOut <= 0) {
        promptLabel->setHidden(false);
        reSet(true);
        return;
    }
    timeOutLabel->setText(format(kSpeechCountdownFormat, timeOut));
}

void QMSpeechVerificationView::startProgress() {
    if (auto owner = delegate.lock()) owner->sVerStartProgress();
}

void QMSpeechVerificationView::stopProgress(const std::optional<std::string>& message) {
    if (auto owner = delegate.lock()) owner->sVerStopProgress(message);
}

void QMSpeechVerificationView::clear() {
    if (!timer_) return;
    timer_->setFireDate(NSTimer::distantFuture());
    timer_->invalidate();
    timer_.reset();
}
