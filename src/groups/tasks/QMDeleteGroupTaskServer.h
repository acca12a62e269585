#pragma once
// Deleting a group task ("groupStudy_del_task", POST): the whole reply goes to `successBlock`,
// a failed or refused request to `failBlock`.
#include "platform/core/JsonFwd.h"
#include "src/net/QMNetWorkManager.h"

class QMDeleteGroupTaskServer {
public:
    static void postDeleteTaskInfo(const Json& params, QMNetReplySuccess successBlock, QMNetFailure failBlock);
};
