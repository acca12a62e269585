#include "src/foundation/style/QMStyleSheet.h"

#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"

using UIColor_Hex::colorWithHex;

namespace {

// A length of the 640-unit design canvas on the main screen, read afresh for each value.
CGFloat scaled(CGFloat units) { return UIScreen::mainScreen()->bounds().size.width / 640.0 * units; }

}  // namespace

QMStyleSheet::QMStyleSheet() {
    colorOfMainTint = colorWithHex(0x2bc329);
    colorOfSecondMainTint = colorWithHex(0x1a8e1a);
    colorOfBlackMainTint = colorWithHex(0x1b1b1b);
    colorOfOrange = colorWithHex(0xfc504d);
    colorOfNavigationBackground = colorWithHex(0xf8f8f8, 0.97);
    colorOfBackground = colorWithHex(0xf8f8f8);
    colorOfSectionTitleBackground = colorWithHex(0xe5e6e8);
    colorOfListOrCardBackground = colorWithHex(0xfafafa);
    colorOfListTitle = colorWithHex(0x555555);
    colorOfListSubtitle = colorWithHex(0x828282);
    colorOfHighlightedSectionHeader = colorWithHex(0xcccccc, 0.6);
    colorOfSeperatorOnLightBackground = colorWithHex(0xd6d6d6);
    colorOfWhiteMask = UIColor::whiteColor().colorWithAlphaComponent(0.7);
    colorOfLighterText = UIColor::whiteColor();
    colorOfLessLightText = UIColor::whiteColor().colorWithAlphaComponent(0.3);
    colorOfLightText = UIColor::whiteColor().colorWithAlphaComponent(0.6);
    colorOfBlackMask = UIColor::blackColor().colorWithAlphaComponent(0.5);
    colorOfDarkerText = colorWithHex(0x101317);
    colorOfDarkText = colorWithHex(0x101317, 0.6);
    colorOfLessDarkText = colorWithHex(0x101317, 0.3);
    colorOfGreenButtonNormal = colorWithHex(0x2bc329);
    colorOfGreenButtonHightlighted = colorWithHex(0x1a8e1a);
    colorOfGreenButtonDisabled = colorWithHex(0xcbcbcb);
    colorOfLocationColor = colorWithHex(0x323232);
    colorOfSeperatorColor = colorWithHex(0xdcdcdc);
    colorOfLightedViewColor = colorWithHex(0xf5f5f5);
    colorOfSectionIndexColor = colorWithHex(0xffffff, 0.5);
    currentSectionBackgroundColor = UIColor::whiteColor();
    currentSectionTextColor = UIColor::blackColor();
    sectionSegmentedTextColor = UIColor::whiteColor();
    solidButtonDisabledBackgroundColor = UIColor::colorWithWhite(0, 0.1);
    solidButtonDisabledTitleColor = colorOfDarkText.colorWithAlphaComponent(0.2);
    borderedButtonBorderColor = colorWithHex(0x2ba4e2, 0.3);
    borderedButtonTitleColor = colorWithHex(0x2ba4e2);
    borderedButtonHighlightedBackgroundColor = borderedButtonBorderColor;
    defaultPlaceholderBlackBackgroundColor = UIColor::blackColor().colorWithAlphaComponent(0.1);
    defaultPlaceholderBlackForegroundColor = colorWithHex(0x9b9b9b, 0.4);
    defaultPlaceholderLightBackgroundColor = colorWithHex(0xe6e6e6);
    defaultPlaceholderLightForegroundColor = colorWithHex(0xd1d1d1);
    navigationBackArrowColor = UIColor::whiteColor();
    tabBarSelectedTextColor = colorWithHex(0x2bc329);
    tabBarBackgroundColor = colorWithHex(0xf8f8f8, 0.97);
    tabBarTextColor = colorWithHex(0x888888);
    tabBarShadowColor = colorWithHex(0xd6d6d6);

    color_1 = colorWithHex(0x2bc329);
    color_2 = colorWithHex(0x1a8e1a);
    color_3 = colorWithHex(0x1b1b1b);
    color_4 = colorWithHex(0x555555);
    color_5 = colorWithHex(0x828282);
    color_6 = colorWithHex(0xbebebe);
    color_7 = colorWithHex(0xdcdcdc);
    color_8 = colorWithHex(0xf3f5f7);
    color_9 = colorWithHex(0xf8f8f8);
    color_10 = colorWithHex(0xf94427);
    color_11 = colorWithHex(0xffac0b);
    color_12 = colorWithHex(0x3fa6fd);

    fontOfH1 = UIFont::systemFontOfSize(17);
    fontOfH2 = UIFont::systemFontOfSize(15);
    fontOfH3 = UIFont::systemFontOfSize(13);
    fontOfH4 = UIFont::systemFontOfSize(12);
    fontOfH5 = UIFont::systemFontOfSize(10);
    fontOfH6 = UIFont::systemFontOfSize(9);
    fontOfBoldH1 = UIFont::boldSystemFontOfSize(17);
    fontOfBoldH2 = UIFont::boldSystemFontOfSize(15);
    fontOfBoldH3 = UIFont::boldSystemFontOfSize(13);
    fontOfBoldH4 = UIFont::boldSystemFontOfSize(12);
    fontOfBoldH5 = UIFont::boldSystemFontOfSize(10);
    fontOfBoldH6 = UIFont::boldSystemFontOfSize(9);

    lengthOfRoundedLabelCornerRadius = scaled(16);
    lengthOf1px = 1.0 / UIScreen::mainScreen()->scale();
    textFieldUnderlineWidth = scaled(4);
    textFieldHeight = scaled(80);
    textFieldPadding = UIEdgeInsetsMake(scaled(16), 0, scaled(16), 0);
    sectionSegmentedControlSize = CGSizeMake(scaled(468), scaled(66));
    sectionSegmentedControlCornerRadius = scaled(8);
}

std::shared_ptr<QMStyleSheet> QMStyleSheet::defaultStyleSheet() {
    // One entry per style-sheet class, made on first use under the class's lock. The sheet's
    // parent is the root class, which has no sheet, so every answer comes from its own instance.
    static std::mutex classLock;
    static std::map<std::string, std::shared_ptr<NIEStyleSheetDummyObject>> registry;
    std::lock_guard lock(classLock);
    auto& entry = registry["QMStyleSheet"];
    if (!entry) {
        entry = std::make_shared<NIEStyleSheetDummyObject>();
        entry->secondHelper = std::make_shared<QMStyleSheet>();
    }
    return entry->secondHelper;
}
