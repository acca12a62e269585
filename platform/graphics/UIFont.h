#pragma once
// Fonts. Every family the app names maps onto an installed face: the system font is
// Noto Sans CJK SC (its bold for bold), and named fonts such as "Helvetica-Light" or
// "PingFangSC-Regular" map to a weight of the same family, so text in Chinese and Latin
// measures the same on every machine that has fonts-noto-cjk. Metrics come from Pango
// and are cached per (family, weight, style, size).
#include "platform/graphics/Geometry.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Weights as the platform numbers them (UIFontWeightRegular is 0).
using UIFontWeight = CGFloat;
inline constexpr UIFontWeight UIFontWeightUltraLight = -0.8;
inline constexpr UIFontWeight UIFontWeightThin = -0.6;
inline constexpr UIFontWeight UIFontWeightLight = -0.4;
inline constexpr UIFontWeight UIFontWeightRegular = 0.0;
inline constexpr UIFontWeight UIFontWeightMedium = 0.23;
inline constexpr UIFontWeight UIFontWeightSemibold = 0.3;
inline constexpr UIFontWeight UIFontWeightBold = 0.4;
inline constexpr UIFontWeight UIFontWeightHeavy = 0.56;
inline constexpr UIFontWeight UIFontWeightBlack = 0.62;

class UIFont;
using UIFontPtr = std::shared_ptr<const UIFont>;

class UIFont {
public:
    static UIFontPtr systemFontOfSize(CGFloat size);
    static UIFontPtr systemFontOfSize(CGFloat size, UIFontWeight weight);
    static UIFontPtr boldSystemFontOfSize(CGFloat size);
    static UIFontPtr italicSystemFontOfSize(CGFloat size);
    // The named font at that size. Known names ("Helvetica", "Helvetica-Light",
    // "Helvetica-Bold", "HelveticaNeue", "HelveticaNeue-Medium", "PingFangSC-Regular",
    // "PingFangSC-Medium", "PingFangSC-Semibold", "STHeitiSC-Light", "STHeitiSC-Medium",
    // "Arial", "Arial-BoldMT", "Georgia", "Courier", ...) map to a weight and style of an
    // installed family; an unknown name gets the system face with a logged warning and keeps
    // the name it was asked by (the platform would answer nil, and every caller then falls
    // back to the system font anyway).
    static UIFontPtr fontWithName(const std::string& fontName, CGFloat size);
    // The default label font (system 17).
    static CGFloat labelFontSize() { return 17; }
    static CGFloat systemFontSize() { return 14; }
    static CGFloat buttonFontSize() { return 18; }

    UIFontPtr fontWithSize(CGFloat size) const;

    const std::string& fontName() const { return fontName_; }
    const std::string& familyName() const { return familyName_; }
    CGFloat pointSize() const { return pointSize_; }
    UIFontWeight weight() const { return weight_; }
    bool isBold() const { return weight_ >= UIFontWeightSemibold; }
    bool isItalic() const { return italic_; }

    // Metrics in points. descender is negative, as the platform gives it.
    // lineHeight = ascender - descender + leading.
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat leading() const;
    CGFloat lineHeight() const;
    CGFloat capHeight() const;
    CGFloat xHeight() const;

    // The installed family that draws this font ("Noto Sans CJK SC") and a Pango font
    // description text for it ("Noto Sans CJK SC Bold 17px"-like; sizes are in points =
    // device pixels at scale 1).
    const std::string& installedFamily() const { return installedFamily_; }
    std::string pangoDescription() const;
    // Pango weight number (100 ... 900).
    int pangoWeight() const;

    bool operator==(const UIFont& other) const;

    // Families the stand-in knows (installed ones that exist on this machine).
    static std::vector<std::string> familyNames();

    // The metrics cache (shared by all fonts of one face and size): drop it, or turn it off
    // so each new font object measures its face afresh (benchmarks compare the two).
    static void clearMetricsCache();
    static void setMetricsCacheEnabled(bool enabled);

    struct Metrics {
        CGFloat ascender = 0, descender = 0, leading = 0, capHeight = 0, xHeight = 0;
    };
    const Metrics& metrics() const;

    // Fonts are made through the factories above.
    UIFont(std::string fontName, std::string familyName, std::string installedFamily,
           CGFloat size, UIFontWeight weight, bool italic);

private:
    std::string fontName_;
    std::string familyName_;
    std::string installedFamily_;
    CGFloat pointSize_ = 17;
    UIFontWeight weight_ = UIFontWeightRegular;
    bool italic_ = false;
    mutable std::once_flag metricsOnce_;
    mutable std::shared_ptr<const Metrics> metrics_;
};
