#pragma once
// Common base of the feature services (one operation per API). It holds no state and offers
// the like and unlike of a work, which the rank lists call through any service they hold.
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

#include <optional>
#include <string>

class QMBaseService : public Object {
public:
    // POST "show_support" with "devicetoken", "show_id", "show_uid" and "type" (the like state);
    // a missing text leaves its key out. The whole reply goes to successBlock; failBlock gets
    // the failed reply's body (or nothing) and the error.
    void updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                         const std::optional<std::string>& showUID,
                                         const std::optional<std::string>& deviceToken, long isSupport,
                                         QMNetReplySuccess successBlock, QMNetFailure failBlock);
};
