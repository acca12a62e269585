#include "src/people/api/QMPeopleSettings.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/store/FileIO.h"
#include "platform/store/NSBundle.h"

namespace {
std::string peopleSetting(const char* key, const char* fallback) {
    auto path = NSBundle::mainBundle()->pathForResource("QMPeopleSettings", "json");
    auto text = path ? FileIO::readText(*path) : std::nullopt;
    auto parsed = text ? parseJSON(*text) : std::nullopt;
    if (!parsed || !parsed->is_object()) {
        Log::error("people settings missing or not a JSON object");
        return fallback;
    }
    const Json& value = jsonAt(*parsed, key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}
}  // namespace

std::string QMPeopleSettings::addressBookCertificate() { return peopleSetting("addressBookCertificate", "rsapublic_key.der"); }
std::string QMPeopleSettings::addressBookDESIV() { return peopleSetting("addressBookDESIV", "57340619"); }
std::string QMPeopleSettings::inviteDownloadLink() { return peopleSetting("inviteDownloadLink", ""); }
