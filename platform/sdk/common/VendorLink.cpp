#include "platform/sdk/common/VendorLink.h"
#include "platform/core/JsonText.h"

#include "platform/core/Base64.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/device/OtherApps.h"
#include "platform/net/CurlSupport.h"
#include "platform/ui/UIWindow.h"

#include <mutex>
#include <thread>

namespace VendorLink {

std::string make(const std::string& scheme, const std::string& path, const Json& payload) {
    const std::string text = jsonText(payload);
    return scheme + "://" + path + "?payload=" + Base64::encodeURLSafe(Bytes(text.begin(), text.end()));
}

std::optional<Parsed> parse(const std::string& url, const std::string& expectedScheme) {
    const std::string head = expectedScheme + "://";
    if (expectedScheme.empty() || url.size() <= head.size()) return std::nullopt;
    for (std::size_t i = 0; i < head.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != std::tolower(static_cast<unsigned char>(head[i])))
            return std::nullopt;
    const std::string rest = url.substr(head.size());
    const auto q = rest.find("?payload=");
    if (q == std::string::npos) return std::nullopt;
    auto bytes = Base64::decodeURLSafe(rest.substr(q + 9));
    if (!bytes) return std::nullopt;
    Json payload = Json::parse(std::string(bytes->begin(), bytes->end()), nullptr, false);
    if (!payload.is_object()) return std::nullopt;
    Parsed p;
    p.scheme = expectedScheme;
    p.path = rest.substr(0, q);
    p.payload = std::make_shared<const Json>(std::move(payload));
    return p;
}

bool open(const std::string& url) {
    OtherApps::installHook();
    return UIApplication::sharedApplication().openURL(url);
}

namespace {
std::size_t collect(char* ptr, std::size_t size, std::size_t n, void* user) {
    static_cast<std::string*>(user)->append(ptr, size * n);
    return size * n;
}
}  // namespace

void httpGet(const std::string& url, std::function<void(long, const std::string&)> completion) {
    CurlSupport::globalInit();
    std::thread([url, completion] {
        std::string body;
        long status = 0;
        if (CURL* curl = CurlSupport::newEasyHandle()) {
            curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
            curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
            curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &collect);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
            if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            curl_easy_cleanup(curl);
        }
        if (completion) RunLoop::main().post([completion, status, body] { completion(status, body); });
    }).detach();
}

}  // namespace VendorLink
