#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/NSString+plus.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIDevice+Enhanced.h"

#include "platform/core/Json.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/graphics/UIFont.h"

#include <gtest/gtest.h>

#include <set>

TEST(StringCategories, DigestsAndHmac) {
    EXPECT_EQ(NSString_Enhanced::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // RFC 2202 test case 2, as Base64.
    EXPECT_EQ(NSString_Enhanced::hmacWithHashingAlgorithm("what do ya want for nothing?", 0, "Jefe"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    EXPECT_EQ(NSString_Enhanced::lengthForAlgorithm(2), 32u);
    EXPECT_EQ(NSString_Enhanced::lengthForAlgorithm(9), 1u);
    EXPECT_EQ(NSString_Enhanced::hmacWithHashingAlgorithm("x", 9, "k"), "");
}

TEST(StringCategories, TextTests) {
    using namespace NSString_Enhanced;
    EXPECT_TRUE(containsString("hello", "ell"));
    EXPECT_FALSE(containsString("hello", ""));
    EXPECT_EQ(lengthRespecting32BitCharacters("a😀中"), 3u);
    EXPECT_TRUE(qm_isEmpty(std::string()));
    EXPECT_TRUE(qm_isEmpty(Json(nullptr)));
    EXPECT_FALSE(qm_isEmpty(Json("x")));
    EXPECT_EQ(stringToTrimWhiteSpace(" \n\t 你好 x\u3000\r\n"), "你好 x");
    EXPECT_EQ(stringToTrimWhiteSpace(" \n "), std::nullopt);
    EXPECT_TRUE(NSString_plus::isKindOfURL("http://larkwell.example/a"));
    EXPECT_FALSE(NSString_plus::isKindOfURL("larkwell.example/a"));
    EXPECT_FALSE(NSString_plus::isKindOfURL("mailto:someone@larkwell.example"));

    EXPECT_EQ(randomStringWithLength(0), "");
    const std::string random = randomStringWithLength(500);
    EXPECT_EQ(random.size(), 500u);
    std::set<char> seen(random.begin(), random.end());
    for (char c : seen) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    EXPECT_GT(seen.size(), 40u);
}

TEST(ColourCategories, HexTexts) {
    using namespace UIColor_Hex;
    struct { const char* text; double r, g, b; } cases[] = {
        {"#2BC329", 0x2B / 255.0, 0xC3 / 255.0, 0x29 / 255.0},
        {"2BC329", 0x2B / 255.0, 0xC3 / 255.0, 0x29 / 255.0},
        {"##0x2BC329", 0x2B / 255.0, 0xC3 / 255.0, 0x29 / 255.0},
        {"#FFF", 0, 15 / 255.0, 1},
        {" #FFFFFF", 0, 0, 0},
        {"#zz", 0, 0, 0},
        {"#1FFFFFFFF", 1, 1, 1},
    };
    for (const auto& c : cases) {
        const UIColor colour = colorWithHexString(c.text, 0.5);
        EXPECT_DOUBLE_EQ(colour.red(), c.r) << c.text;
        EXPECT_DOUBLE_EQ(colour.green(), c.g) << c.text;
        EXPECT_DOUBLE_EQ(colour.blue(), c.b) << c.text;
        EXPECT_DOUBLE_EQ(colour.alpha(), 0.5);
    }
    const UIColor fromNumber = colorWithHex(0x7F2BC329);
    EXPECT_DOUBLE_EQ(fromNumber.red(), 0x2B / 255.0);
    EXPECT_DOUBLE_EQ(fromNumber.alpha(), 1.0);
}

TEST(ColourCategories, CoveredColourIsThePaintedPixel) {
    using namespace UIColor_Hex;
    const UIColor white = UIColor::whiteColor();
    const UIColor halfBlack = UIColor::colorWithRed(0, 0, 0, 0.5);
    const UIColor mixed = colorCoveredWithColor(white, halfBlack);
    EXPECT_NEAR(mixed.red(), 0.5, 1.0 / 255);
    EXPECT_DOUBLE_EQ(mixed.alpha(), 1.0);
    const UIColor cleared = colorCoveredWithColor(white, halfBlack, CGBlendMode::Clear);
    EXPECT_DOUBLE_EQ(cleared.alpha(), 0.0);
}

TEST(DeviceCategories, ModelTestsByMachineName) {
    using namespace UIDevice_Enhanced;
    EXPECT_FALSE(machineName().empty());
    setMachineNameForTests("iPhone7,2");
    EXPECT_TRUE(isIPhone6());
    EXPECT_FALSE(isIPhone6Plus());
    EXPECT_FALSE(isSimulator());
    setMachineNameForTests("iPhone5,3");
    EXPECT_TRUE(isIPhone5Or5COr5S());
    EXPECT_TRUE(isIPhone5C());
    setMachineNameForTests("x86_64");
    EXPECT_TRUE(isSimulator());
}

TEST(TextHeights, SampleLinesAndEstimatedHeightsWithFixedAdvances) {
    using namespace NSAttributedString_Height;
    TextMeasurer::setCurrent(std::make_shared<FixedAdvanceTextMeasurer>(1.0));
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(10);
    const unsigned options = NSStringDrawingUsesLineFragmentOrigin | NSStringDrawingUsesFontLeading;
    const CGFloat one = heightForAttributtedStringlines(1, attributes, options);
    EXPECT_GT(one, 0);
    EXPECT_DOUBLE_EQ(heightForAttributtedStringlines(3, attributes, options), 3 * one);
    EXPECT_EQ(rectForAttributtedStringlines(0, attributes, options), CGRectZero);

    const NSAttributedString shortText("hi", attributes);
    EXPECT_DOUBLE_EQ(qm_boundingRectWithSize(shortText, CGSizeMake(100, CGFLOAT_MAX), options).size.height, one);

    // 30 characters of 10 points each at a width of 100 points: three lines.
    const NSAttributedString longText(std::string(30, 'a'), attributes);
    EXPECT_DOUBLE_EQ(qm_estimatedHeight(longText, 100, 0), 3 * one);
    EXPECT_DOUBLE_EQ(qm_estimatedHeight(longText, 100, 2), 2 * one);
    EXPECT_DOUBLE_EQ(qm_estimatedHeight(longText, 100, 1), one);
    EXPECT_DOUBLE_EQ(qm_estimatedHeight(NSAttributedString("", attributes), 100, 0), 0);
    TextMeasurer::resetToDefault();
}
