#include "src/foundation/log/QMLogModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMLogModel, QMBaseModel) {
    QM_FIELD(t, bundleID, "bundle_id");
    QM_FIELD(t, module);
    QM_FIELD(t, action);
    QM_FIELD(t, userID, "uid");
    QM_FIELD(t, version);
    QM_FIELD(t, build);
    QM_FIELD(t, appType, "app_type");
    QM_FIELD(t, deviceToken, "device_token");
    QM_FIELD(t, deviceInfo, "device_info");
    QM_FIELD(t, errorCode, "error_code");
    QM_FIELD(t, title);
    QM_FIELD(t, flowID, "flow_id");
    QM_FIELD(t, seriesNum, "series");
    QM_FIELD(t, logInfo, "log_info");
}

Json QMLogModel::recordJSON() const {
    Json record = toJSON();
    if (!record.is_object()) record = Json::object();
    // The server expects every key, so absent values are written as null rather than left out.
    for (const auto& property : table().properties)
        if (property.keyPath && !record.contains(*property.keyPath)) record[*property.keyPath] = nullptr;
    return record;
}
