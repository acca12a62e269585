#include "platform/graphics/UIColor.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
CGFloat clamp01(CGFloat v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

UIColor UIColor::colorWithRed(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    UIColor c;
    c.space_ = Space::RGB;
    c.r_ = red;   // extended-range components are kept, as the platform does; drawing clamps
    c.g_ = green;
    c.b_ = blue;
    c.a_ = clamp01(alpha);
    return c;
}

UIColor UIColor::colorWithWhite(CGFloat white, CGFloat alpha) {
    UIColor c;
    c.space_ = Space::Monochrome;
    c.r_ = c.g_ = c.b_ = white;
    c.a_ = clamp01(alpha);
    return c;
}

UIColor UIColor::colorWithHue(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
    CGFloat h = hue - std::floor(hue);
    CGFloat s = clamp01(saturation), v = clamp01(brightness);
    CGFloat h6 = h * 6;
    int i = static_cast<int>(h6) % 6;
    CGFloat f = h6 - std::floor(h6);
    CGFloat p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    CGFloat r = v, g = t, b = p;
    switch (i) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return colorWithRed(r, g, b, alpha);
}

UIColor UIColor::colorWithPatternImage(std::shared_ptr<UIImage> image) {
    UIColor c;
    c.space_ = Space::Pattern;
    c.a_ = 1;
    c.pattern_ = std::move(image);
    return c;
}

UIColor UIColor::clearColor() { return colorWithWhite(0, 0); }
UIColor UIColor::blackColor() { return colorWithWhite(0, 1); }
UIColor UIColor::whiteColor() { return colorWithWhite(1, 1); }
UIColor UIColor::grayColor() { return colorWithWhite(0.5, 1); }
UIColor UIColor::lightGrayColor() { return colorWithWhite(2.0 / 3.0, 1); }
UIColor UIColor::darkGrayColor() { return colorWithWhite(1.0 / 3.0, 1); }
UIColor UIColor::redColor() { return colorWithRed(1, 0, 0, 1); }
UIColor UIColor::greenColor() { return colorWithRed(0, 1, 0, 1); }
UIColor UIColor::blueColor() { return colorWithRed(0, 0, 1, 1); }
UIColor UIColor::cyanColor() { return colorWithRed(0, 1, 1, 1); }
UIColor UIColor::yellowColor() { return colorWithRed(1, 1, 0, 1); }
UIColor UIColor::magentaColor() { return colorWithRed(1, 0, 1, 1); }
UIColor UIColor::orangeColor() { return colorWithRed(1, 0.5, 0, 1); }
UIColor UIColor::purpleColor() { return colorWithRed(0.5, 0, 0.5, 1); }
UIColor UIColor::brownColor() { return colorWithRed(0.6, 0.4, 0.2, 1); }
UIColor UIColor::groupTableViewBackgroundColor() { return colorWithRed(239 / 255.0, 239 / 255.0, 244 / 255.0, 1); }

UIColor UIColor::colorWithAlphaComponent(CGFloat alpha) const {
    UIColor c = *this;
    c.a_ = clamp01(alpha);
    return c;
}

bool UIColor::getRed(CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) const {
    if (space_ == Space::Pattern) return false;
    if (red) *red = r_;
    if (green) *green = g_;
    if (blue) *blue = b_;
    if (alpha) *alpha = a_;
    return true;
}

bool UIColor::getWhite(CGFloat* white, CGFloat* alpha) const {
    if (space_ != Space::Monochrome) return false;
    if (white) *white = r_;
    if (alpha) *alpha = a_;
    return true;
}

bool UIColor::getHue(CGFloat* hue, CGFloat* saturation, CGFloat* brightness, CGFloat* alpha) const {
    if (space_ == Space::Pattern) return false;
    CGFloat r = clamp01(r_), g = clamp01(g_), b = clamp01(b_);
    CGFloat mx = std::max({r, g, b}), mn = std::min({r, g, b});
    CGFloat d = mx - mn;
    CGFloat h = 0;
    if (d > 0) {
        if (mx == r) h = std::fmod((g - b) / d, 6.0);
        else if (mx == g) h = (b - r) / d + 2;
        else h = (r - g) / d + 4;
        h /= 6;
        if (h < 0) h += 1;
    }
    if (hue) *hue = h;
    if (saturation) *saturation = mx == 0 ? 0 : d / mx;
    if (brightness) *brightness = mx;
    if (alpha) *alpha = a_;
    return true;
}

int UIColor::numberOfComponents() const {
    switch (space_) {
    case Space::Monochrome: return 2;
    case Space::RGB: return 4;
    case Space::Pattern: return 0;
    }
    return 0;
}

bool UIColor::operator==(const UIColor& o) const {
    if (space_ != o.space_) return false;
    if (space_ == Space::Pattern) return pattern_ == o.pattern_ && a_ == o.a_;
    return r_ == o.r_ && g_ == o.g_ && b_ == o.b_ && a_ == o.a_;
}

std::string UIColor::description() const {
    char buf[128];
    switch (space_) {
    case Space::Monochrome:
        std::snprintf(buf, sizeof buf, "UIExtendedGrayColorSpace %g %g", r_, a_);
        break;
    case Space::RGB:
        std::snprintf(buf, sizeof buf, "UIExtendedSRGBColorSpace %g %g %g %g", r_, g_, b_, a_);
        break;
    case Space::Pattern:
        std::snprintf(buf, sizeof buf, "UIPatternColor %p", static_cast<const void*>(pattern_.get()));
        break;
    }
    return buf;
}

size_t UIColorHash::operator()(const UIColor& c) const {
    std::hash<double> h;
    size_t v = static_cast<size_t>(c.space());
    for (double d : {c.red(), c.green(), c.blue(), c.alpha()}) v = v * 1000003u ^ h(d);
    return v ^ std::hash<const void*>()(c.patternImage().get());
}
