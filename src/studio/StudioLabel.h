#pragma once
// The studio's cells build their text rows the same way: a label in a font and colour of the
// style sheet, added to its parent.
#include "platform/ui/UILabel.h"

#include <memory>

inline std::shared_ptr<UILabel> studioLabel(const std::shared_ptr<UIView>& parent, const UIFontPtr& font, const UIColor& colour) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setTextColor(colour);
    parent->addSubview(label);
    return label;
}
