#pragma once
// Common base of the feature services (one operation per API). It holds no state and offers
// the like and unlike of a work, which the rank lists call through any service they hold.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMBaseService : public Object {
public:
    void updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                         const std::optional<std::string>& showUID,
                                         const std::optional<std::string>& deviceToken, long isSupport,
                                         QMSuccess<QMRawData> success, QMFailure failure);
};
