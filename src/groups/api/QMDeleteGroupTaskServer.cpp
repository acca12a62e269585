#include "src/groups/api/QMDeleteGroupTaskServer.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/net/QMLoginUser.h"

void QMDeleteGroupTaskServer::postDeleteTaskInfo(const QMGroupEndpoints::DeleteTaskParams& params, QMSuccess<QMRawData> successBlock,
                                                 QMFailure failBlock) {
    QMGroupEndpoints::deleteTask.send(params, std::move(successBlock), std::move(failBlock));
}

void QMDeleteGroupTaskServer::deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task,
                                         std::function<void(const QMDeleteTaskOutcome&)> done) {
    if (!task) return;
    auto tell = std::make_shared<std::function<void(const QMDeleteTaskOutcome&)>>(std::move(done));
    postDeleteTaskInfo(
        {QMLoginUser::userID().value_or(""), task->groupId, task->taskId, QMLoginUser::authToken().value_or("")},
        [tell](const QMReply<QMRawData>& answer) {
            const Json& reply = answer.json();
            const Json& status = jsonAt(reply, "status");
            QMDeleteTaskOutcome outcome;
            if (status.is_null()) outcome = {QMDeleteTaskOutcome::Kind::Refused, QMLocalization::stringForKey("no_status_code_error")};
            else if (integerValue(status) != 1) outcome = {QMDeleteTaskOutcome::Kind::Refused, stringValue(jsonAt(reply, "msg"))};
            else outcome.kind = QMDeleteTaskOutcome::Kind::Deleted;
            if (*tell) (*tell)(outcome);
        },
        [tell](const QMNetReply&) {
            if (*tell) (*tell)(QMDeleteTaskOutcome{});
        });
}
