#include "src/groups/api/QMAddTaskServer.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMAddTaskModel.h"

void QMAddTaskServer::getAddTaskInfo(const QMGroupEndpoints::TaskCategoriesParams& params, QMSuccess<QMAddTaskModel> successBlock, QMFailure failBlock) {
    QMRequest::send(QMGroupEndpoints::taskCategories, params.json(), std::move(successBlock), std::move(failBlock));
}
