#include "platform/ui/kit/ProgressHUD.h"

#include "platform/graphics/CGContext.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kIndicatorSize = 37;

// The spinner: twelve spokes of falling brightness.
class HUDSpinnerView : public UIView {
public:
    HUDSpinnerView() : UIView(CGRect{{0, 0}, {kIndicatorSize, kIndicatorSize}}) { userInteractionEnabled = false; }
    bool hasCustomDrawing() const override { return true; }
    CGSize sizeThatFits(CGSize) const override { return {kIndicatorSize, kIndicatorSize}; }
    void drawRect(CGContext& c, CGRect) override {
        CGPoint centre{bounds().size.width / 2, bounds().size.height / 2};
        c.setLineWidth(3);
        c.setLineCap(CGLineCap::Round);
        for (int i = 0; i < 12; ++i) {
            double a = i * M_PI / 6;
            c.setGrayStrokeColor(1, 1.0 - i / 14.0);
            c.beginPath();
            c.moveToPoint(centre.x + std::cos(a) * 9, centre.y + std::sin(a) * 9);
            c.addLineToPoint(centre.x + std::cos(a) * 17, centre.y + std::sin(a) * 17);
            c.strokePath();
        }
    }
};

// The determinate indicators: a pie (or a ring) filled clockwise from the top.
class HUDProgressView : public UIView {
public:
    explicit HUDProgressView(bool annular)
        : UIView(CGRect{{0, 0}, {kIndicatorSize, kIndicatorSize}}), annular_(annular) { userInteractionEnabled = false; }
    const char* className() const override { return annular_ ? "HUDRingView" : "HUDPieView"; }
    bool hasCustomDrawing() const override { return true; }
    CGSize sizeThatFits(CGSize) const override { return {kIndicatorSize, kIndicatorSize}; }
    void setProgress(float p) { progress_ = p; setNeedsDisplay(); }
    float progress() const { return progress_; }
    void drawRect(CGContext& c, CGRect) override {
        CGRect all = CGRectInset(bounds(), 2, 2);
        CGPoint centre{CGRectGetMidX(all), CGRectGetMidY(all)};
        CGFloat radius = all.size.width / 2;
        double start = -M_PI / 2, end = start + 2 * M_PI * progress_;
        c.setGrayStrokeColor(1, 1);
        c.setLineWidth(2);
        if (annular_) {
            c.setGrayStrokeColor(1, 0.1);
            c.addEllipseInRect(all);
            c.strokePath();
            c.setGrayStrokeColor(1, 1);
            c.beginPath();
            c.addArc(centre.x, centre.y, radius, start, end, 0);
            c.strokePath();
            return;
        }
        c.setGrayFillColor(1, 0.1);
        c.fillEllipseInRect(all);
        c.addEllipseInRect(all);
        c.strokePath();
        if (progress_ > 0) {
            c.setGrayFillColor(1, 1);
            c.beginPath();
            c.moveToPoint(centre.x, centre.y);
            c.addArc(centre.x, centre.y, radius - 2, start, end, 0);
            c.closePath();
            c.fillPath();
        }
    }

private:
    bool annular_;
    float progress_ = 0;
};

}  // namespace

ProgressHUD::ProgressHUD(const std::shared_ptr<UIView>& view) : UIView(view ? view->bounds() : CGRectZero) { setUp(); }

ProgressHUD::ProgressHUD(CGRect frame) : UIView(frame) { setUp(); }

ProgressHUD::~ProgressHUD() {
    if (delayedHide_) RunLoop::main().cancel(delayedHide_);
}

void ProgressHUD::setUp() {
    autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    opaque = false;
    setBackgroundColor(UIColor::clearColor());
    setAlpha(0);
    label_ = std::make_shared<UILabel>();
    label_->setFont(UIFont::boldSystemFontOfSize(16));
    label_->setTextColor(UIColor::whiteColor());
    label_->setTextAlignment(NSTextAlignment::Center);
    label_->opaque = false;
    detailsLabel_ = std::make_shared<UILabel>();
    detailsLabel_->setFont(UIFont::boldSystemFontOfSize(12));
    detailsLabel_->setTextColor(UIColor::whiteColor());
    detailsLabel_->setTextAlignment(NSTextAlignment::Center);
    detailsLabel_->setNumberOfLines(0);
    detailsLabel_->opaque = false;
}

