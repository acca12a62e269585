#pragma once
// The older service of the works feeds, follows and likes. Unlike the feed service it hands
// its callers the whole reply. Its follow operation is the one the search page and the feed
// pages use.
#include "src/net/QMNetWorkManager.h"

#include <string>

class QMLatestDubbingService : public Object {
public:
    void queryLocationDatawithDictionary(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryNearByShowDatawithDictionary(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryCountryDatawithDictionary(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryTeamShowWithParams(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryLocationAddFollowDataWithData(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryLocationDeleteFollowWithData(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    // Adds "devicetoken" (the vendor identifier) to the caller's dictionary, then POSTs
    // "show_support".
    void queryLocationShowWithData(Json& params, QMNetReplySuccess success, QMNetFailure failure);
    void queryDataWithshowDict(const Json& params, QMNetReplySuccess success, QMNetFailure failure);
    // POST "fans_add" (follow) or "fans_delete" with "fans_uid", not cached; success gets
    // (status, msg, data).
    void concernUserWithUserID(const std::string& userID, bool concern, QMNetSuccess success, QMNetFailure failure);
};
