#include "src/CommonLib/QMUserVideoTalkSDK/CircleButton.h"

#include "platform/device/DeviceInfo.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "src/CommonLib/api/UIImage+Tint.h"

void CircleButton::awakeFromNib() {
    adjustsImageWhenHighlighted = false;
    setClipsToBounds(true);
    const CGSize size = bounds().size;
    layer().cornerRadius = size.width / 2;
    layer().borderColor = UIColor::whiteColor();
    layer().borderWidth = DeviceIdentifiers::model() == "iPad" ? 1.5 : 1;
    if (auto icon = imageForState(UIControlStateNormal))
        setImage(UIImage_Tint::imageWithColor(icon, UIColor::blackColor()), UIControlStateSelected);
    setBackgroundImage(UIImage_Tint::coloredImage(UIColor::clearColor(), size), UIControlStateNormal);
    setBackgroundImage(UIImage_Tint::coloredImage(UIColor::colorWithWhite(1, 0.5), size), UIControlStateHighlighted);
    setBackgroundImage(UIImage_Tint::coloredImage(UIColor::whiteColor(), size), UIControlStateSelected);
}

void CircleButton::setEnabled(bool enabled) {
    UIButton::setEnabled(enabled);
    layer().borderColor = enabled ? UIColor::whiteColor() : UIColor::colorWithWhite(1, 0.3);
}
