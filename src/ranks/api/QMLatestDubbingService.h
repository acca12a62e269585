#pragma once
// The older service of the works feeds, follows and likes. Unlike the feed service it hands
// its callers the whole reply. Its follow operation is the one the search page and the feed
// pages use.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMLatestDubbingService : public Object {
public:
    // The older works feeds: of the people followed ("StudyShow_follow_show"), nearby
    // ("StudyShow_near_show"), everyone's ("StudyShow_show_list") and a group's members'
    // ("StudyShow_group_show": "start", "rows" and "group_id"), each GET with the caller's
    // dictionary; success gets the whole reply.
    void queryLocationDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryNearByShowDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryCountryDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryTeamShowWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // Follow ("fans_add") and unfollow ("fans_delete") with the caller's dictionary, the whole reply.
    void queryLocationAddFollowDataWithData(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryLocationDeleteFollowWithData(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // Adds "devicetoken" (the vendor identifier) to the caller's dictionary, then POSTs
    // "show_support" with it ("show_id", "show_uid", "type" 1 like or 0 unlike); the caller's
    // dictionary holds "devicetoken" afterwards.
    void queryLocationShowWithData(Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // A work's detail ("show_detail") with the caller's dictionary, the whole reply.
    void queryDataWithshowDict(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // Follow or unfollow "fans_uid", not cached.
    void concernUserWithUserID(const std::string& userID, bool concern, QMSuccess<QMRawData> success,
                               QMFailure failure);
};
