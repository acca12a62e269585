#pragma once
// Small self-contained jobs used all over the app: version texts and screen size, MD5 and
// Base64 texts, a JSON text writer and reader, input checks, text measuring and display
// lengths, upright and scaled images, date texts, device facts and file digests.
#include "platform/core/JsonFwd.h"
#include "platform/graphics/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;
class UIColor;
class QMModelTable;
struct QMResponseData;
struct NSError;
struct HTTPRequest;
class NSXMLParser;

class BVUtil {
public:
    static std::string bundleShortVersionString();
    static std::string bundleVersion();
    static CGFloat screenWidth();
    static CGFloat screenHeight();
    static CGRect bounds();

    // MD5 of the text (up to its first zero byte) as lower-case hex; "" for an empty text.
    static std::string md5HexString(const std::string& text);
    static std::string encodeBase64String(const std::string& text);
    // Strict Base64 read as UTF-8 text; "" for an empty text; nothing for bad Base64 or bytes.
    static std::optional<std::string> decodeBase64String(const std::string& text);

    // JSON text of texts, dictionaries and lists (other values give nothing). Texts and keys
    // are always escaped, so the result is valid JSON.
    static std::optional<std::string> jsonStringWithObject(const Json& object);
    static std::string jsonStringWithString(const std::string& text);
    static std::string jsonStringWithArray(const Json& array);
    static std::string jsonStringWithDictionary(const Json& dictionary);
    // Any JSON value; nothing (and a console line) when the text does not parse.
    static std::optional<Json> dictionaryWithJsonString(const std::optional<std::string>& text);

    static bool isValidateEmail(const std::string& text);
    static bool isValidateMobilePhoneNumber(const std::string& text);
    static bool isValidatePassword(const std::string& text);
    static bool isPureNumandCharacters(const std::string& text);
    static bool isPureLetterChacacters(const std::string& text);

    // Bounding rect in the system font of that size at the width, at most 1000 points high.
    static CGRect getRectwithString(const std::string& text, CGFloat fontSize, CGFloat width);
    // {display length, number of leading UTF-16 units that fit in maxLength}: a Chinese
    // character weighs 2, an ASCII letter or digit 1, other characters 2, surrogate halves 1.
    static std::vector<long> stringLengthWithString(const std::optional<std::string>& text, long maxLength);

    // An upright copy whose longer side is at most 320 pixels.
    static std::shared_ptr<UIImage> rotateImage(const std::shared_ptr<UIImage>& image);
    static std::shared_ptr<UIImage> imageWithImageSimple(const std::shared_ptr<UIImage>& image, CGSize size);

    // Texts of second counts given as text ("" for blank ones), in the device zone.
    static std::string secondChangToDateString(const std::string& seconds);
    static std::string secondChangToMonthTimeString(const std::string& seconds);
    static std::string secondChangToDate(const std::string& seconds);

    // The link-level address of "en0" ("%02X:..."); nothing when there is no such interface.
    static std::optional<std::string> macString();
    // MD5 of the file's bytes as lower-case hex; nothing when it cannot be read.
    static std::optional<std::string> getFileMD5WithPath(const std::string& path);

    // Absent, null marker, "null", "nil", or an empty text, list or dictionary.
    static bool isBlank(const Json& value);

    // Pretty-printed {"idfa": ..., "openudid": ...}; members without a value are left out.
    static std::string getDeviceInfoJsonString();
    // The vendor identifier as UUID text; "" when the device offers none.
    static std::string idfvString();

    // A GET to a server other than the API server (advert tracking addresses), with the app's
    // identifying headers. No endpoint road fits these requests: the advert servers' addresses
    // come from the adverts themselves, not from the API list, they take their own headers
    // (forwarded address and device user agent) instead of the API's, and answer in XML as often
    // as in JSON; the typed endpoints are the API server's. The reply is read as JSON whatever its type and, with a model
    // class, mapped to a model or a list of models (nothing when the mapping fails). Failures
    // reach `failure` with an absent first value and the error; without a URL it is called at
    // once with two absent values and nothing is sent. Callbacks run on the main thread.
    using ThirdServerSuccess = std::function<void(const QMResponseData& result)>;
    using ThirdServerFailure = std::function<void(std::shared_ptr<const Json> object, const std::optional<NSError>& error)>;
    static void GETFromThirdServerWithUrl(const std::optional<std::string>& url, const Json& parameters,
                                          const QMModelTable* responseDtoClassType, ThirdServerSuccess success,
                                          ThirdServerFailure failure);
    // "Content-Type", then "x-forwarded-for" (the public IP address the login manager holds,
    // only when it is a valid address), then "x-device-user-agent" and "User-Agent" (the
    // device user agent it holds). Absent values send no header.
    static void setHttpHeader(HTTPRequest& request);

    // The same outside GET for an XML reply (advert VAST documents). The reply must be
    // declared "application/xml" or "text/xml" and have a 2xx status; `success` then gets an
    // event-driven parser set up over the reply's bytes and not yet started; a reply without a
    // body (204 No Content: nothing to offer) gives `success` no parser. Without a URL,
    // `failure` is called at once with two absent values and nothing is sent; other failures
    // reach it with an absent first value and the error. Callbacks run on the main thread.
    using XMLSuccess = std::function<void(const std::shared_ptr<NSXMLParser>& parser)>;
    static void GETXMLWithUrl(const std::optional<std::string>& url, const Json& parameters, XMLSuccess success,
                              ThirdServerFailure failure);
};

namespace NSString_QMNumber {
bool isPureInt(const std::string& text);
bool isPureFloat(const std::string& text);
}  // namespace NSString_QMNumber
