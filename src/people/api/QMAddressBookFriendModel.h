#pragma once
// A registered user found among the phone's contacts, mapped from one element of the match
// reply's "contacts_members". The follow flags, the VIP mark and the public number are not
// archived: a list read back from the Caches folder has them at 0 or empty.
#include "src/foundation/model/QMBaseModel.h"

#include "platform/core/JsonFwd.h"

#include <memory>
#include <string>

class QMAddressBookFriendModel : public QMBaseModel {
public:
    std::string identifiter;      // "uid"
    std::string avatar;           // "avatar"
    std::string nickname;         // "nickname"
    std::string displayName;      // "realname"; filled from the matching contact when empty
    std::string pinyin;           // "pinyin"
    std::string mobile;           // "mobile": the number it matched by
    long long isFollowing = 0;    // "isFollowing": the viewer follows the user
    long long isFollowed = 0;     // "isFollowed": the user follows the viewer
    long long fans = 0;           // "fans"
    long long shows = 0;          // "shows"
    long long talentStatus = 0;   // "is_talent"
    std::string dav;              // "dvname"
    long long isVIP = 0;          // "isVIP"
    std::string tvmID;            // "tvmID"

    Json archiveObject() const;
    static std::shared_ptr<QMAddressBookFriendModel> fromArchiveObject(const Json& object);

    QM_MODEL(QMAddressBookFriendModel)
};
