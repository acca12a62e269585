#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"

#include <algorithm>
#include <map>
#include <set>

namespace {
struct Registry {
    std::set<std::uint32_t> sessions;
    std::map<std::uint32_t, std::vector<std::string>> pages;
    std::map<std::uint32_t, std::string> timeTexts;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void MtcDoodleManager::Init(std::uint32_t sessId) { registry().sessions.insert(sessId); }
void MtcDoodleManager::StopDoodle(std::uint32_t sessId) { registry().pages.erase(sessId); }
void MtcDoodleManager::Destroy(std::uint32_t sessId) {
    registry().sessions.erase(sessId);
    registry().pages.erase(sessId);
    registry().timeTexts.erase(sessId);
}
bool MtcDoodleManager::isInitialised(std::uint32_t sessId) { return registry().sessions.count(sessId) > 0; }

void MtcDoodleManager::StartDoodle(std::uint32_t sessId, int pageCount, const std::vector<std::string>& paths, bool) {
    if (pageCount <= 0) return;
    registry().pages[sessId] = std::vector<std::string>(paths.begin(), paths.begin() + std::min<std::size_t>(paths.size(), pageCount));
}

std::optional<std::vector<std::string>> MtcDoodleManager::doodlePages(std::uint32_t sessId) {
    auto it = registry().pages.find(sessId);
    if (it == registry().pages.end()) return std::nullopt;
    return it->second;
}

void MtcDoodleManager::updateRemainingTimeString(const std::string& text, std::uint32_t callId) {
    registry().timeTexts[callId] = text;
}

std::optional<std::string> MtcDoodleManager::remainingTimeString(std::uint32_t callId) {
    auto it = registry().timeTexts.find(callId);
    if (it == registry().timeTexts.end()) return std::nullopt;
    return it->second;
}

void MtcDoodleManager::resetForTests() { registry() = Registry{}; }
