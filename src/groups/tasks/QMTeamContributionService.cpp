#include "src/groups/tasks/QMTeamContributionService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/net/QMNetWorkManager.h"

namespace {
void contributionGET(const char* api, const Json& params, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API(api).value_or(""), params, nullptr,
                                            std::move(success), std::move(failure));
}
}  // namespace

void QMTeamContributionService::queryTeamContributionWithParams(const Json& params, QMNetReplySuccess success,
                                                                QMNetFailure failure) {
    contributionGET("group_groupDayTopInfo", params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryTeamWeekContributionWithParams(const Json& params, QMNetReplySuccess success,
                                                                    QMNetFailure failure) {
    contributionGET("group_groupWeekTopInfo", params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryPersonageContributionWithParams(const Json& params, QMNetReplySuccess success,
                                                                     QMNetFailure failure) {
    contributionGET("group_groupPersonTopInfo", params, std::move(success), std::move(failure));
}

void QMTeamContributionService::queryProductionWithParams(const Json& params, QMNetReplySuccess success,
                                                          QMNetFailure failure) {
    contributionGET("group_groupPersonDayShowList", params, std::move(success), std::move(failure));
}
