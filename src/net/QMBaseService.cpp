#include "src/net/QMBaseService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMBaseService::updateCourseSupportStatusShowID(const std::optional<std::string>& showID,
                                                    const std::optional<std::string>& showUID,
                                                    const std::optional<std::string>& deviceToken, long isSupport,
                                                    QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    std::string url = QMAPIGenerate::sharedInstance()->API("show_support").value_or("");
    Json parameters = Json::object();
    if (deviceToken) parameters["devicetoken"] = *deviceToken;
    if (showID) parameters["show_id"] = *showID;
    if (showUID) parameters["show_uid"] = *showUID;
    parameters["type"] = isSupport;
    QMNetWorkManager::sharedInstance()->POST(url, parameters, nullptr, std::move(successBlock), std::move(failBlock));
}
