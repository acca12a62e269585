#include "src/net/api/QMNetEndpoints.h"

#include "platform/core/Json.h"

#include "src/net/QMBasicURLModel.h"

namespace QMNetEndpoints {

Json ShowSupportParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "devicetoken", deviceToken);
    QMPutIfGiven(parameters, "show_id", showId);
    QMPutIfGiven(parameters, "show_uid", showUid);
    parameters["type"] = type;
    return parameters;
}

Json LoginParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}};
    QMPutIfGiven(parameters, "devicetoken", deviceToken);
    return parameters;
}

Json MemberParams::json() const { return Json{{"member_id", memberId}}; }

Json ThirdLoginParams::json() const {
    Json parameters{{"token", token}, {"type", type}, {"nickname", nickname}, {"avatar", avatar}, {"sex", sex}, {"auth_url", authUrl}};
    QMPutIfGiven(parameters, "devicetoken", deviceToken);
    parameters["device_info"] = deviceInfo;
    return parameters;
}
Json MobileCodeParams::json() const { return Json{{"mobile", mobile}, {"isreset", isReset}, {"type", type}}; }

Json RegisterParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}, {"code", code}, {"device_info", deviceInfo}};
    QMPutIfGiven(parameters, "devicetoken", deviceToken);
    return parameters;
}

Json ResetPasswordParams::json() const { return Json{{"mobile", mobile}, {"newpassword", newPassword}, {"code", code}}; }
Json ChangePasswordParams::json() const {
    return Json{{"mobile", mobile}, {"password", password}, {"newpassword", newPassword}};
}
Json ChangeMobileParams::json() const { return Json{{"code", code}, {"old_mobile", oldMobile}, {"new_mobile", newMobile}}; }

Json TieupParams::json() const {
    Json parameters{{"mobile", mobile}, {"password", password}, {"code", code}};
    QMPutIfGiven(parameters, "uid", uid);
    QMPutIfGiven(parameters, "auth_token", authToken);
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
