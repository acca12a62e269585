#include "src/CommonLib/api/Settings.h"

#include "platform/core/Json.h"
#include "platform/graphics/UIFont.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cstdio>
#include <optional>

namespace {
std::optional<UIColor>& current() {
    static std::optional<UIColor> c;
    return c;
}

struct Hsb {
    CGFloat h = 0, s = 0, b = 0, a = 1;
    bool ok = false;
};
Hsb hsbOf(const UIColor& colour) {
    Hsb out;
    out.ok = colour.getHue(&out.h, &out.s, &out.b, &out.a);
    return out;
}
}  // namespace

UIColor Settings::skinColor() {
    current() = UIColor_Hex::colorWithHexString("34495e");
    return *current();
}

void Settings::setSkinColor(const UIColor& colour) {
    current() = colour;
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", int(colour.red() * 255 + 0.5), int(colour.green() * 255 + 0.5),
                  int(colour.blue() * 255 + 0.5));
    NSUserDefaults::standardUserDefaults()->setObject(Json(std::string(hex)), "SkinColor");
}

std::vector<UIColor> Settings::skinColorArray() {
    std::vector<UIColor> out;
    for (const char* hex : {"E91E63", "9C27B0", "3F51B5", "0084EB", "00BCD4", "4CAF50", "FFC107", "FF9800", "FF5722"})
        out.push_back(UIColor_Hex::colorWithHexString(hex));
    return out;
}

UIColor Settings::highlightedColor(const UIColor& colour) { return colour.colorWithAlphaComponent(0.26); }
UIColor Settings::disabledColor(const UIColor& colour) { return colour.colorWithAlphaComponent(0.54); }
UIColor Settings::highlightedSkinColor() { return highlightedColor(skinColor()); }
UIColor Settings::disabledSkinColor() { return disabledColor(skinColor()); }
UIColor Settings::primaryTextColor() { return UIColor::colorWithWhite(0, 0.87); }
UIColor Settings::secondaryTextColor() { return UIColor::colorWithWhite(0, 0.54); }
UIColor Settings::disabledTextColor() { return UIColor::colorWithWhite(0, 0.26); }
UIColor Settings::whiteDisabledTextColor() { return UIColor::colorWithWhite(1, 0.5); }
UIColor Settings::dividersColor() { return UIColor::colorWithWhite(0, 0.12); }
UIColor Settings::callEndColor() { return UIColor::colorWithRed(252 / 255.0, 60 / 255.0, 64 / 255.0, 1); }
UIColor Settings::callAnswerColor() { return UIColor::colorWithRed(38 / 255.0, 214 / 255.0, 80 / 255.0, 1); }

std::shared_ptr<const UIFont> Settings::primaryTextFont() {
    static const auto font = UIFont::systemFontOfSize(18);
    return font;
}

UIColor Settings::colorWithHueValue(const UIColor& colour, CGFloat hue) {
    const Hsb c = hsbOf(colour);
    return c.ok ? UIColor::colorWithHue(hue, c.s, c.b, c.a) : colour;
}

CGFloat Settings::hueValueOfColor(const UIColor& colour) { return hsbOf(colour).h; }

UIColor Settings::colorWithBrightnessValue(const UIColor& colour, CGFloat brightness) {
    const Hsb c = hsbOf(colour);
    return c.ok ? UIColor::colorWithHue(c.h, c.s, brightness, c.a) : colour;
}

CGFloat Settings::brightnessValueOfColor(const UIColor& colour) { return hsbOf(colour).b; }
