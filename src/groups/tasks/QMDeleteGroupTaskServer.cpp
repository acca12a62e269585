#include "src/groups/tasks/QMDeleteGroupTaskServer.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMDeleteGroupTaskServer::postDeleteTaskInfo(const Json& params, QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("groupStudy_del_task").value_or(""), params,
                                             nullptr, std::move(successBlock), std::move(failBlock));
}
