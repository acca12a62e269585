#pragma once
// A separator line.
#include "platform/ui/UIView.h"

class QMLineView : public UIView {
public:
    QMLineView();
    explicit QMLineView(CGRect frame);
};

// A ring drawn inside the view, inset by `edgeSpace`; nothing is filled.
class QMCircleBackgroundView : public UIView {
public:
    explicit QMCircleBackgroundView(CGRect frame = CGRectZero);
    UIColor backgroundTintColor;
    double edgeSpace = 2;
    double borderWidth = 1;
    bool hasCustomDrawing() const override { return true; }
    void drawRect(CGContext& context, CGRect rect) override;
};

#include "platform/ui/TargetAction.h"
#include "platform/ui/UIViewId.h"

class UIButton;

struct QMRedPointButtonIds {
    static constexpr UIViewId<UIButton> button{"redPointButton.button"};
    // The unread dot.
    static constexpr UIViewId<UIView> dot{"redPointButton.flagView"};
};
class UIImage;

// A button with an unread dot.
class QMButtonWithRedPointView : public UIView {
public:
    static std::shared_ptr<QMButtonWithRedPointView> create(CGRect frame);
    explicit QMButtonWithRedPointView(CGRect frame);
    std::shared_ptr<UIButton> button;
    std::shared_ptr<UIView> flagView;
    void awakeFromNib();
    void showUnreadFlag(bool show);
    // Passed on to the inner button.
    void addTarget(TargetAction action, UIControlEvents events);
    void setImage(std::shared_ptr<UIImage> image, UIControlState state);
};
