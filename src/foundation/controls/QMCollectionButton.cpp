#include "src/foundation/controls/QMCollectionButton.h"

#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"

QMCollectionButton::QMCollectionButton(CGRect frame) : UIButton(frame) {
    auto style = QMStyleSheet::currentStyleSheet();
    titleLabel()->setFont(style->fontOfH4);
    titleLabel()->setTextAlignment(NSTextAlignment::Left);
    setTitleColor(style->color_5, UIControlStateNormal);
    setTitleColor(style->colorOfMainTint, UIControlStateHighlighted);
}

CGRect QMCollectionButton::imageRectForContentRect(CGRect r) const {
    const CGFloat side = 0.3 * r.size.width;
    return {0, (r.size.height - side) / 2, side, side};
}

CGRect QMCollectionButton::titleRectForContentRect(CGRect r) const {
    return {0.4 * r.size.width - 5, 0, 0.6 * r.size.width + 5, r.size.height};
}
