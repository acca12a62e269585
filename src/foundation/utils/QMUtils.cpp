#include "src/foundation/utils/QMUtils.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/categories/UIDevice+Enhanced.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sys/utsname.h>

namespace {

// The status bar takes 20 points at the top of the application frame.
constexpr double kStatusBarHeight = 20;

int hexPair(const std::string& text, std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

int QMUtils::GetScreeWidth() { return static_cast<int>(UIScreen::mainScreen()->bounds().size.width); }

int QMUtils::GetScreeHeight() {
    return static_cast<int>(UIScreen::mainScreen()->bounds().size.height - kStatusBarHeight);
}

int QMUtils::getContentViewHeight() {
    return static_cast<int>(UIScreen::mainScreen()->bounds().size.height - kStatusBarHeight - 44);
}

std::string QMUtils::systemVersion() {
    utsname info{};
    return uname(&info) == 0 ? std::string(info.release) : std::string();
}

std::string QMUtils::appVersion() {
    return stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
}

std::string QMUtils::devicePlatform() { return devicePlatform(UIDevice_Enhanced::machineName()); }

std::string QMUtils::devicePlatform(const std::string& machine) {
    static const std::map<std::string, std::string> names = {
        {"iPhone1,1", "iPhone 1G"}, {"iPhone1,2", "iPhone 3G"}, {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"}, {"iPhone3,3", "Verizon iPhone 4"}, {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5 (GSM)"}, {"iPhone5,2", "iPhone 5 (GSM+CDMA)"}, {"iPhone5,3", "iPhone 5c (GSM)"},
        {"iPhone5,4", "iPhone 5c (GSM+CDMA)"}, {"iPhone6,1", "iPhone 5s (GSM)"}, {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
        {"iPod1,1", "iPod Touch 1G"}, {"iPod2,1", "iPod Touch 2G"}, {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"}, {"iPod5,1", "iPod Touch 5G"}, {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2 (WiFi)"}, {"iPad2,2", "iPad 2 (GSM)"}, {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,4", "iPad 2 (WiFi)"}, {"iPad2,5", "iPad Mini (WiFi)"}, {"iPad2,6", "iPad Mini (GSM)"},
        {"iPad2,7", "iPad Mini (GSM+CDMA)"}, {"iPad3,1", "iPad 3 (WiFi)"}, {"iPad3,2", "iPad 3 (GSM+CDMA)"},
        {"iPad3,3", "iPad 3 (GSM)"}, {"iPad3,4", "iPad 4 (WiFi)"}, {"iPad3,5", "iPad 4 (GSM)"},
        {"iPad3,6", "iPad 4 (GSM+CDMA)"}, {"i386", "Simulator"}, {"x86_64", "Simulator"},
    };
    const auto it = names.find(machine);
    return it == names.end() ? machine : it->second;
}

UIColor QMUtils::colorWithHexString(const std::string& input) {
    std::string text = NSString_Enhanced::stringToTrimWhiteSpace(input).value_or("");
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    if (text.size() < 6) return UIColor::clearColor();
    if (text.size() > 2 && text.rfind("0X", 0) == 0) text.erase(0, 2);
    if (text.size() > 1 && text[0] == '#') text.erase(0, 1);
    if (text.size() != 6) return UIColor::clearColor();
    return UIColor::colorWithRed(hexPair(text, 0) / 255.0, hexPair(text, 2) / 255.0, hexPair(text, 4) / 255.0, 1.0);
}
