#include "src/people/api/QMFansTopServices.h"

#include "platform/core/Json.h"
#include "src/people/api/QMPeopleEndpoints.h"

namespace {
void fansTopPOST(const QMEndpoint<QMPeopleEndpoints::FansTopParams, QMRawData>& endpoint, const std::optional<std::string>& token, long long uid,
                 long long memberId, const std::optional<std::string>& type, QMSuccess<QMRawData> success,
                 QMFailure failure) {
    QMPeopleEndpoints::FansTopParams params{.autoToken = token, .type = type};
    if (uid != 0) params.uid = std::to_string(uid);
    if (memberId != 0) params.memberId = std::to_string(memberId);
    endpoint.send(params, std::move(success), std::move(failure));
}
}  // namespace

void QMFansSetTopService::queryFansTopWithToken(const std::optional<std::string>& token, long long uid, long long memberId,
                                                const std::optional<std::string>& type, QMSuccess<QMRawData> successBlock,
                                                QMFailure failBlock) {
    fansTopPOST(QMPeopleEndpoints::fansSetTop.whole(), token, uid, memberId, type, std::move(successBlock), std::move(failBlock));
}

void QMFansCancelTopService::queryCancelFansTopWithToken(const std::optional<std::string>& token, long long uid,
                                                         long long memberId, const std::optional<std::string>& type,
                                                         QMSuccess<QMRawData> successBlock, QMFailure failBlock) {
    fansTopPOST(QMPeopleEndpoints::fansCancelTop.whole(), token, uid, memberId, type, std::move(successBlock), std::move(failBlock));
}
