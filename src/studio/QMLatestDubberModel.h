#pragma once
// One latest dubber of a material, as the material page lists them.
//
// Least form: the fields the latest-dubber cell shows; the material page that maps its list
// completes it.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMLatestDubberModel : public QMBaseModel {
public:
    std::string nickname;          // "nickname"
    std::string avatarUrlString;   // "avatar"
    std::string dubbingID;         // "id"
    std::string userID;            // "uid"
    std::string createTime;        // "create_time"

    QM_MODEL(QMLatestDubberModel)
};
