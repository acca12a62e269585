#include "src/foundation/categories/UILabel+VerticalAlign.h"

#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/NSAttributedString+Height.h"

#include <cmath>
#include <limits>

namespace {
constexpr CGFloat kFloatMax = std::numeric_limits<float>::max();

CGSize measure(const std::string& text, const UIFontPtr& font, CGSize limit, NSLineBreakMode mode) {
    return NSString_Size::textSizeWithFont(text, font, limit, mode);
}

void applyCommon(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font,
                 const UIColor& colour) {
    label->setFont(font);
    label->setText(text);
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(colour);
}
}  // namespace

namespace UILabel_ContentSize {
CGSize setcontentSize(const std::shared_ptr<UILabel>& label) {
    NSStringAttributes attributes;
    attributes.font = label->font();
    NSParagraphStyle paragraph;
    paragraph.lineBreakMode = label->lineBreakMode();
    paragraph.alignment = label->textAlignment();
    attributes.paragraphStyle = paragraph;
    NSAttributedString text(label->text(), attributes);
    return text.boundingRectWithSize(label->frame().size, NSStringDrawingUsesLineFragmentOrigin).size;
}
}  // namespace UILabel_ContentSize

namespace UILabel_VerticalAlign {

void alignTop(const std::shared_ptr<UILabel>& label) {
    std::string text = label->text();
    auto pieces = Text::split(text, "\n");
    long empty = 0, longPieces = 0;
    for (auto& p : pieces) {
        if (p.empty()) ++empty;
        // A long piece probably wraps onto a second line.
        if (Utf16::length(p) > 50) ++longPieces;
    }
    long visual = static_cast<long>(pieces.size()) - empty + longPieces;
    long k = label->numberOfLines() + 1 - visual;
    for (long i = 0; i < k; ++i) text += "\n ";
    label->setText(text);
}

void alignBottom(const std::shared_ptr<UILabel>& label) {
    const auto font = label->font();
    // One line of the text: its first piece, unwrapped.
    auto firstLine = Text::split(label->text(), "\n").front();
    CGFloat lineHeight = measure(firstLine.empty() ? std::string(" ") : firstLine, font, {0, 0},
                                 NSLineBreakMode::ByWordWrapping).height;
    if (lineHeight <= 0) return;
    CGFloat room = lineHeight * static_cast<CGFloat>(label->numberOfLines());
    CGFloat textHeight = measure(label->text(), font, {label->frame().size.width, room}, label->lineBreakMode()).height;
    long k = static_cast<long>((room - textHeight) / lineHeight);
    for (long i = 0; i < k; ++i) label->setText(" \n" + label->text());
}

void setHighLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour) {
    CGSize size = measure(text, font, {width, kFloatMax}, NSLineBreakMode::ByWordWrapping);
    label->setFrame(CGRectMake(x, y, size.width, size.height));
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::Left);
    applyCommon(label, text, font, colour);
}

void setHighLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour, long maxLine) {
    CGSize size = measure(text, font, {width, kFloatMax}, NSLineBreakMode::ByWordWrapping);
    label->setFrame(CGRectMake(x, y, size.width, size.height));
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setNumberOfLines(maxLine);
    label->setTextAlignment(NSTextAlignment::Left);
    applyCommon(label, text, font, colour);
    label->sizeToFit();
}

void setHighLabelWithNoLimited(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font,
                               CGFloat x, CGFloat y, CGFloat width, const UIColor& colour) {
    CGSize size = measure(text, font, {width, 99999997952.0}, NSLineBreakMode::ByWordWrapping);
    label->setFrame(CGRectMake(x, y, size.width, size.height + 2));
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
    applyCommon(label, text, font, colour);
}

void setHighLabelWithNoLimitedWidth(const std::shared_ptr<UILabel>& label, const std::string& text,
                                    const UIFontPtr& font, CGFloat x, CGFloat y, CGFloat width, const UIColor& colour) {
    CGSize size = measure(text, font, {width, 99999997952.0}, NSLineBreakMode::ByWordWrapping);
    label->setFrame(CGRectMake(x, y, width, size.height + 2));
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(0);
    applyCommon(label, text, font, colour);
}

void setNormLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour) {
    CGSize size = measure(text, font, {kFloatMax, kFloatMax}, NSLineBreakMode::ByTruncatingTail);
    label->setFrame(CGRectMake(x, y, std::min(width, size.width) + 2, size.height + 2));
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setNumberOfLines(1);
    applyCommon(label, text, font, colour);
}

void setNormLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width) {
    CGSize size = measure(text, font, {kFloatMax, kFloatMax}, NSLineBreakMode::ByTruncatingTail);
    label->setFrame(CGRectMake(x, y, std::min(width, size.width), size.height));
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->setNumberOfLines(1);
    label->setFont(font);
    label->setBackgroundColor(UIColor::clearColor());
    label->setText(text);
}

void setLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
              CGFloat y, CGFloat width, const UIColor& colour) {
    label->setFrame(CGRectMake(x, y, width, 20));
    applyCommon(label, text, font, colour);
}

void setLabelListWithFrame(const std::shared_ptr<UILabel>& label, CGRect frame, long lines, const UIFontPtr& font,
                           const UIColor& colour) {
    label->setFrame(frame);
    label->setFont(font);
    label->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    label->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    label->setTextColor(colour);
    label->setBackgroundColor(UIColor::clearColor());
    label->setNumberOfLines(lines);
}

void setLabelWithLink(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                      CGFloat y, CGFloat width, TargetAction action) {
    CGSize size = measure(text, font, {width, kFloatMax}, NSLineBreakMode::ByWordWrapping);
    label->setFrame(CGRectMake(x, y, size.width, size.height));
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setNumberOfLines(1000);
    applyCommon(label, text, font, UIColor::colorWithRed(0, 102.0 / 255.0, 204.0 / 255.0, 1));
    auto tap = std::make_shared<UITapGestureRecognizer>(std::move(action));
    label->addGestureRecognizer(tap);
    label->userInteractionEnabled = true;
}

}  // namespace UILabel_VerticalAlign
