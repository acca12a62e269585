#include "src/activities/api/QMActivityEndpoints.h"

#include "platform/core/Json.h"
#include "src/activities/api/QMActivityModel.h"
#include "src/activities/api/QMDubCompetitionListModel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMClockInModels.h"
#include "src/activities/api/QMMatchInfoModel.h"
#include "src/activities/api/QMPersonalAuthSever.h"
#include "src/net/QMLoginUser.h"

namespace QMActivityEndpoints {

Json ListParams::json() const { return Json{{"type", type}}; }
Json ContestAddParams::json() const {
    Json parameters{{"title", title}, {"pic", picture}, {"begin_time", beginTime}, {"end_time", endTime}};
    QMPutIfGiven(parameters, "code", code);
    parameters["rank_type"] = rankType;
    parameters["desc"] = description;
    parameters["rule"] = rule;
    QMPutIfGiven(parameters, "prize", prize);
    parameters["course_id"] = courseIds;
    return parameters;
}
Json JoinParams::json() const { return Json{{"act_id", activityId}}; }
Json PopParams::json() const { return Json{{"position", position}}; }

Json BoxParams::json() const {
    Json parameters = Json::object();
    if (targetId) parameters["touid"] = *targetId;
    return parameters;
}

Json SupplyParams::json() const { return Json{{"time", time}}; }

Json OriginalListParams::json() const { return Json{{"member_id", memberId}, {"start", start}, {"rows", rows}}; }
Json ContestParams::json() const { return Json{{"contest_id", contestId}}; }
Json ContestPageParams::json() const { return Json{{"contest_id", contestId}, {"start", start}, {"rows", rows}}; }
Json ContestJoinParams::json() const { return Json{{"contest_id", contestId}, {"code", code}}; }

TalentUserParams TalentUserParams::current() {
    return {QMLoginUser::userID().value_or(""), QMLoginUser::authToken().value_or("")};
}

Json TalentUserParams::json() const { return Json{{"uid", uid}, {"auth_token", authToken}}; }

Json ReportShareParams::json() const {
    Json parameters = user.json();
    if (!longitude.empty()) parameters["lon"] = longitude;
    if (!latitude.empty()) parameters["lat"] = latitude;
    return parameters;
}

Json ApplyParams::json() const {
    Json parameters = user.json();
    parameters["realname"] = realName;
    parameters["photo_key"] = photoKey;
    parameters["mobile"] = mobile;
    parameters["code"] = code;
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(activities),   QMRequest::row(joinActivity), QMRequest::row(hotActivity),
        QMRequest::row(pointPic),     QMRequest::row(activitiesByGet), QMRequest::row(joinActivityByGet),
        QMRequest::row(signPage),     QMRequest::row(signDetail),   QMRequest::row(signDo),
        QMRequest::row(myBox),        QMRequest::row(signOpen),     QMRequest::row(signSupply),
        QMRequest::row(dailyRecord),  QMRequest::row(recordList),   QMRequest::row(officialList),
        QMRequest::row(originalList), QMRequest::row(contestDetail), QMRequest::row(showTop),
        QMRequest::row(newShow),      QMRequest::row(joinList),     QMRequest::row(join),
        QMRequest::row(contestAdd),   QMRequest::row(talentCheck),  QMRequest::row(applyReview),
        QMRequest::row(reportShare),  QMRequest::row(apply),
    };
}

}  // namespace QMActivityEndpoints
