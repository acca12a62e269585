#include "src/teachers/api/QMCallingServer.h"

#include "platform/core/Json.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMCallingModels.h"

std::string QMCallingServer::commonUserIdOrZero() {
    auto ucid = QMLoginUser::commonUId();
    return ucid && !ucid->empty() ? *ucid : "0";
}

void QMCallingServer::postForeignTeachercallingCheckAll(const QMTeacherEndpoints::ForeignCheckCallParams& parameters,
                                                        QMSuccess<QMForeignTeacherCheckModel> success, QMFailure failure) {
    Json sent = parameters.json();
    sent["uc_id"] = commonUserIdOrZero();
    QMRequest::send(QMTeacherEndpoints::foreignCheckCall, sent, std::move(success), std::move(failure));
}
