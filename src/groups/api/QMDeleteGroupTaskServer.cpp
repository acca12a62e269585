#include "src/groups/api/QMDeleteGroupTaskServer.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/net/QMLoginUser.h"

void QMDeleteGroupTaskServer::postDeleteTaskInfo(const QMGroupEndpoints::DeleteTaskParams& params, QMSuccess<QMRawData> successBlock,
                                                 QMFailure failBlock) {
    QMRequest::send(QMGroupEndpoints::deleteTask, params.json(), std::move(successBlock), std::move(failBlock));
}

void QMDeleteGroupTaskServer::deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task,
                                         const std::shared_ptr<QMCommonViewController>& screen, std::function<void()> deleted) {
    if (!task || !screen) return;
    std::weak_ptr<QMCommonViewController> weak = screen;
    postDeleteTaskInfo(
        {QMLoginUser::userID().value_or(""), task->groupId, task->taskId, QMLoginUser::authToken().value_or("")},
        [weak, deleted = std::move(deleted)](const QMReply<QMRawData>& answer) {
            auto s = weak.lock();
            if (!s) return;
            const Json& reply = answer.json();
            const Json& status = jsonAt(reply, "status");
            if (status.is_null()) s->showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
            else if (integerValue(status) != 1) s->showHUDErrorMessage(stringValue(jsonAt(reply, "msg")));
            else if (deleted) deleted();
        },
        [weak](const QMNetReply&) {
            if (auto s = weak.lock()) s->showHUDError();
        });
}
