#pragma once
// Whether the user has taken part in the ten free minutes of teacher calls:
// POST "free_chat_ten_minutes"; the reply maps to QMActionModel.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <string>

class QMActionModel : public QMBaseModel {
public:
    long status = 0;
    std::string msg;
    long is_attend = 0;   // "data.is_attend"
    QM_MODEL(QMActionModel)
};

class QMActionService : public Object {
public:
    // The callers give no parameters of their own.
    void isAttendFreeChatActionWithParam(QMSuccess<QMActionModel> success, QMFailure failure);
};
