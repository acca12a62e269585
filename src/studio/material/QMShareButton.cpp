#include "src/studio/material/QMShareButton.h"

#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMShareButton> QMShareButton::create() {
    auto button = std::make_shared<QMShareButton>();
    auto style = QMStyleSheet::currentStyleSheet();
    button->titleLabel()->setFont(style->fontOfH4);
    button->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    button->setTitleColor(style->color_7, UIControlStateNormal);
    button->setTitleColor(style->colorOfMainTint, UIControlStateHighlighted);
    return button;
}

CGRect QMShareButton::imageRectForContentRect(CGRect r) const {
    const CGFloat side = 0.4 * r.size.width;
    return {0, (r.size.height - side) / 2, side, side};
}

CGRect QMShareButton::titleRectForContentRect(CGRect r) const {
    return {0.4 * r.size.width, 0, 0.6 * r.size.width, r.size.height};
}
