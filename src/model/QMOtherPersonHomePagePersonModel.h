#pragma once
// The profile of one user as "member_index" gives it: the personal page shows it, the work
// detail looks its author up with it and the personal centre reads the logged-in user's own
// profile through it. Counts and flags the server may leave null read as 0.
//
// The personal page changes fields in place after the user acts: `is_following` and `fans`
// (follow, unfollow) and `is_black` (blacklist add, remove).
#include "src/foundation/model/QMBaseModel.h"

#include <optional>
#include <string>

class QMOtherPersonHomePagePersonModel : public QMBaseModel {
public:
    std::string nickname;          // "nickname"
    std::string avatar;            // "avatar": avatar URL
    std::string cover;             // "cover": URL of the header's background picture
    std::string mobile;            // "mobile"
    std::string birthday;          // "birthday", shown as sent
    long sex = 0;                  // "sex": 1 male, 2 female, else not given
    long area = 0;                 // "area": city area code; its first two digits are the province
    long school = 0;               // "school": school id
    std::string signature;         // "signature"
    long fans = 0;                 // "fans"
    long follows = 0;              // "follows"
    long views = 0;                // "views"
    long messages = 0;             // "messages"
    long collects = 0;             // "collects"
    long shows = 0;                // "shows": number of published works
    long photos = 0;               // "photos": number of album photos
    long words = 0;                // "words"
    std::string school_str;        // "school_str": school name
    long is_following = 0;         // "is_following": 1 when the viewer follows this user
    long is_follow = 0;            // "is_follow": 1 when this user follows the viewer
    long identity = 0;             // "identity"
    long dubbingNumber = 0;        // "user_number": public user number
    std::string uid;               // "uid"
    long is_black = 0;             // "is_black": 1 when the viewer blacklisted this user
    long dubbingRank = 0;          // "rank": contest placing, 0 for none
    long teacherId = 0;            // "tch_id": above 0 marks a teacher
    std::string reportUrl;         // "claims_url": the page on which this user is reported
    std::string dav;               // "dav": verification title; non-empty marks a verified user
    long isVIP = 0;                // "is_vip"
    std::optional<long> invitale;  // "invitale": invitation switch
    std::string inviteCode;        // "invite_code"
    std::optional<long> seeMeCount;   // "unvisitors": visitors not yet seen
    long talent_status = 0;        // "talent_status": 0 none, 1 in review, 2 certified, 3 certified (greyed)
    QM_MODEL(QMOtherPersonHomePagePersonModel)
};
