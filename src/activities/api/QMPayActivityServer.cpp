#include "src/activities/api/QMPayActivityServer.h"

#include "platform/core/Json.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMLoginUser.h"

QM_MODEL_TABLE(QMUserPayActivityModel, QMBaseModel) {
    QM_FIELD(t, activityID, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, desc);
    QM_FIELD(t, condition);
    QM_FIELD(t, prize);
    QM_FIELD(t, pic);
    QM_FIELD(t, type);
    QM_FIELD(t, isRepeat, "is_repeat");
}

void QMPayActivityServer::getPayActivity(QMSuccess<QMRawData> success, QMFailure failBlock) {
    QMActivityEndpoints::activitiesByGet.send({QMLoginUser::authToken()}, std::move(success), std::move(failBlock));
}

void QMPayActivityServer::getRewardWithParams(const Json& params, QMSuccess<QMRawData> success, QMFailure fail) {
    QMActivityEndpoints::joinActivityByGet.send(params, std::move(success), std::move(fail));
}
