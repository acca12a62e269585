#include "src/foundation/controls/QMUIButton.h"

#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"

namespace {
UIColor hex(int rgb) { return UIColor_Hex::colorWithHex(rgb); }
std::shared_ptr<UIImage> fill(int rgb) { return UIImage_Color::imageWithColor(hex(rgb)); }

std::shared_ptr<QMUIButton> make(CGRect frame, const std::string* title, TargetAction action) {
    auto b = std::make_shared<QMUIButton>(frame);
    if (title) b->setTitle(*title, UIControlStateNormal);
    b->addTargetAction(std::move(action), UIControlEventTouchUpInside);
    return b;
}
void round(const std::shared_ptr<QMUIButton>& b, CGFloat radius, bool clip) {
    b->layer().cornerRadius = radius;
    if (clip) b->setClipsToBounds(true);
}
}  // namespace

void QMUIButton::setup() {
    setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    setBackgroundColor(UIColor::whiteColor());
    setBackgroundImage(fill(0x439cf4), UIControlStateNormal);
    setBackgroundImage(fill(0x439ce0), UIControlStateHighlighted);
    layer().cornerRadius = 5;
    setClipsToBounds(true);
    titleLabel()->setFont(UIFont::systemFontOfSize(14));
}

std::shared_ptr<QMUIButton> QMUIButton::moreTimeButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(hex(0x3885d2), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::boldSystemFontOfSize(18));
    b->setBackgroundImage(fill(0xffffff), UIControlStateNormal);
    b->setBackgroundImage(fill(0xdfdfdf), UIControlStateHighlighted);
    round(b, 5, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::aLiOrangeButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(hex(0x3fd47b), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    b->setBackgroundColor(UIColor::whiteColor());
    b->setBackgroundImage(fill(0xffffff), UIControlStateNormal);
    b->setBackgroundImage(fill(0xdddddd), UIControlStateHighlighted);
    b->layer().borderColor = hex(0x3fd47b);
    b->layer().borderWidth = 1;
    round(b, 2.5, false);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::pairButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::fontWithName("Helvetica-Light", 18));
    b->setBackgroundImage(fill(0x3d9af7), UIControlStateNormal);
    round(b, 25, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::signInButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::boldSystemFontOfSize(19));
    b->setBackgroundImage(fill(0x439cf4), UIControlStateNormal);
    b->setBackgroundImage(fill(0x3e8fe0), UIControlStateHighlighted);
    b->setBackgroundImage(fill(0xaebece), UIControlStateDisabled);
    round(b, 5, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::depositButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::fontWithName("Helvetica-Light", 18));
    b->setBackgroundImage(fill(0x3d9af7), UIControlStateNormal);
    round(b, 4, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::forgotButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(hex(0x3885d2), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::fontWithName("Helvetica-Light", 15));
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::newUpdateButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    b->setBackgroundColor(hex(0xf94427));
    round(b, frame.size.width / 2, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::newMessageButton(CGRect frame, const std::string& title, TargetAction action) {
    const bool counted = intValue(std::string_view(title)) > 0;
    auto b = make(frame, counted ? &title : nullptr, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(12));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    b->setBackgroundColor(hex(0xf94427));
    round(b, b->frame().size.width / 2, true);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::rightButtonItem(const std::string& title, TargetAction action) {
    auto b = make({0, 0, 44, 44}, &title, std::move(action));
    b->setTitleColor(hex(0x439cf4), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Right);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::leftButtonItem(const std::string& title, TargetAction action) {
    auto b = make({0, 0, 44, 44}, &title, std::move(action));
    b->setTitleColor(hex(0x439cf4), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::bottomLeftButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(hex(0x3885d2), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    b->setImage(UIImage::imageNamed("img_unselect"), UIControlStateNormal);
    b->setImage(UIImage::imageNamed("img_select"), UIControlStateSelected);
    b->setImageEdgeInsets({8, 10, 8, 30});
    b->setTitleEdgeInsets({8, 20, 8, 0});
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::bottomRightButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(hex(0x3885d2), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Right);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::button(CGRect frame, double fontSize, const std::string& title, const UIColor& titleColor,
                                               TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(titleColor, UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Left);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::imageButton(CGRect frame, const std::string& imageName, TargetAction action) {
    auto b = make(frame, nullptr, std::move(action));
    b->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    return b;
}

std::shared_ptr<QMUIButton> QMUIButton::guideButton(CGRect frame, const std::string& title, TargetAction action) {
    auto b = make(frame, &title, std::move(action));
    b->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    b->titleLabel()->setFont(UIFont::systemFontOfSize(17));
    b->titleLabel()->setTextAlignment(NSTextAlignment::Center);
    b->setBackgroundColor(hex(0x439cf4));
    round(b, 4, true);
    return b;
}
