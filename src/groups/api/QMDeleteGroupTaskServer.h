#pragma once
// Deleting a group task ("groupStudy_del_task", POST): the whole reply goes to `successBlock`,
// a failed or refused request to `failBlock`.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

namespace QMGroupEndpoints {
struct DeleteTaskParams;
}  // namespace QMGroupEndpoints

class QMCommonViewController;
class QMTeamTaskListModel;

class QMDeleteGroupTaskServer {
public:
    static void postDeleteTaskInfo(const QMGroupEndpoints::DeleteTaskParams& params, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // Deletes a task for the logged-in user as the task lists do: a refusal shows its "msg" (or
    // "no_status_code_error" without status) and a failed request "HUDLoadFailed" in the
    // screen's text HUD; `deleted` runs on success. Nothing runs once the screen is gone.
    static void deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task, const std::shared_ptr<QMCommonViewController>& screen,
                           std::function<void()> deleted);
};
