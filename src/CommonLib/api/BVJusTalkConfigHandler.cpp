#include "src/CommonLib/api/BVJusTalkConfigHandler.h"

#include "src/foundation/categories/UIColor+Hex.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "src/CommonLib/api/QMCommonLibEndpoints.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<unsigned> storedType{0};
std::atomic<bool> checkOnline{true};

// The deployment settings of the current main bundle, read again when the bundle changes.
Json settings() {
    static std::mutex mutex;
    static std::weak_ptr<NSBundle> loadedFor;
    static Json cached = Json::object();
    auto bundle = NSBundle::mainBundle();
    std::lock_guard lock(mutex);
    if (loadedFor.lock() == bundle) return cached;
    loadedFor = bundle;
    cached = Json::object();
    auto path = bundle->pathForResource("QMVideoTalkSettings", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        Log::error("call kit settings missing or broken in the bundle at %@", bundle->bundlePath());
        return cached;
    }
    cached = *parsed;
    return cached;
}

bool infoFlag(const char* key) { return boolValue(NSBundle::mainBundle()->objectForInfoDictionaryKey(key)); }

std::string fill(const std::string& format, const std::string& uid, const std::string& ucid) {
    std::string out;
    int n = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '@') {
            out += n++ == 0 ? uid : ucid;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// Per-type answers: types 0..3, then the answer for any other type.
template <class T> T byType(T t0, T t1, T t2, T t3, T other) {
    switch (storedType.load()) {
    case 0: return t0;
    case 1: return t1;
    case 2: return t2;
    case 3: return t3;
    default: return other;
    }
}

using Name = std::optional<std::string>;

// The name the stored host type gives an API of the call library.
template <class P, class M> Name hostName(const QMHostEndpoint<P, M>& endpoint) {
    const char* name = endpoint.nameForHost(storedType.load());
    return name ? Name(name) : std::nullopt;
}

}  // namespace

std::string BVJusTalkConfigHandler::GetJustalkAppKeyWithProjectType(unsigned type) {
    storedType = type;
    const Json keys = jsonAt(settings(), "appKeys");
    auto keyOf = [&](unsigned t) -> std::string {
        const Json& entry = jsonAt(keys, std::to_string(t));
        if (entry.is_object()) return stringValue(jsonAt(entry, infoFlag("APIDevelopeModeSwitch") ? "development" : "production"));
        return stringValue(entry);
    };
    return type <= 3 ? keyOf(type) : keyOf(2);
}

unsigned BVJusTalkConfigHandler::projectType() { return storedType; }

std::optional<std::string> BVJusTalkConfigHandler::GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                                      const std::optional<std::string>& ucid,
                                                                      unsigned idType) {
    if (!uid || uid->empty() || !ucid) return std::nullopt;
    Name format = idType == 0 ? byType<Name>("bv_%@_%@", "bv_%@_%@", "tm_%@_%@", "se_%@_0", std::nullopt)
                              : byType<Name>("bv_%@_%@", "bv_%@_%@", "bv_%@_%@", "tse_%@_0", std::nullopt);
    if (!format) return std::nullopt;
    return fill(*format, *uid, *ucid);
}

std::optional<std::string> BVJusTalkConfigHandler::GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                                      const std::optional<std::string>& ucid,
                                                                      const std::string& idPrefix, unsigned idType) {
    if (!uid || uid->empty() || !ucid) return std::nullopt;
    if (!idPrefix.empty()) return idPrefix + "_" + *uid + "_" + *ucid;
    return GetJustalkIDWithUid(uid, ucid, idType);
}

std::optional<std::string> BVJusTalkConfigHandler::GetJustalkIDWithUid(const std::optional<std::string>& uid,
                                                                      const std::optional<std::string>& ucid) {
    if (!uid || uid->empty() || !ucid) return std::nullopt;
    Name format = byType<Name>("bv_%@_%@", "bv_%@_%@", "tm_%@_%@", "tse_%@_0", std::nullopt);
    if (!format) return std::nullopt;
    return fill(*format, *uid, *ucid);
}

std::optional<std::string> BVJusTalkConfigHandler::GetJustalkIDWithUidPrefix(const std::optional<std::string>& uid,
                                                                            const std::optional<std::string>& ucid,
                                                                            const std::string& idPrefix) {
    if (!uid || uid->empty() || !ucid) return std::nullopt;
    if (!idPrefix.empty()) return idPrefix + "_" + *uid + "_" + *ucid;
    return GetJustalkIDWithUid(uid, ucid);
}

