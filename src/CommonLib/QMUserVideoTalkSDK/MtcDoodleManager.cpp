#include "src/CommonLib/QMUserVideoTalkSDK/MtcDoodleManager.h"

namespace {
std::set<std::uint32_t>& sessions() {
    static std::set<std::uint32_t> s;
    return s;
}
}  // namespace

void MtcDoodleManager::Init(std::uint32_t sessId) { sessions().insert(sessId); }
void MtcDoodleManager::StopDoodle(std::uint32_t) {}
void MtcDoodleManager::Destroy(std::uint32_t sessId) { sessions().erase(sessId); }
bool MtcDoodleManager::isInitialised(std::uint32_t sessId) { return sessions().count(sessId) > 0; }
void MtcDoodleManager::resetForTests() { sessions().clear(); }
