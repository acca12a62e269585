#pragma once
// A view that shows what lies beneath it through an effect. The light blur is drawn as a
// blurred, whitened copy of what lies beneath: the views under it show through, blurred, under
// a veil of white whose strength depends on the style. Subviews go into contentView and are
// drawn over the effect.
#include "platform/ui/UIView.h"

#include <memory>

enum class UIBlurEffectStyle { ExtraLight = 0, Light = 1, Dark = 2 };

class UIBlurEffect {
public:
    static UIBlurEffect effectWithStyle(UIBlurEffectStyle style) { return UIBlurEffect{style}; }
    UIBlurEffectStyle style = UIBlurEffectStyle::Light;
};

class UIVisualEffectView : public UIView {
public:
    static std::shared_ptr<UIVisualEffectView> create(const UIBlurEffect& effect);
    explicit UIVisualEffectView(const UIBlurEffect& effect);

    const UIBlurEffect& effect() const { return effect_; }
    std::shared_ptr<UIView> contentView() const { return contentView_; }
    // The veil laid over what lies beneath: white (black for the dark style) at this alpha.
    UIColor veilColor() const;

    void layoutSubviews() override;
    void drawContent(CGContext& context) override;

private:
    UIBlurEffect effect_;
    std::shared_ptr<UIView> contentView_;
};
