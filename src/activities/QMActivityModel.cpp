#include "src/activities/QMActivityModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMActivityModel, QMBaseModel) {
    QM_NUMBER(t, activityId, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, condition);
    QM_NUMBER(t, status);
}

std::shared_ptr<QMActivityModel> QMActivityModel::initWithJSONDictionary(const Json& dictionary) {
    auto model = std::dynamic_pointer_cast<QMActivityModel>(QMModelAdapter::modelOfClass(table(), dictionary));
    return model ? model : std::make_shared<QMActivityModel>();
}
