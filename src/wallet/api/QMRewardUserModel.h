#pragma once
// One user who rewarded a work, as the reward list of a work gives it.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMRewardUserModel : public QMBaseModel {
public:
    std::string userID;      // "uid"
    std::string nickname;    // "nickname"
    std::string avatarUrl;   // "avatar"
    QM_MODEL(QMRewardUserModel)
};
