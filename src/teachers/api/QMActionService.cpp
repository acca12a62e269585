#include "src/teachers/api/QMActionService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

QM_MODEL_TABLE(QMActionModel, QMBaseModel) {
    QM_NUMBER(t, status);
    QM_FIELD(t, msg);
    QM_NUMBER(t, is_attend, "data.is_attend");
}

void QMActionService::isAttendFreeChatActionWithParam(QMSuccess<QMActionModel> success, QMFailure failure) {
    QMTeacherEndpoints::freeChat.send(QMNoParams{}, std::move(success), std::move(failure));
}
