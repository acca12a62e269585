#include "src/activities/api/QMDubCompetitionService.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/model/QMDubCompetitionListModel.h"
#include "src/activities/api/QMMatchDubBModel.h"
#include "src/activities/api/QMMatchInfoModel.h"

using namespace QMActivityEndpoints;

#include <cmath>

void QMDubCompetitionService::getOfficialCompetitionWithStart(
    long start, long rows, QMSuccess<QMList<QMOfficialDubCopetitionListModel>> success, QMFailure failure) {
    officialList.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMDubCompetitionService::getOriginalCompetitionWithMemberID(
    const std::string& memberID, long start, long rows, QMSuccess<QMList<QMOriginalDubCompetitionListModel>> success,
    QMFailure failure) {
    originalList.send(OriginalListParams{memberID, start, rows}, std::move(success),
                    std::move(failure));
}

void QMDubCompetitionService::getMatchInfo(const ContestParams& params, QMSuccess<QMMatchInfoModel> success, QMFailure failure) {
    contestDetail.send(params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::getMatchShowTop(const ContestPageParams& params, QMSuccess<QMList<QMMatchDubBModel>> success,
                                              QMFailure failure) {
    showTop.send(params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::getMatchNewShow(const ContestPageParams& params, QMSuccess<QMList<QMMatchDubBModel>> success,
                                              QMFailure failure) {
    newShow.send(params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::getJoinMatchPersonList(const ContestPageParams& params, QMSuccess<QMList<QMDubMatchUserModel>> success,
                                                     QMFailure failure) {
    joinList.send(params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::postJoinMatch(const ContestJoinParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    join.send(params, std::move(success), std::move(failure));
}

void QMDubCompetitionService::createDCWithParams(const ContestAddParams& params, QMSuccess<QMRawData> success, QMFailure failure) {
    contestAdd.send(params, std::move(success), std::move(failure));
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
