#pragma once
// One other user as every user list shows him: follow, fan and visitor lists, user search,
// hot users, friend recommendations and address-book friends. Built from one JSON object of a
// reply; afterwards only the follow flag changes on the device, set by the screen that ran
// a follow.
//
// The follow relation: ulIsFollowing 1 when the viewer follows this user, ulIsFollow 1 when
// this user follows the viewer. Only the value 1 counts for the rows' follow look.
#include "src/foundation/model/QMBaseModel.h"


#include <memory>
#include <string>
#include <vector>

class QMULUserModel : public QMBaseModel {
public:
    long long ulId = 0;           // "id": the row's id in the server's list
    long long ulUid = 0;          // "uid": the user's id
    std::string ulNickname;       // "nickname"
    std::string ulAvatar;         // "avatar": avatar URL
    std::string ulSignature;      // "signature"
    long long ulShows = 0;        // "shows": published works
    long long ulFollows = 0;      // "follows"
    long long ulFans = 0;         // "fans"
    long long ulSchool = 0;       // "school"
    long long ulArea = 0;         // "area"
    long long ulSex = 0;          // "sex"
    long long ulIsFollowing = 0;  // "is_following": the viewer follows this user
    long long ulIsFollow = 0;     // "is_follow": this user follows the viewer
    long long ulSort = 0;         // "sort": non-zero when pinned in the viewer's own lists
    long long ulIdentity = 0;     // "identity"
    std::string ulupdateTime;     // "update_time": latest visit, "yyyy-MM-dd HH:mm" Asia/Shanghai
    std::string ulInfo;           // "info"
    long long ulVisitorUid = 0;   // "visitor_uid"
    long long talentStatus = 0;   // "is_talent": 2 is a certified talent
    std::string dav;              // "dav": non-empty for a verified account
    std::string tvmID;            // "user_number": the public user number
    long long isVIP = 0;          // "is_vip": 1 or more for a VIP member

    void setUlIsFollowing(long long following) { ulIsFollowing = following; }
    // Whether this is the logged-in viewer himself (whole ids compared), whose rows have no
    // follow button and whose page opens nothing.
    bool isLoggedInUser() const;

    QM_MODEL(QMULUserModel)
};

// A page of a follow, fan or visitor list: the users in the server's order, without the
// entries that do not read as a user.
class QMULUserPageModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMULUserModel>> lists;   // "lists"
    QM_MODEL(QMULUserPageModel)
};
