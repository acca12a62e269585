#pragma once
// A label made in one call: text, colour, system font size and alignment.
#include "platform/ui/UILabel.h"

#include <memory>
#include <string>

class QMUILabel : public UILabel {
public:
    QMUILabel(CGRect frame, const std::string& title, const UIColor& titleColor, double fontSize, NSTextAlignment alignment);
};
