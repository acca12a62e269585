#pragma once
// A user row of the user lists and the user search.
//
// Least form: the fields the search screens read; completed by the people feature that owns
// it.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMULUserModel : public QMBaseModel {
public:
    long long ulUid = 0;          // "uid"
    std::string ulNickname;       // "nickname"
    std::string ulAvatar;         // "avatar"
    std::string tvmID;            // "user_number": the public user number
    long ulIsFollowing = 0;       // "is_following": the viewer follows this user
    long ulIsFollow = 0;          // "is_follow": this user follows the viewer
    void setUlIsFollowing(long following) { ulIsFollowing = following; }
    QM_MODEL(QMULUserModel)
};
