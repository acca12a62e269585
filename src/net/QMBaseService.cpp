#include "src/net/QMBaseService.h"

#include "platform/core/Json.h"
#include "src/net/api/QMNetEndpoints.h"

void QMBaseService::updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                                    const std::optional<std::string>& showUID,
                                                    const std::optional<std::string>& deviceToken, long isSupport,
                                                    QMSuccess<QMRawData> success, QMFailure failure) {
    Json parameters = Json::object();
    if (deviceToken) parameters["devicetoken"] = *deviceToken;
    if (showID) parameters["show_id"] = *showID;
    if (showUID) parameters["show_uid"] = *showUID;
    parameters["type"] = isSupport;
    QMRequest::send(QMNetEndpoints::showSupport.whole(), parameters, std::move(success), std::move(failure));
}
