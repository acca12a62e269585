#include "src/foundation/controls/RecordButton.h"

#include "platform/ui/CALayer.h"

void flashTouchDown(UIButton& button) {
    button.layer().cornerRadius = button.bounds().size.width / 2;
    button.setClipsToBounds(true);
    const auto remembered = button.backgroundColor();
    auto self = std::static_pointer_cast<UIButton>(button.shared_from_this());
    UIView::animateWithDuration(
        0.03, 0, UIViewAnimationOptionCurveLinear,
        [self] { self->setBackgroundColor(UIColor::colorWithRed(82 / 255.0, 168 / 255.0, 92 / 255.0, 0.3)); },
        [self, remembered](bool) {
            self->setBackgroundColor(remembered);
            self->layer().cornerRadius = 0;
            self->setClipsToBounds(false);
        });
}

void RecordButton::setStadus(long stadus) {
    stadus_ = stadus;
    if (stadus != 0 && stadus != 1) return;
    layer().cornerRadius = bounds().size.width / 2;
    setClipsToBounds(true);
    layer().borderWidth = 0;
}

void RecordButton::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    flashTouchDown(*this);
    UIButton::touchesBegan(touches, event);
}

void RapidResponseButton::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    flashTouchDown(*this);
    UIButton::touchesBegan(touches, event);
}
