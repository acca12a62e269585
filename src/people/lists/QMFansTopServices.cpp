#include "src/people/lists/QMFansTopServices.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

namespace {
void fansTopPOST(const char* api, const std::optional<std::string>& token, long long uid, long long memberId,
                 const std::optional<std::string>& type, QMNetReplySuccess success, QMNetFailure failure) {
    Json params = Json::object();
    if (token) params["auto_token"] = *token;
    if (uid != 0) params["uid"] = uid;
    if (memberId != 0) params["member_id"] = memberId;
    if (type) params["type"] = *type;
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API(api).value_or(""), params, nullptr,
                                             std::move(success), std::move(failure));
}
}  // namespace

void QMFansSetTopService::queryFansTopWithToken(const std::optional<std::string>& token, long long uid, long long memberId,
                                                const std::optional<std::string>& type, QMNetReplySuccess successBlock,
                                                QMNetFailure failBlock) {
    fansTopPOST("fans_set_top", token, uid, memberId, type, std::move(successBlock), std::move(failBlock));
}

void QMFansCancelTopService::queryCancelFansTopWithToken(const std::optional<std::string>& token, long long uid,
                                                         long long memberId, const std::optional<std::string>& type,
                                                         QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    fansTopPOST("fans_cancel_top", token, uid, memberId, type, std::move(successBlock), std::move(failBlock));
}
