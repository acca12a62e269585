#pragma once
// Text measuring and the two plain labels of the call screens.
#include "platform/core/Types.h"
#include "platform/graphics/UIFont.h"

#include <memory>
#include <string>

class UILabel;

class BVCommonCreate {
public:
    // The bounding rectangle of the text in the font, wrapped at the width (height up to 1000),
    // measured from the line fragments' origins.
    static CGRect getRectWithText(const std::string& text, const UIFontPtr& font, CGFloat width);
    // Gives the label the text indented 15 points on both sides, left-aligned with 15 points
    // before each paragraph, and answers the text's size in the system font of that size within
    // the screen's width (height up to 100).
    static CGSize getRectWithtext(const std::string& text, CGFloat fontSize, const std::shared_ptr<UILabel>& label);
    // Empty, white, centred, any number of lines: 14 pt system font, and bold 17 pt.
    static std::shared_ptr<UILabel> createBigLabel();
    static std::shared_ptr<UILabel> createSmallLabel();
};
