#pragma once
// The logged-in user's data as pages receive it: a compact JSON object of the user store's
// fields ("uid", "uc_id", "email", ...). Absent texts are null.
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMOCToJSModel : public QMBaseModel {
public:
    int uid = 0;
    long uc_id = 0;
    std::optional<std::string> email;
    std::optional<std::string> nickname;
    std::optional<std::string> mobile;
    std::optional<std::string> avatar;
    long sex = 0;
    std::optional<std::string> area;
    std::optional<std::string> school;
    std::optional<std::string> school_str;
    std::optional<std::string> signature;
    std::optional<std::string> avatar_url;
    std::optional<std::string> birthday;
    long identity = 0;
    std::optional<std::string> type;
    QM_MODEL(QMOCToJSModel)
};
