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
    std::string type;   // "type": "1" recharge activities, "2" all
    Json json() const;
};
inline constexpr QMEndpoint<QMLenientList<QMActivityModel>> activities{"funds_activity", QMHTTPMethod::POST};
struct JoinParams {
    std::string activityId;   // "act_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> joinActivity{"funds_joinActivity", QMHTTPMethod::POST};
struct PopParams {
    std::string position;   // "position": "home", "teacher" or "fortch"
    Json json() const;
};
inline constexpr QMEndpoint<QMActivityModel> hotActivity{"funds_hot_activity", QMHTTPMethod::GET};
// Data unmapped: {"pic": the voice teachers' guide picture}.
inline constexpr QMEndpoint<QMRawData> pointPic{"funds_point_pic", QMHTTPMethod::GET};
// The older activity server asks for the list and joins by GET, reading the whole reply.
inline constexpr QMEndpoint<QMRawData> activitiesByGet = activities.whole().sentBy(QMHTTPMethod::GET);
inline constexpr QMEndpoint<QMRawData> joinActivityByGet = joinActivity.whole().sentBy(QMHTTPMethod::GET);

// Clock-in. The page is read for the paged map and, as another model, for the clock-in screen.
inline constexpr QMEndpoint<QMClockInPageModel> signPage{"sign_page", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMClockInNewModel> signDetail = signPage.as<QMClockInNewModel>();
inline constexpr QMEndpoint<QMRawData> signDo{"sign_dopage", QMHTTPMethod::GET};
struct BoxParams {
    std::optional<std::string> targetId;   // "touid", left out for the user's own box
    Json json() const;
};
inline constexpr QMEndpoint<QMMyTreasureBoxModel> myBox{"sign_mybox", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMRawData> signOpen{"sign_signOpen", QMHTTPMethod::POST};
struct SupplyParams {
    double time = 0;   // "time": the day's start, as a number
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> signSupply{"sign_supply", QMHTTPMethod::POST};
// QMPageParams.
inline constexpr QMEndpoint<QMClockInUserListModel> dailyRecord{"sign_dailyRecord", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMClockInRecordModel> recordList{"sign_recordList", QMHTTPMethod::GET};

// Contests.
// QMPageParams.
inline constexpr QMEndpoint<QMList<QMOfficialDubCopetitionListModel>> officialList{"match_matchList",
                                                                                   QMHTTPMethod::GET};
struct OriginalListParams {
    std::string memberId;   // "member_id"
    long start = 0;         // "start"
    long rows = 0;          // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMList<QMOriginalDubCompetitionListModel>> originalList{"match_contestList",
                                                                                    QMHTTPMethod::GET};
struct ContestParams {
    std::string contestId;   // "contest_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMMatchInfoModel> contestDetail{"match_contest_detail", QMHTTPMethod::GET};
// A page of a contest's works, ranks or entrants.
struct ContestPageParams {
    std::string contestId;   // "contest_id"
    long start = 0;          // "start"
    long rows = 0;           // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMList<QMMatchDubBModel>> showTop{"match_showTop", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMMatchDubBModel>> newShow{"match_newShow", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMList<QMDubMatchUserModel>> joinList{"match_contest_join_list", QMHTTPMethod::GET};
struct ContestJoinParams {
    std::string contestId;   // "contest_id"
    std::string code;        // "code": the invitation code
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> join{"match_contest_join", QMHTTPMethod::POST};
// A contest the user creates, as the creation form gathers it: its title and cover, its days
// (seconds since 1970), the invitation code where one is set, the ranking (1-based), the texts,
// the prize where one is set, and the courses' ids, each followed by ",".
struct ContestAddParams {
    std::string title;                   // "title"
    std::string picture{};                 // "pic"
    double beginTime = 0;                // "begin_time"
    double endTime = 0;                  // "end_time"
    std::optional<std::string> code{};     // "code"
    long rankType = 0;                   // "rank_type"
    std::string description{};             // "desc"
    std::string rule{};                    // "rule"
    std::optional<std::string> prize{};    // "prize"
    std::string courseIds{};               // "course_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> contestAdd{"match_contestadd", QMHTTPMethod::POST};

// The talent certification. The user's own state and application: "uid", "auth_token".
struct TalentUserParams {
    std::string uid;         // "uid"
    std::string authToken;   // "auth_token"
    // The logged-in user's.
    static TalentUserParams current();
    Json json() const;
};
inline constexpr QMEndpoint<QMPersonalAuthModel> talentCheck{"talent_check", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMTalentInfoModel> applyReview{"talent_apply_review", QMHTTPMethod::GET};
// A first share of the talent card reports itself (whole reply, read by no one).
struct ReportShareParams {
    TalentUserParams user;
    std::string longitude;   // "lon", left out when empty
    std::string latitude;    // "lat", left out when empty
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> reportShare{"talent_report_share", QMHTTPMethod::POST, QMReplyCache::None,
                                                   QMReplyForm::Whole};
struct ApplyParams {
    TalentUserParams user;
    std::string realName;   // "realname"
    std::string photoKey;   // "photo_key": the uploaded photos' keys joined by ","
    std::string mobile;     // "mobile"
    std::string code{};       // "code"
    Json json() const;
};
inline constexpr QMEndpoint<QMRawData> apply{"talent_apply", QMHTTPMethod::POST, QMReplyCache::None,
                                             QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMActivityEndpoints
