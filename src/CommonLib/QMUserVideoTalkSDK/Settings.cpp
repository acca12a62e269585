#include "src/CommonLib/QMUserVideoTalkSDK/Settings.h"

#include "platform/core/Json.h"
#include "platform/store/NSUserDefaults.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <cstdio>
#include <optional>

namespace {
std::optional<UIColor>& current() {
    static std::optional<UIColor> c;
    return c;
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

UIColor Settings::colorWithBrightnessValue(const UIColor& colour, CGFloat brightness) {
    CGFloat h = 0, s = 0, b = 0, a = 1;
    if (!colour.getHue(&h, &s, &b, &a)) return colour;
    return UIColor::colorWithHue(h, s, brightness, a);
}
