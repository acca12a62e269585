#include "src/home/QMHomeSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

namespace {
std::string homeSettingPlacement(const char* group, long network) {
    auto path = NSBundle::mainBundle()->pathForResource("QMHomeSettings", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        Log::error("home settings missing or not a JSON object");
        return {};
    }
    return stringValue(jsonAt(jsonAt(*parsed, group), std::to_string(network)));
}
}  // namespace

std::string QMHomeSettings::bannerPlacementId(long network) { return homeSettingPlacement("bannerPlacementIds", network); }
std::string QMHomeSettings::hotListPlacementId(long network) { return homeSettingPlacement("hotListPlacementIds", network); }
