#pragma once
// The progress HUD laid over a view: a rounded dark bezel in the middle of the view with a
// spinner, a determinate pie or no indicator at all, a main label and a smaller multi-line
// details label. The HUD covers the whole view it is added to and takes its touches, so the
// user cannot act on a screen that is busy.
//
// Showing and hiding fade over kAnimationDuration on the clock when animated; a hidden HUD
// stays a subview of its view unless removeFromSuperViewOnHide is set. Several HUDs can be
// stacked on one view: the class operations act on the topmost (the last added).
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UILabel;
class UIFont;
using UIFontPtr = std::shared_ptr<const UIFont>;
class ProgressHUD;

enum class ProgressHUDMode {
    Indeterminate,        // spinner
    Determinate,          // pie filled by `progress`
    AnnularDeterminate,   // ring filled by `progress`
    CustomView,           // `customView` in place of the indicator
    Text,                 // labels only
};

class ProgressHUDDelegate {
public:
    virtual ~ProgressHUDDelegate() = default;
    // After the HUD was hidden (and removed, when it removes itself).
    virtual void hudWasHidden(ProgressHUD& hud) { (void)hud; }
};

class ProgressHUD : public UIView {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr CGFloat kDefaultMargin = 20;
    static constexpr CGFloat kDefaultPadding = 4;

    // A hidden HUD with the bounds of `view` (not added to it).
    explicit ProgressHUD(const std::shared_ptr<UIView>& view);
    explicit ProgressHUD(CGRect frame);
    ~ProgressHUD() override;

    // --- class operations on a view's HUDs ---
    // A new HUD added on top of `view`'s subviews and shown.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<UIView>& view, bool animated);
    // Hides the topmost HUD of the view (removing it when hidden); false when there is none.
    static bool hideHUDForView(const std::shared_ptr<UIView>& view, bool animated);
    // Hides every HUD of the view; returns how many there were.
    static std::size_t hideAllHUDsForView(const std::shared_ptr<UIView>& view, bool animated);
    // The topmost HUD among the view's direct subviews, or none.
    static std::shared_ptr<ProgressHUD> HUDForView(const std::shared_ptr<UIView>& view);
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const std::shared_ptr<UIView>& view);

    // --- showing ---
    void show(bool animated);
    void hide(bool animated);
    // Hides after `delay` seconds on the clock; a later show or hide replaces the pending one.
    void hide(bool animated, double delay);
    // Whether the HUD is shown (or being shown); false from the start of a hide.
    bool isShowing() const { return showing_; }
    bool removeFromSuperViewOnHide = false;
    std::weak_ptr<ProgressHUDDelegate> delegate;
    std::function<void()> completionBlock;   // runs once the HUD is hidden

    // --- content ---
    ProgressHUDMode mode() const { return mode_; }
    void setMode(ProgressHUDMode mode);
    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& text);
    const std::string& detailsLabelText() const { return detailsLabelText_; }
    void setDetailsLabelText(const std::string& text);
    void setLabelFont(UIFontPtr font);
    void setDetailsLabelFont(UIFontPtr font);
    // Progress of the determinate modes, clamped to 0...1.
    float progress() const { return progress_; }
    void setProgress(float progress);
    std::shared_ptr<UIView> customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view);

    // --- geometry and look ---
    CGFloat margin() const { return margin_; }
    void setMargin(CGFloat m) { margin_ = m; setNeedsLayout(); }
    CGFloat xOffset() const { return xOffset_; }
    void setXOffset(CGFloat x) { xOffset_ = x; setNeedsLayout(); }
    CGFloat yOffset() const { return yOffset_; }
    void setYOffset(CGFloat y) { yOffset_ = y; setNeedsLayout(); }
    CGSize minSize{0, 0};
    bool square = false;
    bool dimBackground = false;
    CGFloat cornerRadius = 10;
    // The dark grey that 80 % black gives over a white page, but opaque: a label or another HUD
    // under the bezel does not show through it.
    UIColor color = UIColor::colorWithWhite(0.2, 1);

    // The label views (for tests and callers that style them).
    std::shared_ptr<UILabel> label() const { return label_; }
    std::shared_ptr<UILabel> detailsLabel() const { return detailsLabel_; }
    // The view that shows the indicator of the mode (none in text mode).
    std::shared_ptr<UIView> indicator() const { return indicator_; }
    // The bezel rect, in the HUD's own coordinates, from the last layout.
    CGRect bezelRect() const { return bezel_; }

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

private:
    void setUp();
    void updateIndicator();
    void done();
    void cancelDelayedHide();
    ProgressHUDMode mode_ = ProgressHUDMode::Indeterminate;
    std::string labelText_, detailsLabelText_;
    float progress_ = 0;
    CGFloat margin_ = kDefaultMargin, xOffset_ = 0, yOffset_ = 0;
    bool showing_ = false;
    std::uint64_t generation_ = 0;   // bumps on every show and hide, so stale fades do nothing
    RunLoop::TaskId delayedHide_ = 0;
    std::shared_ptr<UILabel> label_, detailsLabel_;
    std::shared_ptr<UIView> indicator_, customView_;
    CGRect bezel_{};
};
