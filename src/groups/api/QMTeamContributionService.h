#pragma once
// The requests of a group's contribution ranks and a member's works of the day. Each is a
// GET whose whole reply ("status", "msg", "data") goes to `success`: the pages of rows mapped
// as a whole, the viewer's own standing unmapped.
#include "platform/core/JsonFwd.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

namespace QMGroupEndpoints {
struct ContributionPageParams;
struct PersonTopParams;
}  // namespace QMGroupEndpoints

class QMContributionPageModel;
class QMProductionPageModel;

class QMTeamContributionService : public QMBaseService {
public:
    // "group_groupDayTopInfo": today's ranking.
    void queryTeamContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                         QMSuccess<QMContributionPageModel> success, QMFailure failure);
    // "group_groupWeekTopInfo": this week's ranking.
    void queryTeamWeekContributionWithParams(const QMGroupEndpoints::ContributionPageParams& params,
                                             QMSuccess<QMContributionPageModel> success, QMFailure failure);
    // "group_groupPersonTopInfo": the viewer's own standing.
    void queryPersonageContributionWithParams(const QMGroupEndpoints::PersonTopParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // "group_groupPersonDayShowList": a member's works of the day.
    void queryProductionWithParams(const QMGroupEndpoints::ContributionPageParams& params, QMSuccess<QMProductionPageModel> success,
                                   QMFailure failure);
};
