#include "src/CommonLib/api/BVUserTextExtraModel.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/CommonLib/api/BVJusTalkConfigHandler.h"

#include <utility>

namespace {
using Field = std::pair<const char*, std::optional<std::string> BVUserTextExtraModel::*>;
constexpr Field kFields[] = {{"uid", &BVUserTextExtraModel::uid},
                             {"ucid", &BVUserTextExtraModel::ucid},
                             {"userName", &BVUserTextExtraModel::userName},
                             {"avatarName", &BVUserTextExtraModel::avatarName},
                             {"picMessageName", &BVUserTextExtraModel::picMessageName},
                             {"targetUid", &BVUserTextExtraModel::targetUid},
                             {"targetUcid", &BVUserTextExtraModel::targetUcid},
                             {"targetIDPrefix", &BVUserTextExtraModel::targetIDPrefix},
                             {"targetUserName", &BVUserTextExtraModel::targetUserName},
                             {"targetAvatarName", &BVUserTextExtraModel::targetAvatarName}};
}  // namespace

void BVUserTextExtraModel::judgeNull() {
    for (auto* f : {&uid, &ucid, &userName, &avatarName, &picMessageName, &targetUid, &targetUserName, &targetAvatarName})
        if (!*f) *f = "";
}

std::optional<std::string> BVUserTextExtraModel::identify() const {
    return BVJusTalkConfigHandler::GetJustalkIDWithUid(uid, ucid, 0);
}

std::optional<std::string> BVUserTextExtraModel::targetIdentify() const {
    return BVJusTalkConfigHandler::GetJustalkIDWithUid(targetUid, targetUcid, targetIDPrefix.value_or(""), 1);
}

Json BVUserTextExtraModel::toJson() const {
    Json j = Json::object();
    for (const auto& [key, member] : kFields)
        if (this->*member) j[key] = *(this->*member);
    j["isBlocked"] = isBlocked;
    return j;
}

std::shared_ptr<BVUserTextExtraModel> BVUserTextExtraModel::fromJson(const Json& json) {
    if (!json.is_object()) return nullptr;
    auto m = std::make_shared<BVUserTextExtraModel>();
    for (const auto& [key, member] : kFields) {
        const Json& v = jsonAt(json, key);
        if (!v.is_null()) (*m).*member = stringValue(v);
    }
    m->isBlocked = boolValue(jsonAt(json, "isBlocked"));
    return m;
}
