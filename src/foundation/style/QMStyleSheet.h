#pragma once
// The app's palette, text fonts and standard lengths. Screens keep it in a member named `css`
// and read it through currentStyleSheet(). Lengths marked W scale a design drawn for a
// 640-unit-wide canvas to the main screen's width at the moment the sheet is made.
#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QMStyleSheet : public Object {
public:
    QMStyleSheet();   // fills in every value

    static std::shared_ptr<QMStyleSheet> defaultStyleSheet();
    static std::shared_ptr<QMStyleSheet> currentStyleSheet() { return defaultStyleSheet(); }

    // Named colours.
    std::optional<UIColor> colorOfCommonLabel;   // left empty
    UIColor colorOfMainTint, colorOfSecondMainTint, colorOfBlackMainTint, colorOfOrange;
    UIColor colorOfNavigationBackground, colorOfBackground, colorOfSectionTitleBackground;
    UIColor colorOfListOrCardBackground, colorOfListTitle, colorOfListSubtitle, colorOfHighlightedSectionHeader;
    UIColor colorOfSeperatorOnLightBackground, colorOfWhiteMask, colorOfLighterText, colorOfLessLightText;
    UIColor colorOfLightText, colorOfBlackMask, colorOfDarkerText, colorOfDarkText, colorOfLessDarkText;
    UIColor colorOfGreenButtonNormal, colorOfGreenButtonHightlighted, colorOfGreenButtonDisabled;
    UIColor colorOfLocationColor, colorOfSeperatorColor, colorOfLightedViewColor, colorOfSectionIndexColor;
    UIColor currentSectionBackgroundColor, currentSectionTextColor, sectionSegmentedTextColor;
    UIColor solidButtonDisabledBackgroundColor, solidButtonDisabledTitleColor;
    UIColor borderedButtonBorderColor, borderedButtonTitleColor, borderedButtonHighlightedBackgroundColor;
    UIColor defaultPlaceholderBlackBackgroundColor, defaultPlaceholderBlackForegroundColor;
    UIColor defaultPlaceholderLightBackgroundColor, defaultPlaceholderLightForegroundColor;
    UIColor navigationBackArrowColor, tabBarSelectedTextColor, tabBarBackgroundColor, tabBarTextColor,
        tabBarShadowColor;

    // Numbered palette.
    UIColor color_1, color_2, color_3, color_4, color_5, color_6, color_7, color_8, color_9, color_10, color_11,
        color_12;

    // Fonts: system font, regular and bold, 17, 15, 13, 12, 10 and 9 points.
    UIFontPtr fontOfH1, fontOfH2, fontOfH3, fontOfH4, fontOfH5, fontOfH6;
    UIFontPtr fontOfBoldH1, fontOfBoldH2, fontOfBoldH3, fontOfBoldH4, fontOfBoldH5, fontOfBoldH6;

    // Lengths.
    CGFloat lengthOfGlobalLeftRightMargin = 16;
    CGFloat lengthOfRoundedLabelCornerRadius = 0;   // W × 16
    CGFloat lengthOf1px = 0;                        // one device pixel
    CGFloat textFieldUnderlineWidth = 0;            // W × 4
    CGFloat textFieldHeight = 0;                    // W × 80
    UIEdgeInsets textFieldPadding;                  // W × 16, 0, W × 16, 0
    CGSize sectionSegmentedControlSize;             // W × 468, W × 66
    CGFloat sectionSegmentedControlCornerRadius = 0;   // W × 8
    CGFloat buttonCornerRadius = 4;
    CGFloat borderedButtonBorderCornerRadius = 4;
    CGFloat borderedButtonBorderWidth = 1;
};

// The registry entry of one style-sheet class: the parent class's sheet (first asked) and
// the class's own instance.
class NIEStyleSheetDummyObject : public Object {
public:
    std::shared_ptr<Object> firstHelper;
    std::shared_ptr<QMStyleSheet> secondHelper;
};
