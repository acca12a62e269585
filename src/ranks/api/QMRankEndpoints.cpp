#include "src/ranks/api/QMRankEndpoints.h"

#include "platform/core/Json.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace QMRankEndpoints {

Json NearFeedsParams::json() const {
    return Json{{"lon", longitude}, {"lat", latitude}, {"start", start}, {"rows", rows}};
}

Json SignRankParams::json() const { return Json{{"start", start}, {"rows", rows}, {"area_id", areaId}}; }

Json ShowRankParams::json() const {
    Json parameters = page.json();
    parameters["time_type"] = timeType;
    parameters["ranking_type"] = rankingType;
    return parameters;
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(followFeeds), QMRequest::row(nearFeeds),   QMRequest::row(countryFeeds),
        QMRequest::row(signRank),    QMRequest::row(showRank),    QMRequest::row(bestShows),
        QMRequest::row(followShows), QMRequest::row(nearShows),   QMRequest::row(countryShows),
        QMRequest::row(groupShows),
    };
}

}  // namespace QMRankEndpoints
