#include "src/ranks/QMCacelMyShowTopService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMCacelMyShowTopService::queryCancelMyShowTopWithToken(const std::string& token, long long uid, long long showId,
                                                            QMNetReplySuccess success, QMNetFailure failure) {
    (void)token;
    (void)uid;
    Json params = Json::object();
    if (showId != 0) params["show_id"] = showId;
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("show_cancel_top").value_or(""), params,
                                             nullptr, std::move(success), std::move(failure));
}
