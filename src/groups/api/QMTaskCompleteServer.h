#pragma once
// The request of the completion screen: who has finished a task material and who has not.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

namespace QMGroupEndpoints {
struct FinishTaskParams;
}  // namespace QMGroupEndpoints

class QMTaskCompletionModel;

class QMTaskCompleteServer : public Object {
public:
    // "group_groupFinishTaskInfo", GET; the whole reply goes to `success` mapped as the two
    // member lists.
    void getTaskCompleteMember(const QMGroupEndpoints::FinishTaskParams& params, QMSuccess<QMTaskCompletionModel> success,
                               QMFailure fail);
};
