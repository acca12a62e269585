#include "src/net/api/QMNetEndpoints.h"

#include "platform/core/Json.h"

#include "src/net/QMBasicURLModel.h"

namespace QMNetEndpoints {

namespace {
void putIfGiven(Json& parameters, const char* key, const std::optional<std::string>& value) {
    if (value) parameters[key] = *value;
}
}  // namespace

Json ShowSupportParams::json() const {
    Json parameters = Json::object();
    putIfGiven(parameters, "devicetoken", deviceToken);
    putIfGiven(parameters, "show_id", showId);
    putIfGiven(parameters, "show_uid", showUid);
    parameters["type"] = type;
    return parameters;
}

Json LoginParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}};
    putIfGiven(parameters, "devicetoken", deviceToken);
    return parameters;
}

Json MemberParams::json() const { return Json{{"member_id", memberId}}; }
Json MobileCodeParams::json() const { return Json{{"mobile", mobile}, {"isreset", isReset}, {"type", type}}; }

Json RegisterParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}, {"code", code}, {"device_info", deviceInfo}};
    putIfGiven(parameters, "devicetoken", deviceToken);
    return parameters;
}

Json ResetPasswordParams::json() const { return Json{{"mobile", mobile}, {"newpassword", newPassword}, {"code", code}}; }
Json ChangePasswordParams::json() const {
    return Json{{"mobile", mobile}, {"password", password}, {"newpassword", newPassword}};
}
Json ChangeMobileParams::json() const { return Json{{"code", code}, {"old_mobile", oldMobile}, {"new_mobile", newMobile}}; }

Json TieupParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}, {"code", code}};
    putIfGiven(parameters, "uid", uid);
    putIfGiven(parameters, "auth_token", authToken);
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(memberData),
        QMRequest::row(showSupport),
        QMRequest::row(userLogin),
        QMRequest::row(tokenRefresh),
        QMRequest::row(basicHtml5),
        QMRequest::row(memberIndex),
        QMRequest::row(thirdLogin),
        QMRequest::row(mobileCode),
        QMRequest::row(signUpCode),
        QMRequest::row(registerUser),
        QMRequest::row(resetPassword),
        QMRequest::row(userType),
        QMRequest::row(changePassword),
        QMRequest::row(changeMobile),
        QMRequest::row(checkTieupMobile),
        QMRequest::row(tieupMobile),
    };
}

}  // namespace QMNetEndpoints
