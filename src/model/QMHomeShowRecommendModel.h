#pragma once
// The work row: every list of published works maps its elements to it (home sections, the hot
// list, own works, personal pages, rank lists, best works, a material's other works, and the
// "data" of the older work detail reply).
//
// Which id opens a work: rank lists use showID, every other list identifier.
// Badges the cells read: verified when dav is non-empty, else talent when talentStatus is 2;
// member when showVIP is true.
#include "src/model/QMHomeBaseVideoModel.h"

#include <optional>
#include <string>

class QMHomeShowRecommendModel : public QMHomeBaseVideoModel {
public:
    std::string uid;                      // "uid": author's user id
    std::string nickname;                 // "nickname"
    std::string avatar;                   // "avatar"
    std::string school;                   // "school"
    std::string schoolName;               // "school_str"
    std::string albumID;                  // "album_id"
    long comments = 0;                    // "comments"
    long supports = 0;                    // "supports"
    long area = 0;                        // "area"
    long isPelmo = 0;                     // "pelmo"
    std::string courseTitle;              // "course_title"
    std::string shareUrl;                 // "share_url"
    long isSupported = 0;                 // "is_support": 1 when the viewer liked the work
    long dubbingRank = 0;                 // "rank"
    long talentStatus = 0;                // "is_talent": 2 = certified talent
    std::string dav;                      // "dav": non-empty = verified account
    long isVIP = 0;                       // "is_vip"
    std::optional<long> showVIP;          // "show_vip": true shows the member badge
    std::optional<long> isFollowing;      // "is_following": the viewer follows the author
    std::optional<long> isFollowed;       // "is_follow": the author follows the viewer
    std::optional<long> clockInDays;      // "day"
    long score = 0;                       // "score"

    bool showsVIPBadge() const { return showVIP.value_or(0) != 0; }

    QM_MODEL(QMHomeShowRecommendModel)
};