void ProgressHUD::didMoveToSuperview() {
    // Labels and the indicator are added once the HUD has an owner (subviews of a view under
    // construction cannot be added from its constructor).
    if (!label_->superview()) {
        addSubview(label_);
        addSubview(detailsLabel_);
        updateIndicator();
    }
    if (auto sv = superview()) setFrame(sv->bounds());
}

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<UIView>& view, bool animated) {
    if (!view) return nullptr;
    auto hud = std::make_shared<ProgressHUD>(view);
    hud->removeFromSuperViewOnHide = true;
    view->addSubview(hud);
    hud->show(animated);
    return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const std::shared_ptr<UIView>& view) {
    std::vector<std::shared_ptr<ProgressHUD>> out;
    if (!view) return out;
    for (auto& sub : view->subviews())
        if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(sub)) out.push_back(hud);
    return out;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const std::shared_ptr<UIView>& view) {
    auto all = allHUDsForView(view);
    return all.empty() ? nullptr : all.back();
}

bool ProgressHUD::hideHUDForView(const std::shared_ptr<UIView>& view, bool animated) {
    auto hud = HUDForView(view);
    if (!hud) return false;
    hud->removeFromSuperViewOnHide = true;
    hud->hide(animated);
    return true;
}

std::size_t ProgressHUD::hideAllHUDsForView(const std::shared_ptr<UIView>& view, bool animated) {
    auto all = allHUDsForView(view);
    for (auto& hud : all) {
        hud->removeFromSuperViewOnHide = true;
        hud->hide(animated);
    }
    return all.size();
}

void ProgressHUD::cancelDelayedHide() {
    if (delayedHide_) RunLoop::main().cancel(delayedHide_);
    delayedHide_ = 0;
}

void ProgressHUD::show(bool animated) {
    cancelDelayedHide();
    ++generation_;
    showing_ = true;
    setHidden(false);
    setNeedsLayout();
    setNeedsDisplay();
    if (animated && alpha() < 1) {
        // The end state applies at once; the fade is the animation's business.
        UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(1); });
    } else {
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    cancelDelayedHide();
    auto gen = ++generation_;
    showing_ = false;
    if (!animated) {
        setAlpha(0);
        done();
        return;
    }
    std::weak_ptr<ProgressHUD> weak = sharedAs<ProgressHUD>();
    UIView::animateWithDuration(kAnimationDuration, [this] { setAlpha(0); }, [weak, gen](bool) {
        auto self = weak.lock();
        if (self && self->generation_ == gen) self->done();
    });
}

void ProgressHUD::hide(bool animated, double delay) {
    cancelDelayedHide();
    std::weak_ptr<ProgressHUD> weak = sharedAs<ProgressHUD>();
    delayedHide_ = RunLoop::main().postAfter(std::max(0.0, delay), [weak, animated] {
        if (auto self = weak.lock()) {
            self->delayedHide_ = 0;
            self->hide(animated);
        }
    }, this);
}

void ProgressHUD::done() {
    // Keep ourselves alive while the owner lets go of us.
    auto self = sharedAs<ProgressHUD>();
    setAlpha(0);
    if (removeFromSuperViewOnHide) removeFromSuperview();
    if (completionBlock) {
        auto block = completionBlock;
        block();
    }
    if (auto d = delegate.lock()) d->hudWasHidden(*this);
}

void ProgressHUD::setMode(ProgressHUDMode mode) {
    if (mode_ == mode) return;
    mode_ = mode;
    updateIndicator();
}

