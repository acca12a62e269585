#pragma once
// The older service of the works feeds, follows and likes. Unlike the feed service it hands
// its callers the whole reply. Its follow operation is the one the search page and the feed
// pages use.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMLatestDubbingService : public Object {
public:
    // Follow or unfollow "fans_uid", not cached.
    void concernUserWithUserID(const std::string& userID, bool concern, QMSuccess<QMRawData> success,
                               QMFailure failure);
};
