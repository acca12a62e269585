#include "src/foundation/model/QMResponseData.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

QMResponseData QMResponseData::fromJSON(const Json& value) {
    QMResponseData data;
    if (!value.is_null()) data.json = std::make_shared<const Json>(value);
    return data;
}

QMResponseData QMResponseData::fromModel(std::shared_ptr<QMBaseModel> model) {
    QMResponseData data;
    data.model = std::move(model);
    return data;
}

QMResponseData QMResponseData::fromModels(std::vector<std::shared_ptr<QMBaseModel>> models) {
    QMResponseData data;
    data.models = std::move(models);
    return data;
}

const Json& QMResponseData::jsonValue() const {
    static const Json none;
    return json ? *json : none;
}

bool QMResponseData::holdsModelOfClass(const QMModelTable& cls) const {
    if (model) return model->modelTable().isKindOf(cls);
    if (models && !models->empty() && models->front()) return models->front()->modelTable().isKindOf(cls);
    return false;
}
