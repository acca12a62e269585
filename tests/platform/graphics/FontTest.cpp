#include "platform/graphics/UIFont.h"

#include <gtest/gtest.h>

TEST(UIFont, SystemFontIsTheCjkFaceWithConsistentMetrics) {
    auto f = UIFont::systemFontOfSize(17);
    EXPECT_EQ(f->installedFamily(), "Noto Sans CJK SC");
    EXPECT_EQ(f->pointSize(), 17);
    EXPECT_GT(f->ascender(), 0);
    EXPECT_LT(f->descender(), 0);
    EXPECT_DOUBLE_EQ(f->lineHeight(), f->ascender() - f->descender() + f->leading());
    EXPECT_GT(f->capHeight(), 0);
    EXPECT_LT(f->capHeight(), f->ascender());
    // Metrics scale with the size.
    auto big = UIFont::systemFontOfSize(34);
    EXPECT_NEAR(big->lineHeight(), 2 * f->lineHeight(), 0.5);
    EXPECT_TRUE(UIFont::boldSystemFontOfSize(17)->isBold());
}

TEST(UIFont, NamedFontsMapToWeightsOfInstalledFamilies) {
    struct Case {
        const char* name;
        const char* installed;
        int pangoWeight;
        bool italic;
    } cases[] = {
        {"Helvetica", "Noto Sans CJK SC", 400, false},
        {"Helvetica-Light", "Noto Sans CJK SC", 300, false},
        {"Helvetica-Bold", "Noto Sans CJK SC", 700, false},
        {"HelveticaNeue-Medium", "Noto Sans CJK SC", 500, false},
        {"PingFangSC-Regular", "Noto Sans CJK SC", 400, false},
        {"PingFangSC-Semibold", "Noto Sans CJK SC", 600, false},
        {"STHeitiSC-Light", "Noto Sans CJK SC", 300, false},
        {"Arial-BoldMT", "Noto Sans CJK SC", 700, false},
        {"Georgia-Italic", "Noto Serif CJK SC", 400, true},
        {"Courier", "Noto Sans Mono CJK SC", 400, false},
    };
    for (const auto& c : cases) {
        auto f = UIFont::fontWithName(c.name, 15);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(f->fontName(), c.name);
        EXPECT_EQ(f->installedFamily(), c.installed) << c.name;
        EXPECT_EQ(f->pangoWeight(), c.pangoWeight) << c.name;
        EXPECT_EQ(f->isItalic(), c.italic) << c.name;
        EXPECT_GT(f->lineHeight(), 15) << c.name;
    }
    EXPECT_EQ(UIFont::fontWithName("Helvetica-Light", 15)->familyName(), "Helvetica");
}

TEST(UIFont, UnknownNamesKeepTheirNameAndDrawWithTheSystemFace) {
    auto f = UIFont::fontWithName("NoSuchFont-Bold", 12);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->fontName(), "NoSuchFont-Bold");
    EXPECT_EQ(f->installedFamily(), "Noto Sans CJK SC");
    EXPECT_DOUBLE_EQ(f->lineHeight(), UIFont::systemFontOfSize(12)->lineHeight());
}

TEST(UIFont, MetricsAreTheSameWithAndWithoutTheCache) {
    UIFont::setMetricsCacheEnabled(false);
    double uncached = UIFont::systemFontOfSize(15)->lineHeight();
    UIFont::setMetricsCacheEnabled(true);
    UIFont::clearMetricsCache();
    double first = UIFont::systemFontOfSize(15)->lineHeight();
    double cached = UIFont::systemFontOfSize(15)->lineHeight();
    EXPECT_DOUBLE_EQ(uncached, first);
    EXPECT_DOUBLE_EQ(first, cached);
}
TEST(UIFont, BoldSystemFontsShareTheRegularLineMetrics) {
    // As on the phone, a bold label needs no more height than a regular one of the same size.
    for (double size : {11.0, 15.0, 17.0}) {
        auto regular = UIFont::systemFontOfSize(size), bold = UIFont::boldSystemFontOfSize(size);
        EXPECT_TRUE(bold->isBold());
        EXPECT_DOUBLE_EQ(bold->lineHeight(), regular->lineHeight()) << size;
        EXPECT_DOUBLE_EQ(bold->ascender(), regular->ascender()) << size;
    }
}
