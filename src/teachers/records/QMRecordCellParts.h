#pragma once
// The parts both call-record rows share: the portrait's size, where the texts start, and a
// label added to a row in its font and colour.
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
