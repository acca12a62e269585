#include "src/profile/settings/SpringButton.h"

#include "platform/ui/UIView.h"

void SpringButton::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    std::weak_ptr<SpringButton> weak = self<SpringButton>();
    UIView::animateWithDuration(
        0.01, 0, UIViewAnimationOptionCurveLinear,
        guarded(this, [](SpringButton& button) {
            button.setTransform(CGAffineTransformMakeScale(kPressedScale, kPressedScale));
        }),
        [weak](bool) {
            UIView::animateWithDuration(0.1, 0, UIViewAnimationOptionCurveLinear, [weak] {
                if (auto button = weak.lock()) button->setTransform(CGAffineTransformIdentity);
            }, nullptr);
        });
    UIButton::touchesBegan(touches, event);
}
