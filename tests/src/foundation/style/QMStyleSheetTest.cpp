#include "src/foundation/style/QMStyleSheet.h"

#include "platform/ui/UIWindow.h"

#include <gtest/gtest.h>

TEST(QMStyleSheet, OneSheetWithTheTableValues) {
    auto sheet = QMStyleSheet::currentStyleSheet();
    EXPECT_EQ(sheet, QMStyleSheet::defaultStyleSheet());
    EXPECT_FALSE(sheet->colorOfCommonLabel);
    EXPECT_DOUBLE_EQ(sheet->color_1.green(), 0xc3 / 255.0);
    EXPECT_DOUBLE_EQ(sheet->colorOfNavigationBackground.alpha(), 0.97);
    EXPECT_DOUBLE_EQ(sheet->solidButtonDisabledTitleColor.alpha(), 0.2);
    EXPECT_EQ(sheet->borderedButtonHighlightedBackgroundColor, sheet->borderedButtonBorderColor);
    EXPECT_EQ(sheet->fontOfBoldH3->pointSize(), 13);
    EXPECT_TRUE(sheet->fontOfBoldH3->isBold());
    EXPECT_FALSE(sheet->fontOfH6->isBold());
}

TEST(QMStyleSheet, LengthsScaleWithTheScreenWidthAtCreation) {
    struct { CGFloat width, scale, fieldHeight, radius, px; } cases[] = {
        {320, 2, 40, 8, 0.5},
        {375, 3, 46.875, 9.375, 1.0 / 3},
    };
    for (const auto& c : cases) {
        UIScreen::setMainScreenSize(CGSizeMake(c.width, 568), c.scale);
        const QMStyleSheet sheet;
        EXPECT_DOUBLE_EQ(sheet.textFieldHeight, c.fieldHeight);
        EXPECT_DOUBLE_EQ(sheet.lengthOfRoundedLabelCornerRadius, c.radius);
        EXPECT_DOUBLE_EQ(sheet.lengthOf1px, c.px);
    }
    UIScreen::setMainScreenSize(CGSizeMake(320, 568), 2);
    const QMStyleSheet sheet;
    EXPECT_EQ(sheet.textFieldPadding, UIEdgeInsetsMake(8, 0, 8, 0));
    EXPECT_DOUBLE_EQ(sheet.textFieldUnderlineWidth, 2);
    EXPECT_EQ(sheet.sectionSegmentedControlSize, CGSizeMake(234, 33));
    EXPECT_DOUBLE_EQ(sheet.sectionSegmentedControlCornerRadius, 4);
    UIScreen::resetForTests();
}
