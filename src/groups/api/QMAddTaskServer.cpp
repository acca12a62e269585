#include "src/groups/api/QMAddTaskServer.h"

#include "platform/core/Json.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMAddTaskModel.h"

void QMAddTaskServer::getAddTaskInfo(const QMGroupEndpoints::TaskCategoriesParams& params, QMSuccess<QMAddTaskModel> successBlock, QMFailure failBlock) {
    QMGroupEndpoints::taskCategories.send(params, std::move(successBlock), std::move(failBlock));
}
