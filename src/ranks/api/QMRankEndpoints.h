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

// The feeds (QMPageParams), and around a place:
inline constexpr QMEndpoint<QMJsonParams, QMList<QMConcernFeedModel>> followFeeds{"feeds_follow", QMHTTPMethod::GET};
struct NearFeedsParams {
    double longitude = 0;   // "lon", first
    double latitude = 0;    // "lat"
    long start = 0;         // "start"
    long rows = 0;          // "rows"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMLatestFeedModel>> nearFeeds{"feeds_near", QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMLatestFeedModel>> countryFeeds{"feeds_lists", QMHTTPMethod::GET};

// The rank lists: the clock-in rank of a place, and the works' ranks of a period and kind.
struct SignRankParams {
    long start = 0;    // "start"
    long rows = 0;     // "rows"
    long areaId = 0;   // "area_id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRankMainModel> signRank{"top_sign_top", QMHTTPMethod::GET};
struct ShowRankParams {
    SignRankParams page;
    long timeType = 0;      // "time_type"
    long rankingType = 0;   // "ranking_type"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRankMainModel> showRank{"top_shownews_top", QMHTTPMethod::GET};

// A page of the best works (QMPageParams).
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>> bestShows{"show_best_how", QMHTTPMethod::GET};

// The older works feeds, their whole replies handed to the callers, with the callers'
// parameters.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> followShows{"StudyShow_follow_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                   QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> nearShows{"StudyShow_near_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                 QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> countryShows{"StudyShow_show_list", QMHTTPMethod::GET, QMReplyCache::None,
                                                    QMReplyForm::Whole};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> groupShows{"StudyShow_group_show", QMHTTPMethod::GET, QMReplyCache::None,
                                                  QMReplyForm::Whole};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMRankEndpoints
