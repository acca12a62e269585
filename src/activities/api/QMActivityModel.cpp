#include "src/activities/api/QMActivityModel.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMActivityModel, QMBaseModel) {
    QM_NUMBER(t, activityId, "id");
    QM_FIELD(t, title);
    QM_FIELD(t, desc);
    QM_FIELD(t, condition);
    QM_FIELD(t, prize);
    QM_FIELD(t, pic);
    QM_NUMBER(t, type);
    QM_FIELD(t, url);
    QM_NUMBER(t, is_repeat);
    QM_NUMBER(t, status);
    QM_FIELD(t, join_desc);
    QM_FIELD(t, begin_time);
    QM_FIELD(t, end_time);
    QM_FIELD(t, is_share);
    QM_FIELD(t, sharepicUrl, "share_pic");
    QM_EXCLUDED(t, dateString);
    QM_EXCLUDED(t, activityType);
    QM_EXCLUDED(t, height);
}

QM_MODEL_TABLE(QMActivityLocalModel, QMBaseModel) {
    QM_NUMBER(t, activityId);
    QM_NUMBER(t, lastShowTime);
    QM_NUMBER(t, needShow);
}

QM_MODEL_TABLE(QMUgcactiveModel, QMBaseModel) {
    QM_FIELD(t, icon);
    QM_FIELD(t, title);
    QM_FIELD(t, sub_title);
    QM_FIELD(t, url);
}

std::shared_ptr<QMActivityModel> QMActivityModel::headerRecord() {
    auto header = std::make_shared<QMActivityModel>();
    header->status = 5;
    return header;
}

std::shared_ptr<QMActivityLocalModel> QMActivityLocalModel::initWithJSONDictionary(const Json& dictionary) {
    auto model = QMModelAdapter::modelOfClass<QMActivityLocalModel>(dictionary);
    if (!model) Log::info("QMActivityLocalModel_initWithJSONDictionary_error: %@", compactJSON(dictionary));
    return model;
}
