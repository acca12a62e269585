#include "src/foundation/controls/QMUILabel.h"

#include "platform/graphics/UIFont.h"

QMUILabel::QMUILabel(CGRect frame, const std::string& title, const UIColor& titleColor, double fontSize, NSTextAlignment alignment)
    : UILabel(frame) {
    setText(title);
    setTextColor(titleColor);
    setTextAlignment(alignment);
    setFont(UIFont::systemFontOfSize(fontSize));
}
