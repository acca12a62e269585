#pragma once
// The activities API: the activity list and joining, the pop-up activities, clock-in, contests
// and the talent certification, declared once, each with the parameters it sends. A caller that
// reads a reply otherwise than its service takes a view of the same declaration.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMActivityModel;
class QMClockInNewModel;
class QMClockInPageModel;
class QMClockInRecordModel;
class QMClockInUserListModel;
class QMDubMatchUserModel;
class QMMatchDubBModel;
class QMMatchInfoModel;
class QMMyTreasureBoxModel;
class QMOfficialDubCopetitionListModel;
class QMOriginalDubCompetitionListModel;
class QMPersonalAuthModel;
class QMTalentInfoModel;

namespace QMActivityEndpoints {

// Activities. The list's rows are mapped one by one: a row that does not read as an activity is
// passed over, the others still listed.
struct ListParams {
    std::string type;   // "1" recharge activities, "2" all
    QM_PARAMS(QMParam("type", &ListParams::type))
};
QM_ENDPOINT(activities, QMEndpoint<ListParams, QMLenientList<QMActivityModel>>{"funds_activity", QMHTTPMethod::POST});
struct JoinParams {
    std::string activityId;
    QM_PARAMS(QMParam("act_id", &JoinParams::activityId))
};
QM_ENDPOINT(joinActivity, QMEndpoint<JoinParams, QMRawData>{"funds_joinActivity", QMHTTPMethod::POST});
struct PopParams {
    std::string position;   // "home", "teacher" or "fortch"
    QM_PARAMS(QMParam("position", &PopParams::position))
};
QM_ENDPOINT(hotActivity, QMEndpoint<PopParams, QMActivityModel>{"funds_hot_activity", QMHTTPMethod::GET});
// Data unmapped: {"pic": the voice teachers' guide picture}.
QM_ENDPOINT(pointPic, QMEndpoint<QMNoParams, QMRawData>{"funds_point_pic", QMHTTPMethod::GET});
// The older activity server asks for the list by GET with the user's token alone, and joins by
// GET with what the reward's page hands over, reading the whole reply.
struct PayActivityParams {
    std::optional<std::string> authToken;   // left out for a guest
    QM_PARAMS(QMParam("auth_token", &PayActivityParams::authToken))
};
QM_ENDPOINT(activitiesByGet, activities.whole().sentBy(QMHTTPMethod::GET).sending<PayActivityParams>());
QM_ENDPOINT(joinActivityByGet, joinActivity.whole().sentBy(QMHTTPMethod::GET).sending<QMJsonParams>());

// Clock-in. The page is read for the paged map and, as another model, for the clock-in screen.
QM_ENDPOINT(signPage, QMEndpoint<QMNoParams, QMClockInPageModel>{"sign_page", QMHTTPMethod::GET});
QM_ENDPOINT(signDetail, signPage.as<QMClockInNewModel>());
QM_ENDPOINT(signDo, QMEndpoint<QMNoParams, QMRawData>{"sign_dopage", QMHTTPMethod::GET});
struct BoxParams {
    std::optional<std::string> targetId;   // left out for the user's own box
    QM_PARAMS(QMParam("touid", &BoxParams::targetId))
};
QM_ENDPOINT(myBox, QMEndpoint<BoxParams, QMMyTreasureBoxModel>{"sign_mybox", QMHTTPMethod::GET});
QM_ENDPOINT(signOpen, QMEndpoint<QMNoParams, QMRawData>{"sign_signOpen", QMHTTPMethod::POST});
struct SupplyParams {
    double time = 0;   // the day's start, as a number
    QM_PARAMS(QMParam("time", &SupplyParams::time))
};
QM_ENDPOINT(signSupply, QMEndpoint<SupplyParams, QMRawData>{"sign_supply", QMHTTPMethod::POST});
QM_ENDPOINT(dailyRecord, QMEndpoint<QMPageParams, QMClockInUserListModel>{"sign_dailyRecord", QMHTTPMethod::GET});
QM_ENDPOINT(recordList, QMEndpoint<QMNoParams, QMClockInRecordModel>{"sign_recordList", QMHTTPMethod::GET});

// Contests.
QM_ENDPOINT(officialList,
            QMEndpoint<QMPageParams, QMList<QMOfficialDubCopetitionListModel>>{"match_matchList", QMHTTPMethod::GET});
struct OriginalListParams {
    std::string memberId;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("member_id", &OriginalListParams::memberId), QMParam("start", &OriginalListParams::start),
              QMParam("rows", &OriginalListParams::rows))
};
QM_ENDPOINT(originalList, QMEndpoint<OriginalListParams, QMList<QMOriginalDubCompetitionListModel>>{
                              "match_contestList", QMHTTPMethod::GET});
