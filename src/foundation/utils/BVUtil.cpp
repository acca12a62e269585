#include "src/foundation/utils/BVUtil.h"
#include "platform/core/JsonText.h"

#include "platform/core/Base64.h"
#include "platform/core/Crypto.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"
#include "platform/core/Text.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/CGContext.h"
#include "platform/graphics/CGImage.h"
#include "platform/graphics/ImageOps.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIWindow.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <net/if.h>
#include <unicode/uchar.h>

namespace {

std::string upToFirstZero(const std::string& s) { return s.substr(0, s.find('\0')); }

bool allCodePoints(const std::string& text, bool (*test)(UChar32)) {
    const std::u16string units = Utf16::toUtf16(text);
    for (std::size_t i = 0; i < units.size();) {
        UChar32 c = units[i++];
        if (U16_IS_LEAD(c) && i < units.size() && U16_IS_TRAIL(units[i])) c = U16_GET_SUPPLEMENTARY(c, units[i++]);
        if (!test(c)) return false;
    }
    return true;
}

std::string secondsText(const std::string& seconds, const char* pattern) {
    if (BVUtil::isBlank(Json(seconds))) return "";
    return NSDateFormatter::format(static_cast<Date>(longLongValue(std::string_view(seconds))), pattern);
}

}  // namespace

std::string BVUtil::bundleShortVersionString() {
    return stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleShortVersionString"));
}
std::string BVUtil::bundleVersion() {
    return stringValue(NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion"));
}
CGFloat BVUtil::screenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
CGFloat BVUtil::screenHeight() { return UIScreen::mainScreen()->bounds().size.height; }
CGRect BVUtil::bounds() { return UIScreen::mainScreen()->bounds(); }

std::string BVUtil::md5HexString(const std::string& text) {
    const std::string bytes = upToFirstZero(text);
    return bytes.empty() ? "" : Crypto::md5Hex(bytes, false);
}

std::string BVUtil::encodeBase64String(const std::string& text) { return text.empty() ? "" : Base64::encode(text); }

std::optional<std::string> BVUtil::decodeBase64String(const std::string& text) {
    if (text.empty()) return std::string();
    const auto bytes = Base64::decode(text);
    if (!bytes) return std::nullopt;
    std::string decoded(bytes->begin(), bytes->end());
    if (!Utf16::isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

std::optional<std::string> BVUtil::jsonStringWithObject(const Json& object) {
    if (object.is_string()) return jsonStringWithString(object.get<std::string>());
    if (object.is_object()) return jsonStringWithDictionary(object);
    if (object.is_array()) return jsonStringWithArray(object);
    return std::nullopt;
}

std::string BVUtil::jsonStringWithString(const std::string& text) {
    // Every text is escaped the JSON way (quotes, backslashes and control characters), so the
    // writer's output always parses, whatever the text holds.
    return jsonText(Json(Utf16::sanitize(text)));
}

std::string BVUtil::jsonStringWithArray(const Json& array) {
    std::string out = "[";
    bool first = true;
    for (const auto& element : array) {
        const auto text = jsonStringWithObject(element);
        if (!text) continue;
        if (!first) out += ",";
        out += *text;
        first = false;
    }
    return out + "]";
}

std::string BVUtil::jsonStringWithDictionary(const Json& dictionary) {
    std::string out = "{";
    bool first = true;
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const auto text = jsonStringWithObject(it.value());
        if (!text) continue;
        if (!first) out += ",";
        out += jsonStringWithString(it.key()) + ":" + *text;
        first = false;
    }
    return out + "}";
}

std::optional<Json> BVUtil::dictionaryWithJsonString(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    NSError error;
    auto parsed = parseJSON(*text, &error, JSONReadingOptions{true});
    if (!parsed) {
        Log::error("json解析失败：%@", error.localizedDescription);
        return std::nullopt;
    }
    return parsed;
}

bool BVUtil::isValidateEmail(const std::string& text) {
    return Regex::fullMatch("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}", text);
}

bool BVUtil::isValidateMobilePhoneNumber(const std::string& text) {
    return !isBlank(Json(text)) && text.front() == '1' && Utf16::length(text) >= 11;
}

bool BVUtil::isValidatePassword(const std::string& text) {
    return Regex::fullMatch("^(?![0-9]+$)(?![a-zA-Z]+$)[0-9A-Za-z]{6,16}$", text);
}

bool BVUtil::isPureNumandCharacters(const std::string& text) {
    return allCodePoints(text, [](UChar32 c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; });
}

bool BVUtil::isPureLetterChacacters(const std::string& text) {
    return allCodePoints(text, [](UChar32 c) { return static_cast<bool>(u_isalpha(c)); });
}

CGRect BVUtil::getRectwithString(const std::string& text, CGFloat fontSize, CGFloat width) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(fontSize);
    return NSStringDrawing::boundingRectWithSize(text, CGSizeMake(width, 1000), NSStringDrawingUsesLineFragmentOrigin,
                                                 attributes);
}

std::vector<long> BVUtil::stringLengthWithString(const std::optional<std::string>& text, long maxLength) {
    if (!text || text->empty()) return {0, 0};
    long length = 0, fitting = 0;
    for (const char16_t unit : Utf16::toUtf16(*text)) {
        long weight;
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            weight = 1;   // half of a surrogate pair has no UTF-8 form of its own
        } else if (unit >= 0x800) {
            weight = 2;   // three UTF-8 bytes: Chinese and other wide scripts
        } else {
            const auto low = static_cast<unsigned char>(unit & 0xFF);
            weight = std::isalnum(low) && low < 0x80 ? 1 : 2;
        }
        length += weight;
        if (length <= maxLength) ++fitting;
    }
    return {length, fitting};
}

