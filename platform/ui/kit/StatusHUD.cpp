#include "platform/ui/kit/StatusHUD.h"

#include "platform/core/Utf16.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {
struct Settings {
    double minimumDismiss = 1.5;
    double maximumDismiss = 5.0;
};
Settings& settings() {
    static Settings s;
    return s;
}
std::shared_ptr<StatusHUD>& sharedSlot() {
    static std::shared_ptr<StatusHUD> hud;
    return hud;
}
constexpr CGFloat kIconSize = 28;
constexpr CGFloat kBezelPadding = 16;
constexpr CGFloat kMaxTextWidth = 200;
}  // namespace

StatusHUD::StatusHUD() {
    // The HUD never takes touches: the screen under it stays usable while it shows.
    userInteractionEnabled = false;
    opaque = false;
    setBackgroundColor(UIColor::clearColor());
    label_ = std::make_shared<UILabel>();
    label_->setFont(UIFont::systemFontOfSize(15));
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::Center);
    label_->setNumberOfLines(0);
}

StatusHUD::~StatusHUD() {
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
}

std::shared_ptr<StatusHUD> StatusHUD::sharedView() {
    auto& hud = sharedSlot();
    if (!hud) {
        hud = std::make_shared<StatusHUD>();
        hud->addSubview(hud->label_);
    }
    return hud;
}

void StatusHUD::resetForTests() {
    if (auto& hud = sharedSlot()) hud->removeFromSuperview();
    sharedSlot().reset();
    settings() = Settings{};
}

double StatusHUD::displayDurationForString(const std::string& text) {
    double d = 0.5 + 0.06 * static_cast<double>(Utf16::length(text));
    return std::clamp(d, settings().minimumDismiss, std::max(settings().minimumDismiss, settings().maximumDismiss));
}

void StatusHUD::setMinimumDismissTimeInterval(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0) settings().minimumDismiss = seconds;
}

void StatusHUD::setMaximumDismissTimeInterval(double seconds) {
    if (std::isfinite(seconds) && seconds >= 0) settings().maximumDismiss = seconds;
}

void StatusHUD::show() { sharedView()->present(StatusHUDStyle::Busy, {}, 0, -1); }
void StatusHUD::showWithStatus(const std::string& status) { sharedView()->present(StatusHUDStyle::Busy, status, 0, -1); }
void StatusHUD::showProgress(float progress, const std::string& status) {
    if (!std::isfinite(progress)) progress = 0;
    sharedView()->present(StatusHUDStyle::Progress, status, std::clamp(progress, 0.0f, 1.0f), -1);
}
void StatusHUD::showSuccessWithStatus(const std::string& status) {
    sharedView()->present(StatusHUDStyle::Success, status, 0, displayDurationForString(status));
}
void StatusHUD::showErrorWithStatus(const std::string& status) {
    sharedView()->present(StatusHUDStyle::Error, status, 0, displayDurationForString(status));
}
void StatusHUD::showInfoWithStatus(const std::string& status) {
    sharedView()->present(StatusHUDStyle::Info, status, 0, displayDurationForString(status));
}
void StatusHUD::dismiss() {
    if (auto& hud = sharedSlot()) hud->hideNow(0);
}
void StatusHUD::dismissWithDelay(double delay) {
    if (auto& hud = sharedSlot()) hud->hideNow(std::isfinite(delay) ? std::max(0.0, delay) : 0);
}
bool StatusHUD::isVisible() {
    auto& hud = sharedSlot();
    return hud && hud->visible_;
}

void StatusHUD::present(StatusHUDStyle style, const std::string& status, float progress, double autoDismiss) {
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
    dismissTask_ = 0;
    ++generation_;
    style_ = style;
    status_ = status;
    progress_ = progress;
    label_->setText(status);
    auto window = UIApplication::sharedApplication().keyWindow();
    if (window && superview() != window) {
        removeFromSuperview();
        window->addSubview(sharedAs<UIView>());
    } else if (window) {
        window->bringSubviewToFront(sharedAs<UIView>());
    }
    if (auto sv = superview()) setFrame(sv->bounds());
    visible_ = true;
    setHidden(false);
    if (alpha() < 1) UIView::animateWithDuration(kFadeDuration, [this] { setAlpha(1); });
    setNeedsLayout();
    setNeedsDisplay();
    if (autoDismiss >= 0) hideNow(autoDismiss);
}

