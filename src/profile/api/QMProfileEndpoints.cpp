#include "src/profile/api/QMProfileEndpoints.h"

#include "platform/core/Json.h"
#include "src/profile/api/QMMessageCenterSystemModel.h"
#include "src/profile/api/QMChooseSchoolListService.h"
#include "src/profile/api/QMSwitchLocationService.h"

namespace QMProfileEndpoints {

Json DeleteCollectParams::json() const { return Json{{"collect_id", collectIds}, {"album_id", albumId}}; }

Json CollectParams::json() const {
    Json parameters = Json::object();
    if (courseId) parameters["course_id"] = *courseId;
    if (albumId) parameters["album_id"] = *albumId;
    return parameters;
}

Json ChangePushParams::json() const { return Json{{"type", type}, {"status", open ? 1 : 0}}; }
Json FeedbackParams::json() const { return Json{{"content", content}}; }

Json EditMemberParams::json() const {
    Json parameters = Json::object();
    QMPutIfGiven(parameters, "nickname", nickname);
    QMPutIfGiven(parameters, "birthday", birthday);
    QMPutIfGiven(parameters, "sex", sex);
    QMPutIfGiven(parameters, "signature", signature);
    if (station) parameters["station"] = *station;
    if (stage) parameters["typeid"] = *stage;
    QMPutIfGiven(parameters, "school", school);
    QMPutIfGiven(parameters, "area", area);
    return parameters;
}

Json SchoolListParams::json() const {
    Json parameters{{"area_id", areaId}, {"typeid", stage}, {"rows", rows}, {"start", start}};
    QMPutIfGiven(parameters, "keyword", keyword);
    return parameters;
}
Json InviteParams::json() const { return Json{{"code", code}}; }

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(myCourses),  QMRequest::row(deleteCollect), QMRequest::row(collect),
        QMRequest::row(cancelCollect), QMRequest::row(checkCollect), QMRequest::row(areaList),
        QMRequest::row(schoolList), QMRequest::row(pushInfo),      QMRequest::row(changePush),
        QMRequest::row(feedback),   QMRequest::row(invitation),    QMRequest::row(messageCenter),
        QMRequest::row(ugcInfo),    QMRequest::row(editMember),    QMRequest::row(inviteInfo),
        QMRequest::row(invite),
    };
}

}  // namespace QMProfileEndpoints
