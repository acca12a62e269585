#include "src/net/QMBaseService.h"

#include "platform/core/Json.h"
#include "src/net/api/QMNetEndpoints.h"

void QMBaseService::updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                                    const std::optional<std::string>& showUID,
                                                    const std::optional<std::string>& deviceToken, long isSupport,
                                                    QMSuccess<QMRawData> success, QMFailure failure) {
    const QMNetEndpoints::ShowSupportParams parameters{deviceToken, showID, showUID, std::to_string(isSupport)};
    QMNetEndpoints::showSupport.whole().send(parameters, std::move(success), std::move(failure));
}
