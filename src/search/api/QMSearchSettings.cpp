#include "src/search/api/QMSearchSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

namespace {
std::string searchSetting(const char* key) {
    auto path = NSBundle::mainBundle()->pathForResource("QMSearchSettings", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        Log::error("search settings missing or not a JSON object");
        return {};
    }
    return stringValue(jsonAt(*parsed, key));
}
}  // namespace

std::string QMSearchSettings::translationBaseURL() { return searchSetting("translationBaseURL"); }
std::string QMSearchSettings::dictionaryVoiceBaseURL() { return searchSetting("dictionaryVoiceBaseURL"); }
std::string QMSearchSettings::outsideTranslationBaseURL() { return searchSetting("outsideTranslationBaseURL"); }
std::string QMSearchSettings::outsideTranslationKey() { return searchSetting("outsideTranslationKey"); }
