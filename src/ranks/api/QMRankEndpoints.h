#pragma once
// The ranks API: the feeds (following, nearby, nationwide), the rank lists, the best works and
// the older works feeds read whole, declared once, each with the parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

class QMConcernFeedModel;
class QMHomeShowRecommendModel;
class QMLatestFeedModel;
class QMRankMainModel;

namespace QMRankEndpoints {

// The feeds, a page at a time, and around a place:
QM_ENDPOINT(followFeeds, QMEndpoint<QMPageParams, QMList<QMConcernFeedModel>>{"feeds_follow", QMHTTPMethod::GET});
struct NearFeedsParams {
    double longitude = 0;   // first
    double latitude = 0;
    long start = 0;
    long rows = 0;
    QM_PARAMS(QMParam("lon", &NearFeedsParams::longitude), QMParam("lat", &NearFeedsParams::latitude),
              QMParam("start", &NearFeedsParams::start), QMParam("rows", &NearFeedsParams::rows))
};
QM_ENDPOINT(nearFeeds, QMEndpoint<NearFeedsParams, QMList<QMLatestFeedModel>>{"feeds_near", QMHTTPMethod::GET});
QM_ENDPOINT(countryFeeds, QMEndpoint<QMPageParams, QMList<QMLatestFeedModel>>{"feeds_lists", QMHTTPMethod::GET});

// The rank lists: the clock-in rank of a place, and the works' ranks of a period and kind.
struct SignRankParams {
    long start = 0;
    long rows = 0;
    long areaId = 0;
    QM_PARAMS(QMParam("start", &SignRankParams::start), QMParam("rows", &SignRankParams::rows),
              QMParam("area_id", &SignRankParams::areaId))
};
QM_ENDPOINT(signRank, QMEndpoint<SignRankParams, QMRankMainModel>{"top_sign_top", QMHTTPMethod::GET});
struct ShowRankParams {
    SignRankParams page;
    long timeType = 0;
    long rankingType = 0;
    QM_PARAMS(QMParamsOf(&ShowRankParams::page), QMParam("time_type", &ShowRankParams::timeType),
              QMParam("ranking_type", &ShowRankParams::rankingType))
};
QM_ENDPOINT(showRank, QMEndpoint<ShowRankParams, QMRankMainModel>{"top_shownews_top", QMHTTPMethod::GET});

// A page of the best works.
QM_ENDPOINT(bestShows, QMEndpoint<QMPageParams, QMList<QMHomeShowRecommendModel>>{"show_best_how", QMHTTPMethod::GET});

// The older works feeds, their whole replies handed to the callers, with the callers'
// parameters.
QM_ENDPOINT(followShows, QMEndpoint<QMJsonParams, QMRawData>{"StudyShow_follow_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                                QMReplyForm::Whole});
QM_ENDPOINT(nearShows, QMEndpoint<QMJsonParams, QMRawData>{"StudyShow_near_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                              QMReplyForm::Whole});
QM_ENDPOINT(countryShows, QMEndpoint<QMJsonParams, QMRawData>{"StudyShow_show_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                                 QMReplyForm::Whole});
QM_ENDPOINT(groupShows, QMEndpoint<QMJsonParams, QMRawData>{"StudyShow_group_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                               QMReplyForm::Whole});

}  // namespace QMRankEndpoints
