#include "src/ranks/api/QMCacelMyShowTopService.h"

#include "platform/core/Json.h"
#include "src/works/api/QMWorksEndpoints.h"

void QMCacelMyShowTopService::queryCancelMyShowTopWithToken(const std::string& token, long long uid, long long showId,
                                                            QMSuccess<QMRawData> success, QMFailure failure) {
    (void)token;
    (void)uid;
    Json params = Json::object();
    if (showId != 0) params["show_id"] = showId;
    QMRequest::send(QMWorksEndpoints::cancelTop.whole(), params, std::move(success), std::move(failure));
}
