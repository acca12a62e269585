#pragma once
// One record of the remote event log; its key table is the record format the log server reads.
// Every record carries all fourteen keys, a missing value as null.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMLogModel : public QMBaseModel {
public:
    std::optional<std::string> bundleID;      // "bundle_id"
    std::optional<std::string> module;        // "module"
    std::optional<std::string> action;        // "action"
    std::optional<std::string> userID;        // "uid"
    std::optional<std::string> version;       // "version"
    std::optional<std::string> build;         // "build"
    std::optional<std::string> appType;       // "app_type"
    std::optional<std::string> deviceToken;   // "device_token"
    Json deviceInfo;                          // "device_info", an object or null
    std::optional<std::string> errorCode;     // "error_code"
    std::optional<std::string> title;         // "title"
    std::optional<std::string> flowID;        // "flow_id"
    std::optional<long> seriesNum;            // "series"
    Json logInfo;                             // "log_info", text keys to text values, or null
    QM_MODEL(QMLogModel)

    // The record as sent: every key present, absent values as null.
    Json recordJSON() const;
};
