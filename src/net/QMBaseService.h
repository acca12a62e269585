#pragma once
// Common base of the feature services (one operation per API). It holds no state and offers
// the like and unlike of a work, which the rank lists call through any service they hold.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMBaseService : public Object {
public:
    // POST "show_support" with "devicetoken", "show_id", "show_uid" and "type" (the like state);
    // a missing text leaves its key out. The whole reply: its status and message, and on a
    // failed request the failed reply's body (or nothing) and the error.
    static constexpr QMEndpoint<QMRawData> support{"show_support", QMHTTPMethod::POST, QMReplyCache::None,
                                                   QMReplyForm::Whole};
    void updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                         const std::optional<std::string>& showUID,
                                         const std::optional<std::string>& deviceToken, long isSupport,
                                         QMSuccess<QMRawData> success, QMFailure failure);
};
