#pragma once
// The older service of the works feeds, follows and likes. Unlike the feed service it hands
// its callers the whole reply. Its follow operation is the one the search page and the feed
// pages use.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMLatestDubbingService : public Object {
public:
    void queryLocationDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryNearByShowDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryCountryDatawithDictionary(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryTeamShowWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryLocationAddFollowDataWithData(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryLocationDeleteFollowWithData(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // Adds "devicetoken" (the vendor identifier) to the caller's dictionary, then POSTs
    // "show_support".
    void queryLocationShowWithData(Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    void queryDataWithshowDict(const Json& params, QMSuccess<QMRawData> success, QMFailure failure);
    // Follow or unfollow "fans_uid", not cached.
    void concernUserWithUserID(const std::string& userID, bool concern, QMSuccess<QMRawData> success,
                               QMFailure failure);
};