struct ContestParams {
    std::string contestId;
    QM_PARAMS(QMParam("contest_id", &ContestParams::contestId))
};
QM_ENDPOINT(contestDetail, QMEndpoint<ContestParams, QMMatchInfoModel>{"match_contest_detail", QMHTTPMethod::GET});
// A page of a contest's works, ranks or entrants.
struct ContestPageParams {
    std::string contestId;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("contest_id", &ContestPageParams::contestId), QMParam("start", &ContestPageParams::start),
              QMParam("rows", &ContestPageParams::rows))
};
QM_ENDPOINT(showTop, QMEndpoint<ContestPageParams, QMList<QMMatchDubBModel>>{"match_showTop", QMHTTPMethod::GET});
QM_ENDPOINT(newShow, QMEndpoint<ContestPageParams, QMList<QMMatchDubBModel>>{"match_newShow", QMHTTPMethod::GET});
QM_ENDPOINT(joinList,
            QMEndpoint<ContestPageParams, QMList<QMDubMatchUserModel>>{"match_contest_join_list", QMHTTPMethod::GET});
struct ContestJoinParams {
    std::string contestId;
    std::string code;   // the invitation code
    QM_PARAMS(QMParam("contest_id", &ContestJoinParams::contestId), QMParam("code", &ContestJoinParams::code))
};
QM_ENDPOINT(join, QMEndpoint<ContestJoinParams, QMRawData>{"match_contest_join", QMHTTPMethod::POST});
// A contest the user creates, as the creation form gathers it: its title and cover, its days
// (seconds since 1970), the invitation code where one is set, the ranking (1-based), the texts,
// the prize where one is set, and the courses' ids, each followed by ",".
struct ContestAddParams {
    std::string title;
    std::string picture{};
    double beginTime = 0;
    double endTime = 0;
    std::optional<std::string> code{};
    long rankType = 0;
    std::string description{};
    std::string rule{};
    std::optional<std::string> prize{};
    std::string courseIds{};
    QM_PARAMS(QMParam("title", &ContestAddParams::title), QMParam("pic", &ContestAddParams::picture),
              QMParam("begin_time", &ContestAddParams::beginTime), QMParam("end_time", &ContestAddParams::endTime),
              QMParam("code", &ContestAddParams::code), QMParam("rank_type", &ContestAddParams::rankType),
              QMParam("desc", &ContestAddParams::description), QMParam("rule", &ContestAddParams::rule),
              QMParam("prize", &ContestAddParams::prize), QMParam("course_id", &ContestAddParams::courseIds))
};
QM_ENDPOINT(contestAdd, QMEndpoint<ContestAddParams, QMRawData>{"match_contestadd", QMHTTPMethod::POST});

// The talent certification. The user's own state and application.
struct TalentUserParams {
    std::string uid;
    std::string authToken;
    // The logged-in user's.
    static TalentUserParams current();
    QM_PARAMS(QMParam("uid", &TalentUserParams::uid), QMParam("auth_token", &TalentUserParams::authToken))
};
QM_ENDPOINT(talentCheck, QMEndpoint<TalentUserParams, QMPersonalAuthModel>{"talent_check", QMHTTPMethod::GET});
QM_ENDPOINT(applyReview, QMEndpoint<TalentUserParams, QMTalentInfoModel>{"talent_apply_review", QMHTTPMethod::GET});
// A first share of the talent card reports itself (whole reply, read by no one).
struct ReportShareParams {
    TalentUserParams user;
    std::string longitude;
    std::string latitude;
    QM_PARAMS(QMParamsOf(&ReportShareParams::user),
              QMParam("lon", &ReportShareParams::longitude, QMParamRule::OmitEmpty),
              QMParam("lat", &ReportShareParams::latitude, QMParamRule::OmitEmpty))
};
QM_ENDPOINT(reportShare, QMEndpoint<ReportShareParams, QMRawData>{"talent_report_share", QMHTTPMethod::POST,
                                                                  QMReplyCache::None, QMReplyForm::Whole});
struct ApplyParams {
    TalentUserParams user;
    std::string realName;
    std::string photoKey;   // the uploaded photos' keys joined by ","
    std::string mobile;
    std::string code{};
    QM_PARAMS(QMParamsOf(&ApplyParams::user), QMParam("realname", &ApplyParams::realName),
              QMParam("photo_key", &ApplyParams::photoKey), QMParam("mobile", &ApplyParams::mobile),
              QMParam("code", &ApplyParams::code))
};
QM_ENDPOINT(apply, QMEndpoint<ApplyParams, QMRawData>{"talent_apply", QMHTTPMethod::POST, QMReplyCache::None,
                                                      QMReplyForm::Whole});

}  // namespace QMActivityEndpoints