std::shared_ptr<UIImage> BVUtil::rotateImage(const std::shared_ptr<UIImage>& image) {
    if (!image || !image->CGImage()) return image;
    const double w = image->CGImage()->width(), h = image->CGImage()->height();
    double outW = w, outH = h;
    if (w > 320 || h > 320) {
        const double r = w / h;
        if (r > 1) { outW = 320; outH = 320 / r; }
        else { outW = 320 * r; outH = 320; }
    }
    const auto upright = ImageOps::upright(image);
    if (!upright) return nullptr;
    const bool sideways = image->imageOrientation() == UIImageOrientation::Left ||
                          image->imageOrientation() == UIImageOrientation::Right ||
                          image->imageOrientation() == UIImageOrientation::LeftMirrored ||
                          image->imageOrientation() == UIImageOrientation::RightMirrored;
    const CGSize size = sideways ? CGSizeMake(outH, outW) : CGSizeMake(outW, outH);
    return ImageOps::scaledToSize(upright, size, 1);
}

std::shared_ptr<UIImage> BVUtil::imageWithImageSimple(const std::shared_ptr<UIImage>& image, CGSize size) {
    return ImageOps::scaledToSize(image, size, 1);
}

std::string BVUtil::secondChangToDateString(const std::string& seconds) { return secondsText(seconds, "yyyy-MM-dd HH:mm"); }
std::string BVUtil::secondChangToMonthTimeString(const std::string& seconds) { return secondsText(seconds, "MM-dd HH:mm"); }
std::string BVUtil::secondChangToDate(const std::string& seconds) { return secondsText(seconds, "yyyy-MM-dd"); }

// A machine without the phone's "en0" is usual here, not a fault a person has to see: the
// lines go to the log only (the console shows warnings and errors).
std::optional<std::string> BVUtil::macString() {
    if (if_nametoindex("en0") == 0) {
        Log::info("Error: if_nametoindex error");
        return std::nullopt;
    }
    std::ifstream in("/sys/class/net/en0/address");
    std::string address;
    if (!(in >> address) || address.size() < 17) {
        Log::info("Error: sysctl, take 2");
        return std::nullopt;
    }
    for (auto& c : address) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return address.substr(0, 17);
}

std::optional<std::string> BVUtil::getFileMD5WithPath(const std::string& path) {
    return Crypto::md5HexOfFile(path, false);
}

bool BVUtil::isBlank(const Json& value) {
    if (value.is_null()) return true;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return text.empty() || text == "null" || text == "nil";
    }
    if (value.is_array() || value.is_object()) return value.empty();
    return false;
}

namespace NSString_QMNumber {
namespace {

// Skips white space and line breaks; a number reader then must stand at the end of the text.
bool readsWholly(const std::string& text, bool floating) {
    std::size_t begin = text.find_first_not_of(" \t\r\n\v\f");
    std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    if (begin == std::string::npos) return false;
    const std::string body = text.substr(begin, end - begin + 1);
    std::size_t i = 0;
    if (body[i] == '+' || body[i] == '-') ++i;
    std::size_t digits = 0;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) { ++i; ++digits; }
    if (floating) {
        if (i < body.size() && body[i] == '.') {
            ++i;
            while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) { ++i; ++digits; }
        }
        if (digits && i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
            std::size_t expDigits = 0;
            while (j < body.size() && std::isdigit(static_cast<unsigned char>(body[j]))) { ++j; ++expDigits; }
            if (expDigits) i = j;
        }
    }
    return digits > 0 && i == body.size();
}

}  // namespace

bool isPureInt(const std::string& text) { return readsWholly(text, false); }
bool isPureFloat(const std::string& text) { return readsWholly(text, true); }

}  // namespace NSString_QMNumber

