#pragma once
// Deleting a group task ("groupStudy_del_task", POST): the whole reply goes to `successBlock`,
// a failed or refused request to `failBlock`.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>

namespace QMGroupEndpoints {
struct DeleteTaskParams;
}  // namespace QMGroupEndpoints

class QMTeamTaskListModel;

// What deleting a task came to: deleted; refused, with the text to show (the reply's "msg", or
// "no_status_code_error" for a reply without status); or failed without an answer.
struct QMDeleteTaskOutcome {
    enum class Kind { Deleted, Refused, Failed };
    Kind kind = Kind::Failed;
    std::string message;   // Refused only
};

class QMDeleteGroupTaskServer {
public:
    static void postDeleteTaskInfo(const QMGroupEndpoints::DeleteTaskParams& params, QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // Deletes a task for the logged-in user as the task lists do; `done` hears the outcome,
    // which the screen shows (a refusal's text, the load-failure text for a failed request).
    static void deleteTask(const std::shared_ptr<QMTeamTaskListModel>& task, std::function<void(const QMDeleteTaskOutcome&)> done);
};
