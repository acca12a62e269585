#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"

#include <gtest/gtest.h>

#include <unordered_set>

TEST(UIColor, ComponentsBySpace) {
    CGFloat r = -1, g = -1, b = -1, a = -1, w = -1;
    UIColor grey = UIColor::grayColor();
    EXPECT_EQ(grey.numberOfComponents(), 2);
    EXPECT_TRUE(grey.getWhite(&w, &a));
    EXPECT_EQ(w, 0.5);
    EXPECT_TRUE(grey.getRed(&r, &g, &b, &a));
    EXPECT_EQ(r, 0.5);
    EXPECT_EQ(b, 0.5);

    UIColor orange = UIColor::orangeColor();
    EXPECT_EQ(orange.numberOfComponents(), 4);
    EXPECT_FALSE(orange.getWhite(&w, &a));   // an RGB colour has no white component
    EXPECT_TRUE(orange.getRed(&r, &g, &b, &a));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0.5);
    EXPECT_EQ(b, 0);

    CGFloat h, s, v;
    EXPECT_TRUE(UIColor::redColor().getHue(&h, &s, &v, &a));
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 1);
    UIColor fromHue = UIColor::colorWithHue(2.0 / 3.0, 1, 1, 1);
    EXPECT_NEAR(fromHue.blue(), 1, 1e-12);
    EXPECT_NEAR(fromHue.red(), 0, 1e-12);

    UIColor faded = UIColor::blueColor().colorWithAlphaComponent(0.25);
    EXPECT_EQ(faded.alpha(), 0.25);
    EXPECT_EQ(faded.blue(), 1);
    EXPECT_EQ(UIColor::colorWithWhite(0, 7).alpha(), 1);   // alpha is clamped
}

TEST(UIColor, PatternColoursAndEquality) {
    auto img = UIImage::imageWithCGImage(CGImage::create(2, 2));
    UIColor pattern = UIColor::colorWithPatternImage(img);
    EXPECT_TRUE(pattern.isPattern());
    EXPECT_EQ(pattern.patternImage(), img);
    CGFloat r;
    EXPECT_FALSE(pattern.getRed(&r, nullptr, nullptr, nullptr));
    EXPECT_EQ(pattern, UIColor::colorWithPatternImage(img));
    EXPECT_FALSE(pattern == UIColor::colorWithPatternImage(UIImage::imageWithCGImage(CGImage::create(2, 2))));
    // Grey and RGB colours of the same components are different colours, as on the platform.
    EXPECT_FALSE(UIColor::colorWithWhite(1, 1) == UIColor::colorWithRed(1, 1, 1, 1));
    std::unordered_set<UIColor, UIColorHash> set{UIColor::redColor(), UIColor::redColor(), UIColor::clearColor()};
    EXPECT_EQ(set.size(), 2u);
}
