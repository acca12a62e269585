#pragma once
// Label layout helpers: top and bottom alignment of multi-line text by padding it with line
// breaks, the common frame-and-style setters, and the size the label's text needs.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/TargetAction.h"

#include <memory>
#include <string>

class UILabel;

namespace UILabel_ContentSize {
// The size of the label's text laid out within its frame size with its font, line-break
// mode and alignment; the label is not changed.
CGSize setcontentSize(const std::shared_ptr<UILabel>& label);
}  // namespace UILabel_ContentSize

namespace UILabel_VerticalAlign {
// Pads the end of the text with "\n " so that it sits at the top of the label's lines.
void alignTop(const std::shared_ptr<UILabel>& label);
// Pads the start of the text with " \n" so that it sits at the bottom.
void alignBottom(const std::shared_ptr<UILabel>& label);

void setHighLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour);
void setHighLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour, long maxLine);
void setHighLabelWithNoLimited(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font,
                               CGFloat x, CGFloat y, CGFloat width, const UIColor& colour);
void setHighLabelWithNoLimitedWidth(const std::shared_ptr<UILabel>& label, const std::string& text,
                                    const UIFontPtr& font, CGFloat x, CGFloat y, CGFloat width, const UIColor& colour);
void setNormLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width, const UIColor& colour);
void setNormLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                  CGFloat y, CGFloat width);
void setLabel(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
              CGFloat y, CGFloat width, const UIColor& colour);
void setLabelListWithFrame(const std::shared_ptr<UILabel>& label, CGRect frame, long lines, const UIFontPtr& font,
                           const UIColor& colour);
// A word-wrapped link-coloured label that calls the action on a tap.
void setLabelWithLink(const std::shared_ptr<UILabel>& label, const std::string& text, const UIFontPtr& font, CGFloat x,
                      CGFloat y, CGFloat width, TargetAction action);
}  // namespace UILabel_VerticalAlign