std::optional<std::string> BVJusTalkConfigHandler::GetUidWithJustalkID(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    auto first = id->find('_');
    auto last = id->rfind('_');
    if (first == std::string::npos || first == last) return std::nullopt;
    return id->substr(first + 1, last - first - 1);
}

std::optional<std::string> BVJusTalkConfigHandler::GetUCIDWithJustalkID(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    auto last = id->rfind('_');
    if (last == std::string::npos || last + 1 >= id->size()) return std::nullopt;
    return id->substr(last + 1);
}

std::optional<std::string> BVJusTalkConfigHandler::GetIDPrefixWithJustalkID(const std::optional<std::string>& id) {
    if (!id) return std::nullopt;
    auto first = id->find('_');
    if (first == std::string::npos || first + 1 >= id->size()) return std::nullopt;
    return id->substr(0, first);
}

std::optional<std::string> BVJusTalkConfigHandler::GetUidWithJustalkUri(const std::optional<std::string>& uri) {
    if (!uri) return std::nullopt;
    auto colon = uri->find(':');
    auto at = uri->rfind('@');
    if (colon == std::string::npos || at == std::string::npos || colon >= at) return std::nullopt;
    return GetUidWithJustalkID(uri->substr(colon + 1, at - colon - 1));
}

bool BVJusTalkConfigHandler::IsValidJustalkID(const std::optional<std::string>& id) {
    auto uid = GetUidWithJustalkID(id);
    auto ucid = GetUCIDWithJustalkID(id);
    return uid && !uid->empty() && ucid && !ucid->empty() && *ucid != "0";
}

std::optional<std::string> BVJusTalkConfigHandler::SignCheckApi() { return hostName(QMCommonLibEndpoints::signCheck); }
std::optional<std::string> BVJusTalkConfigHandler::RequestUCallID() { return hostName(QMCommonLibEndpoints::myCallId); }
std::optional<std::string> BVJusTalkConfigHandler::RequestCallInfo() { return hostName(QMCommonLibEndpoints::callInfo); }
std::optional<std::string> BVJusTalkConfigHandler::NoticeReceiveCall() {
    return hostName(QMCommonLibEndpoints::connectCall);
}
std::optional<std::string> BVJusTalkConfigHandler::RecordInfo() { return hostName(QMCommonLibEndpoints::recordInfo); }
std::optional<std::string> BVJusTalkConfigHandler::TeacherOffline() {
    return hostName(QMCommonLibEndpoints::teacherOffline);
}
bool BVJusTalkConfigHandler::isRequestSuccessWithStatus(long status) {
    // Types above 3 have no success status; no host uses one, so nothing counts as success.
    return byType<bool>(status == 0, status == 0, status == 1, status == 1, false);
}
bool BVJusTalkConfigHandler::IsTestServer() {
    switch (storedType.load()) {
    case 0: return infoFlag("IS_TEST_SERVER");
    case 1: return infoFlag("APITESTModeSwitch");
    case 2:
    case 3: return infoFlag("APITestMode");
    default: return true;
    }
}
std::optional<std::string> BVJusTalkConfigHandler::DefaultHeadFileName() {
    return byType<Name>("common_avatar_student", "common_photo", std::nullopt, std::nullopt, std::nullopt);
}
bool BVJusTalkConfigHandler::IsChineseLanguage() { return storedType != 1; }
bool BVJusTalkConfigHandler::IsOnlyCallOutType() { return byType<bool>(true, false, false, true, false); }

std::optional<UIColor> BVJusTalkConfigHandler::GetBrushColorWithCallType(unsigned callType) {
    if (callType == 2) return UIColor_Hex::colorWithHexString("eb0000");
    if (callType == 1) return UIColor_Hex::colorWithHexString("ffd800");
    return std::nullopt;
}

bool BVJusTalkConfigHandler::IsOpenCheckOnline(const std::optional<std::string>& value, bool isHaveInParam) {
    if (isHaveInParam && value) checkOnline = *value == "YES";
    return checkOnline;
}

std::string BVJusTalkConfigHandler::routerAddress() {
    return "http:" + stringValue(jsonAt(settings(), "routerHost")) + ":8080";
}

std::string BVJusTalkConfigHandler::kitPassword() { return stringValue(jsonAt(settings(), "password")); }

void BVJusTalkConfigHandler::resetForTests() {
    storedType = 0;
    checkOnline = true;
}