void StatusHUD::hideNow(double delay) {
    if (dismissTask_) RunLoop::main().cancel(dismissTask_);
    dismissTask_ = 0;
    auto gen = generation_;
    std::weak_ptr<StatusHUD> weak = sharedAs<StatusHUD>();
    auto fade = [weak, gen] {
        auto self = weak.lock();
        if (!self || self->generation_ != gen) return;
        self->dismissTask_ = 0;
        self->visible_ = false;
        UIView::animateWithDuration(kFadeDuration, [raw = self.get()] { raw->setAlpha(0); }, [weak, gen](bool) {
            auto hud = weak.lock();
            if (hud && hud->generation_ == gen && !hud->visible_) hud->removeFromSuperview();
        });
    };
    if (delay <= 0) {
        fade();
        return;
    }
    dismissTask_ = RunLoop::main().postAfter(delay, fade, this);
}

void StatusHUD::layoutSubviews() {
    UIView::layoutSubviews();
    CGRect b = bounds();
    CGSize text{0, 0};
    if (!status_.empty()) {
        text = label_->sizeThatFits({kMaxTextWidth, 1e6});
        text.width = std::min(text.width, kMaxTextWidth);
    }
    CGFloat contentHeight = kIconSize + (text.height > 0 ? 8 + text.height : 0);
    CGSize bezel{std::max<CGFloat>(100, text.width + 2 * kBezelPadding), std::max<CGFloat>(100, contentHeight + 2 * kBezelPadding)};
    bezel_ = CGRect{{std::round((b.size.width - bezel.width) / 2), std::round((b.size.height - bezel.height) / 2)}, bezel};
    CGFloat top = bezel_.origin.y + (bezel.height - contentHeight) / 2 + kIconSize + 8;
    label_->setFrame({{std::round(CGRectGetMidX(bezel_) - text.width / 2), top}, text});
    label_->setHidden(text.height <= 0);
}

void StatusHUD::drawRect(CGContext& c, CGRect) {
    CGPath bezel;
    bezel.addRoundedRect(bezel_, 14, 14);
    c.setGrayFillColor(0.2, 1);   // opaque, as the progress HUD's bezel
    c.beginPath();
    c.addPath(bezel);
    c.fillPath();
    CGFloat contentHeight = kIconSize + (label_->isHidden() ? 0 : 8 + label_->bounds().size.height);
    CGRect icon{{CGRectGetMidX(bezel_) - kIconSize / 2, bezel_.origin.y + (bezel_.size.height - contentHeight) / 2},
                {kIconSize, kIconSize}};
    CGPoint o = icon.origin;
    c.setGrayStrokeColor(1, 1);
    c.setLineWidth(3);
    c.setLineCap(CGLineCap::Round);
    c.beginPath();
    switch (style_) {
    case StatusHUDStyle::Success:
        c.moveToPoint(o.x + 3, o.y + 15);
        c.addLineToPoint(o.x + 11, o.y + 23);
        c.addLineToPoint(o.x + 25, o.y + 6);
        break;
    case StatusHUDStyle::Error:
        c.moveToPoint(o.x + 5, o.y + 5);
        c.addLineToPoint(o.x + 23, o.y + 23);
        c.moveToPoint(o.x + 23, o.y + 5);
        c.addLineToPoint(o.x + 5, o.y + 23);
        break;
    case StatusHUDStyle::Info:
        c.moveToPoint(o.x + 14, o.y + 12);
        c.addLineToPoint(o.x + 14, o.y + 24);
        c.moveToPoint(o.x + 14, o.y + 5);
        c.addLineToPoint(o.x + 14, o.y + 6);
        break;
    case StatusHUDStyle::Progress:
        c.addArc(o.x + 14, o.y + 14, 12, -M_PI / 2, -M_PI / 2 + 2 * M_PI * progress_, 0);
        break;
    case StatusHUDStyle::Busy:
        c.addArc(o.x + 14, o.y + 14, 12, 0, 1.5 * M_PI, 0);
        break;
    }
    c.strokePath();
}