void ProgressHUD::setLabelText(const std::string& text) {
    labelText_ = text;
    label_->setText(text);
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelText(const std::string& text) {
    detailsLabelText_ = text;
    detailsLabel_->setText(text);
    setNeedsLayout();
}

void ProgressHUD::setLabelFont(UIFontPtr font) {
    label_->setFont(std::move(font));
    setNeedsLayout();
}

void ProgressHUD::setDetailsLabelFont(UIFontPtr font) {
    detailsLabel_->setFont(std::move(font));
    setNeedsLayout();
}

void ProgressHUD::setProgress(float progress) {
    if (!std::isfinite(progress)) return;
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    if (auto pie = std::dynamic_pointer_cast<HUDProgressView>(indicator_)) pie->setProgress(progress_);
}

void ProgressHUD::setCustomView(std::shared_ptr<UIView> view) {
    customView_ = std::move(view);
    if (mode_ == ProgressHUDMode::CustomView) updateIndicator();
}

void ProgressHUD::updateIndicator() {
    if (indicator_) indicator_->removeFromSuperview();
    indicator_.reset();
    switch (mode_) {
    case ProgressHUDMode::Indeterminate: indicator_ = std::make_shared<HUDSpinnerView>(); break;
    case ProgressHUDMode::Determinate:
    case ProgressHUDMode::AnnularDeterminate: {
        auto pie = std::make_shared<HUDProgressView>(mode_ == ProgressHUDMode::AnnularDeterminate);
        pie->setProgress(progress_);
        indicator_ = pie;
        break;
    }
    case ProgressHUDMode::CustomView: indicator_ = customView_; break;
    case ProgressHUDMode::Text: break;
    }
    if (indicator_ && label_->superview()) addSubview(indicator_);
    setNeedsLayout();
}

void ProgressHUD::layoutSubviews() {
    UIView::layoutSubviews();
    CGRect b = bounds();
    CGFloat maxWidth = std::max<CGFloat>(0, b.size.width - 4 * margin_);
    CGSize indicatorSize = indicator_ ? indicator_->bounds().size : CGSize{0, 0};
    CGSize labelSize{0, 0}, detailsSize{0, 0};
    if (!labelText_.empty()) {
        labelSize = label_->sizeThatFits({maxWidth, 1e6});
        labelSize.width = std::min(labelSize.width, maxWidth);
    }
    if (!detailsLabelText_.empty()) {
        detailsSize = detailsLabel_->sizeThatFits({maxWidth, 1e6});
        detailsSize.width = std::min(detailsSize.width, maxWidth);
    }
    CGFloat width = std::max({indicatorSize.width, labelSize.width, detailsSize.width});
    CGFloat height = indicatorSize.height;
    if (labelSize.height > 0) height += (height > 0 ? kDefaultPadding : 0) + labelSize.height;
    if (detailsSize.height > 0) height += (height > 0 ? kDefaultPadding : 0) + detailsSize.height;
    CGSize bezel{width + 2 * margin_, height + 2 * margin_};
    if (square) bezel.width = bezel.height = std::max(bezel.width, bezel.height);
    bezel.width = std::max(bezel.width, minSize.width);
    bezel.height = std::max(bezel.height, minSize.height);
    bezel_ = CGRect{{std::round((b.size.width - bezel.width) / 2 + xOffset_ + b.origin.x),
                     std::round((b.size.height - bezel.height) / 2 + yOffset_ + b.origin.y)},
                    bezel};
    CGFloat y = bezel_.origin.y + (bezel.height - height) / 2;
    CGFloat midX = CGRectGetMidX(bezel_);
    if (indicator_) {
        indicator_->setFrame({{std::round(midX - indicatorSize.width / 2), y}, indicatorSize});
        y += indicatorSize.height + kDefaultPadding;
    }
    label_->setHidden(labelSize.height <= 0);
    label_->setFrame({{std::round(midX - labelSize.width / 2), y}, labelSize});
    if (labelSize.height > 0) y += labelSize.height + kDefaultPadding;
    detailsLabel_->setHidden(detailsSize.height <= 0);
    detailsLabel_->setFrame({{std::round(midX - detailsSize.width / 2), y}, detailsSize});
}

void ProgressHUD::drawRect(CGContext& c, CGRect) {
    if (dimBackground) {
        c.setGrayFillColor(0, 0.5);
        c.fillRect(bounds());
    }
    c.setFillColor(color);
    c.beginPath();
    CGPath path;
    path.addRoundedRect(bezel_, cornerRadius, cornerRadius);
    c.addPath(path);
    c.fillPath();
}
