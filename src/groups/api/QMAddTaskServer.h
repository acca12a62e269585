#pragma once
// The request of the task chooser's sources: "search_category_list" (GET), mapped whole to
// QMAddTaskModel. A failed request, or one the request manager did not send for want of a
// valid token, goes to `failBlock`.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

namespace QMGroupEndpoints {
struct TaskCategoriesParams;
}  // namespace QMGroupEndpoints

class QMAddTaskModel;

class QMAddTaskServer {
public:
    static void getAddTaskInfo(const QMGroupEndpoints::TaskCategoriesParams& params, QMSuccess<QMAddTaskModel> successBlock, QMFailure failBlock);
};
