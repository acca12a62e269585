#include "src/activities/api/QMActivitySinInModel.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMActivitySinInModel, QMBaseModel) {
    QM_NUMBER(t, diff_day);
    QM_NUMBER(t, price);
    QM_NUMBER(t, total_amount);
    QM_NUMBER(t, total_day);
    QM_NUMBER(t, is_end);
    QM_NUMBER(t, minutes);
    QM_FIELD(t, share_url);
    QM_NUMBER(t, is_join);
}

std::shared_ptr<QMActivitySinInModel> QMActivitySinInModel::initWithJSONDictionary(const Json& dictionary) {
    auto model = QMModelAdapter::modelOfClass<QMActivitySinInModel>(dictionary);
    if (!model) Log::info("QMActivitySinInModel_initWithJSONDictionary_error: %@", compactJSON(dictionary));
    return model;
}
