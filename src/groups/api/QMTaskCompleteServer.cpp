#include "src/groups/api/QMTaskCompleteServer.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMTaskCompleteModel.h"

void QMTaskCompleteServer::getTaskCompleteMember(const QMGroupEndpoints::FinishTaskParams& params,
                                                 QMSuccess<QMTaskCompletionModel> success, QMFailure fail) {
    QMGroupEndpoints::finishTaskInfo.send(params, std::move(success), std::move(fail));
}
