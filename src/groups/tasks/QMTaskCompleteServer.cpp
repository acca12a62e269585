#include "src/groups/tasks/QMTaskCompleteServer.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMTaskCompleteServer::getTaskCompleteMember(const Json& params, QMNetReplySuccess success, QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("group_groupFinishTaskInfo").value_or(""),
                                            params, nullptr, std::move(success), std::move(fail));
}
