#include "src/foundation/log/QMLogModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMLogModel, QMBaseModel) {
    t.field("bundleID", &QMLogModel::bundleID, "bundle_id");
    t.field("module", &QMLogModel::module);
    t.field("action", &QMLogModel::action);
    t.field("userID", &QMLogModel::userID, "uid");
    t.field("version", &QMLogModel::version);
    t.field("build", &QMLogModel::build);
    t.field("appType", &QMLogModel::appType, "app_type");
    t.field("deviceToken", &QMLogModel::deviceToken, "device_token");
    t.field("deviceInfo", &QMLogModel::deviceInfo, "device_info");
    t.field("errorCode", &QMLogModel::errorCode, "error_code");
    t.field("title", &QMLogModel::title);
    t.field("flowID", &QMLogModel::flowID, "flow_id");
    t.field("seriesNum", &QMLogModel::seriesNum, "series");
    t.field("logInfo", &QMLogModel::logInfo, "log_info");
}

Json QMLogModel::recordJSON() const {
    Json record = toJSON();
    if (!record.is_object()) record = Json::object();
    // The server expects every key, so absent values are written as null rather than left out.
    for (const auto& property : table().properties)
        if (property.keyPath && !record.contains(*property.keyPath)) record[*property.keyPath] = nullptr;
    return record;
}
