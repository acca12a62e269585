#include "src/activities/contests/QMDubCompetitionService.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/activities/QMDubCompetitionListModel.h"
#include "src/activities/QMMatchDubBModel.h"
#include "src/activities/contests/QMMatchInfoModel.h"
#include "src/net/QMAPIGenerate.h"

#include <cmath>

namespace {

std::string contestApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }

void contestGET(const char* api, const Json& parameters, const QMModelTable* responseClass, QMNetSuccess success,
                QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(contestApi(api), false, parameters, responseClass, std::move(success),
                                            std::move(failure));
}

void contestPOST(const char* api, const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(contestApi(api), false, parameters, nullptr, std::move(success),
                                             std::move(failure));
}

}  // namespace

void QMDubCompetitionService::getOfficialCompetitionWithStart(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_matchList", Json{{"start", start}, {"rows", rows}}, &QMOfficialDubCopetitionListModel::table(),
               std::move(success), std::move(failure));
}

void QMDubCompetitionService::getOriginalCompetitionWithMemberID(const std::string& memberID, long start, long rows,
                                                                 QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_contestList", Json{{"member_id", memberID}, {"start", start}, {"rows", rows}},
               &QMOriginalDubCompetitionListModel::table(), std::move(success), std::move(failure));
}

void QMDubCompetitionService::getMatchInfo(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_contest_detail", params, &QMMatchInfoModel::table(), std::move(success), std::move(failure));
}

void QMDubCompetitionService::getMatchShowTop(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_showTop", params, &QMMatchDubBModel::table(), std::move(success), std::move(failure));
}

void QMDubCompetitionService::getMatchNewShow(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_newShow", params, &QMMatchDubBModel::table(), std::move(success), std::move(failure));
}

void QMDubCompetitionService::getJoinMatchPersonList(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestGET("match_contest_join_list", params, &QMDubMatchUserModel::table(), std::move(success), std::move(failure));
}

void QMDubCompetitionService::postJoinMatch(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestPOST("match_contest_join", params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::createDCWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    contestPOST("match_contestadd", params, std::move(success), std::move(failure));
}

QMDubCompetitionService::MatchTime QMDubCompetitionService::matchTimeAt(long long begin, long long end, double now) {
    if (now <= double(begin)) return {MatchState::NotStarted, long(std::trunc(double(begin) - now))};
    if (now <= double(end)) return {MatchState::Running, long(std::trunc(double(end) - now))};
    return {MatchState::Ended, 0};
}

std::string QMDubCompetitionService::countdownText(long seconds) {
    const long days = seconds / 86400;
    const long r = seconds % 86400;
    const std::string hours = format(r < 36000 ? "0%ld" : "%ld", r / 3600);
    const long m = r % 3600;
    const std::string minutes = format(m > 599 ? "%ld" : "0%ld", m / 60);
    return format("%ld天%@小时%@分", days, hours, minutes);
}

std::string QMDubCompetitionService::rankTitle(const std::string& rankType) {
    switch (integerValue(rankType)) {
        case 1: return "热度";
        case 2: return "点赞";
        case 3: return "打赏";
        case 4: return "评分";
        default: return {};
    }
}
