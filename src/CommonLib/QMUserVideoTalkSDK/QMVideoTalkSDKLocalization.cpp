#include "src/CommonLib/QMUserVideoTalkSDK/QMVideoTalkSDKLocalization.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

#include <mutex>

namespace {
std::mutex mutex;
Json table;   // null until loaded
bool loaded = false;
}  // namespace

void QMVideoTalkSDKLocalization::loadWithProjectType(int projectType) {
    std::lock_guard lock(mutex);
    if (loaded) return;
    const char* name = projectType == 1 ? "videotalksdk_en" : "videotalksdk_ch";
    auto path = NSBundle::mainBundle()->pathForResource(name, "json");
    if (!path) return;
    auto bytes = FileIO::readFile(*path);
    if (!bytes) return;
    Json parsed = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!parsed.is_object()) {
        Log::warn("video-call text table %s is not a JSON object", name);
        return;
    }
    table = std::move(parsed);
    loaded = true;
}

std::string QMVideoTalkSDKLocalization::localizedString(const std::string& key) {
    std::lock_guard lock(mutex);
    if (key.empty() || !loaded) return {};
    auto it = table.find(key);
    if (it == table.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

void QMVideoTalkSDKLocalization::resetForTests() {
    std::lock_guard lock(mutex);
    table = Json();
    loaded = false;
}
