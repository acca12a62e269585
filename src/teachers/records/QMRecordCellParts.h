#pragma once
// The parts the call-record rows and the record header share: the portrait's size, where the
// texts start, a label added to a row in its font and colour, and the money text.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UILabel.h"

#include <memory>

inline constexpr CGFloat kRecordAvatarSize = 44;
inline constexpr CGFloat kRecordTextLeft = 70;

inline std::shared_ptr<UILabel> recordLabel(const std::shared_ptr<UIView>& parent, const std::shared_ptr<const UIFont>& font,
                                            const UIColor& colour) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    parent->addSubview(label);
    return label;
}

// A money text in its colour with its first three characters ("收入￥", "消费：" ...) in black.
inline NSAttributedString recordMoneyText(const std::string& text, const UIColor& colour) {
    NSAttributedString money(text, NSStringAttributes{.foregroundColor = colour});
    money.addAttributes(NSStringAttributes{.foregroundColor = UIColor::blackColor()}, NSRange{0, 3});
    return money;
}
