#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/sdk/callkit/Mtc.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIWindow.h"

#include <cstdio>
#include <mutex>

namespace {
std::mutex mutex;
Json table;   // null until loaded
bool loaded = false;
std::optional<std::string> displayName;

std::optional<std::string> tableName(unsigned projectType) {
    switch (projectType) {
    case 0:
    case 2:
    case 3: return QMVideoTalkSDKLocalization::chJsonFileName();
    case 1: return QMVideoTalkSDKLocalization::enJsonFileName();
    default: return std::nullopt;
    }
}

std::optional<Json> readTable(unsigned projectType) {
    auto name = tableName(projectType);
    if (!name) return std::nullopt;
    auto path = NSBundle::mainBundle()->pathForResource(*name + ".json", "");
    auto bytes = path ? FileIO::readFile(*path) : std::nullopt;
    if (!bytes) return std::nullopt;
    Json parsed = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}
}  // namespace

void QMVideoTalkSDKLocalization::loadWithProjectType(unsigned projectType) {
    {
        std::lock_guard lock(mutex);
        if (loaded) return;
    }
    auto parsed = readTable(projectType);
    if (!parsed) {
        auto alert = std::make_shared<UIAlertView>("", "看看videotalksdk_ch.json或videotalksdk_en.json文件，它有问题！",
                                                   nullptr, std::string("看看去"));
        alert->show();
        return;
    }
    std::lock_guard lock(mutex);
    table = std::move(*parsed);
    loaded = true;
}

std::string QMVideoTalkSDKLocalization::localizedString(const std::optional<std::string>& key) {
    std::lock_guard lock(mutex);
    if (!key || !loaded) return {};
    auto it = table.find(*key);
    if (it == table.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void QMVideoTalkSDKLocalization::resetForTests() {
    std::lock_guard lock(mutex);
    table = Json();
    loaded = false;
    displayName.reset();
}

void QMVideoTalkLog(const std::string& line) { Mtc_AnyLogInfoStr("Larkwell", line); }

std::optional<std::string> AppDisplayName() {
    std::lock_guard lock(mutex);
    if (!displayName) {
        const Json& value = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleDisplayName");
        if (value.is_string()) displayName = value.get<std::string>();
    }
    return displayName;
}

int QMCompareVersions(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        long x = 0, y = 0;
        while (i < a.size() && a[i] != '.') x = x * 10 + (std::isdigit(static_cast<unsigned char>(a[i])) ? a[i] - '0' : 0), ++i;
        while (j < b.size() && b[j] != '.') y = y * 10 + (std::isdigit(static_cast<unsigned char>(b[j])) ? b[j] - '0' : 0), ++j;
        if (x != y) return x < y ? -1 : 1;
        if (i < a.size()) ++i;
        if (j < b.size()) ++j;
    }
    return 0;
}

bool SystemVersionBelow(int major) {
    // The platform keeps the answers for 6, 7 and 8 once computed; the device's version does
    // not change while the application runs, so computing them again answers the same.
    std::string against = major >= 6 && major <= 8 ? std::to_string(major) + ".0" : std::to_string(major);
    return QMCompareVersions(UIDevice::currentDevice().systemVersion, against) < 0;
}

void DialPhoneNumber(const std::string& number) {
    if (number.empty()) return;
    std::string escaped;
    for (unsigned char c : number) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '+' || c == '*' || c == '#' ||
            c == ',' || c == ';' || c == '/' || c == ':') {
            escaped += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            escaped += buf;
        }
    }
    std::string url = "tel:" + escaped;
    auto& app = UIApplication::sharedApplication();
    if (app.canOpenURL(url)) app.openURL(url);
}
