#pragma once
// One of the people who most recently published a dubbing of a material
// ("course_last_show_peoples"); a tap on the avatar opens the work `dubbingID`.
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
