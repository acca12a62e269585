#pragma once
// A group as the local team list stores it. Absent texts stay absent (not empty), so a row
// that was never found reads as a model with nothing set.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMGroupDatabaseModel : public QMBaseModel {
public:
    std::optional<std::string> identifier;       // "identifier"
    std::optional<std::string> adminId;          // "admin_id"
    std::optional<std::string> gotyeId;          // "gotye_id"
    std::optional<std::string> groupName;        // "team_name"
    std::optional<std::string> imageUrlString;   // "image_url"
    QM_MODEL(QMGroupDatabaseModel)
};
