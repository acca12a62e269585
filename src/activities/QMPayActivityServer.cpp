#include "src/activities/QMPayActivityServer.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"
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

void QMPayActivityServer::getPayActivity(QMNetReplySuccess success, QMNetFailure failBlock) {
    Json params = Json::object();
    if (auto token = QMLoginUser::authToken()) params["auth_token"] = *token;
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("funds_activity").value_or(""), params, nullptr,
                                            std::move(success), std::move(failBlock));
}

void QMPayActivityServer::getRewardWithParams(const Json& params, QMNetReplySuccess success, QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("funds_joinActivity").value_or(""), params,
                                            nullptr, std::move(success), std::move(fail));
}
