#include "src/foundation/categories/UIButton+QMGreenButton.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMStyleSheet.h"

namespace UIButton_QMGreenButton {

namespace {
void greenBackgrounds(const std::shared_ptr<UIButton>& button) {
    auto css = QMStyleSheet::currentStyleSheet();
    button->layer().setMasksToBounds(true);
    // One-pixel images of each colour, stretched by the button.
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonNormal), UIControlStateNormal);
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonHightlighted),
                               UIControlStateHighlighted);
    button->setBackgroundImage(UIImage_Color::imageWithColor(css->colorOfGreenButtonDisabled), UIControlStateDisabled);
    button->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    button->titleLabel()->setFont(css->fontOfH2);
}
}  // namespace

void applyGreenBackgroundColor(const std::shared_ptr<UIButton>& button) {
    greenBackgrounds(button);
    button->layer().cornerRadius = QMStyleSheet::currentStyleSheet()->buttonCornerRadius;
}

void applyGreenBackgroundColorNoCorner(const std::shared_ptr<UIButton>& button) { greenBackgrounds(button); }

void applyEllipseGreenBackgroundColor(const std::shared_ptr<UIButton>& button) {
    greenBackgrounds(button);
    button->layer().cornerRadius = button->frame().size.height / 2;
}

void applyEllipseGreenBackgroundColorForXib(const std::shared_ptr<UIButton>& button) {
    applyGreenBackgroundColorNoCorner(button);
}

void applyGreenTitleColor(const std::shared_ptr<UIButton>& button) {
    auto css = QMStyleSheet::currentStyleSheet();
    button->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    button->setTitleColor(css->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    button->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    button->titleLabel()->setFont(css->fontOfH2);
}

void applyEllipseGreenTitleColorShowBorder(const std::shared_ptr<UIButton>& button, bool showBorder) {
    button->layer().setMasksToBounds(true);
    button->layer().cornerRadius = button->frame().size.height / 2;
    if (showBorder) {
        button->layer().borderColor = QMStyleSheet::currentStyleSheet()->colorOfGreenButtonNormal;
        button->layer().borderWidth = 0.5;
    }
    applyGreenTitleColor(button);
}

}  // namespace UIButton_QMGreenButton
