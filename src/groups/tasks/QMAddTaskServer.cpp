#include "src/groups/tasks/QMAddTaskServer.h"

#include "platform/core/Json.h"
#include "src/groups/tasks/QMAddTaskModel.h"
#include "src/net/QMAPIGenerate.h"

void QMAddTaskServer::getAddTaskInfo(const Json& params, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("search_category_list").value_or(""), params,
                                            &QMAddTaskModel::table(), std::move(successBlock), std::move(failBlock));
}
