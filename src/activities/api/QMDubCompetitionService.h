#pragma once
// The contest APIs, one class operation each, never cached. The callbacks get the request
// manager's answer unchanged: status 1 with the mapped reply (a list of models for a list, one
// model for an object), any other status with the server's message and the raw data; failure
// when no reply came. Also the two rules every contest screen applies to a contest's times.
#include "platform/core/JsonFwd.h"
#include "src/activities/api/QMActivityEndpoints.h"

#include <string>

class QMDubMatchUserModel;
class QMMatchDubBModel;
class QMMatchInfoModel;
class QMOfficialDubCopetitionListModel;
class QMOriginalDubCompetitionListModel;

class QMDubCompetitionService {
public:
    QMDubCompetitionService() = delete;

    // "match_matchList" GET {"start", "rows"}: QMOfficialDubCopetitionListModel rows.
    static void getOfficialCompetitionWithStart(long start, long rows,
                                                QMSuccess<QMList<QMOfficialDubCopetitionListModel>> success,
                                                QMFailure failure);
    // "match_contestList" GET {"member_id", "start", "rows"}: QMOriginalDubCompetitionListModel rows.
    static void getOriginalCompetitionWithMemberID(const std::string& memberID, long start, long rows,
                                                   QMSuccess<QMList<QMOriginalDubCompetitionListModel>> success,
                                                   QMFailure failure);
    // "match_contest_detail" GET {"contest_id"}: one QMMatchInfoModel.
    static void getMatchInfo(const QMActivityEndpoints::ContestParams& params, QMSuccess<QMMatchInfoModel> success, QMFailure failure);
    // "match_showTop" GET {"contest_id", "start", "rows"}: the rank list, QMMatchDubBModel rows.
    static void getMatchShowTop(const QMActivityEndpoints::ContestPageParams& params, QMSuccess<QMList<QMMatchDubBModel>> success, QMFailure failure);
    // "match_newShow" GET {"contest_id", "start", "rows"}: the newest works, QMMatchDubBModel rows.
    static void getMatchNewShow(const QMActivityEndpoints::ContestPageParams& params, QMSuccess<QMList<QMMatchDubBModel>> success, QMFailure failure);
    // "match_contest_join_list" GET {"contest_id", "start", "rows"}: QMDubMatchUserModel rows.
    static void getJoinMatchPersonList(const QMActivityEndpoints::ContestPageParams& params, QMSuccess<QMList<QMDubMatchUserModel>> success,
                                       QMFailure failure);
    // "match_contest_join" POST {"contest_id", "code"}.
    static void postJoinMatch(const QMActivityEndpoints::ContestJoinParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "match_contestadd" POST.
    static void createDCWithParams(const QMActivityEndpoints::ContestAddParams& params, QMSuccess<QMRawData> success, QMFailure failure);

    // Where a contest stands at `now` (seconds since 1970, a fraction allowed): not started up to
    // and at its begin, running up to and at its end, ended after. `seconds` is what the
    // countdown counts (to the start, or to the end), truncated; 0 once ended.
    enum class MatchState { NotStarted, Running, Ended };
    struct MatchTime {
        MatchState state = MatchState::NotStarted;
        long seconds = 0;
    };
    static MatchTime matchTimeAt(long long begin, long long end, double now);
    // "%ld天%@小时%@分" with two-digit hours and minutes: 90061 gives "1天01小时01分".
    static std::string countdownText(long seconds);
    // The value column's title of a rank type: "1" 热度, "2" 点赞, "3" 打赏, "4" 评分; none else.
    static std::string rankTitle(const std::string& rankType);
};
