#include "src/teachers/calls/QMActionService.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/net/QMAPIGenerate.h"

QM_MODEL_TABLE(QMActionModel, QMBaseModel) {
    QM_NUMBER(t, status);
    QM_FIELD(t, msg);
    QM_NUMBER(t, is_attend, "data.is_attend");
}

void QMActionService::isAttendFreeChatActionWithParam(const Json& parameters,
                                                      std::function<void(std::shared_ptr<QMActionModel>)> success,
                                                      QMNetFailure failure) {
    auto url = QMAPIGenerate::sharedInstance()->API("free_chat_ten_minutes");
    if (!url) {
        if (failure) failure(nullptr, std::nullopt);
        return;
    }
    QMNetWorkManager::sharedInstance()->POST(
        *url, parameters.is_null() ? Json::object() : parameters, &QMActionModel::table(),
        [success](const QMResponseData& result) {
            if (success) success(result.modelAs<QMActionModel>());
        },
        std::move(failure));
}
