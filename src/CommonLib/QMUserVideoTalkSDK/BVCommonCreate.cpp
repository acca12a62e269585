#include "src/CommonLib/QMUserVideoTalkSDK/BVCommonCreate.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

std::shared_ptr<UILabel> plainLabel(const UIFontPtr& font) {
    auto label = std::make_shared<UILabel>();
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    label->setFont(font);
    return label;
}

}  // namespace

CGRect BVCommonCreate::getRectWithText(const std::string& text, const UIFontPtr& font, CGFloat width) {
    NSStringAttributes attributes;
    attributes.font = font;
    return NSAttributedString(text, attributes).boundingRectWithSize(CGSize{width, 1000}, NSStringDrawingUsesLineFragmentOrigin);
}

CGSize BVCommonCreate::getRectWithtext(const std::string& text, CGFloat fontSize, const std::shared_ptr<UILabel>& label) {
    NSParagraphStyle style;
    style.headIndent = 15;
    style.firstLineHeadIndent = 15;
    style.tailIndent = -15;
    style.alignment = NSTextAlignment::Left;
    style.paragraphSpacingBefore = 15;
    NSStringAttributes styled;
    styled.paragraphStyle = style;
    if (label) label->setAttributedText(NSAttributedString(text, styled));
    NSStringAttributes measured;
    measured.font = UIFont::systemFontOfSize(fontSize);
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width;
    return NSAttributedString(text, measured).boundingRectWithSize(CGSize{width, 100}, NSStringDrawingUsesLineFragmentOrigin).size;
}

std::shared_ptr<UILabel> BVCommonCreate::createBigLabel() { return plainLabel(UIFont::systemFontOfSize(14)); }

std::shared_ptr<UILabel> BVCommonCreate::createSmallLabel() { return plainLabel(UIFont::boldSystemFontOfSize(17)); }
