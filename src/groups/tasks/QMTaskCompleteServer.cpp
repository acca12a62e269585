#include "src/groups/tasks/QMTaskCompleteServer.h"

#include "platform/core/Json.h"

void QMTaskCompleteServer::getTaskCompleteMember(const Json& params, QMSuccess<QMRawData> success, QMFailure fail) {
    QMRequest::send(finishTaskInfo, params, std::move(success), std::move(fail));
}
