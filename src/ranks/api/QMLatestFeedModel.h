#pragma once
// One item of the feeds ("feeds_lists", "feeds_near", "feeds_follow"): an author's published
// work (kind 1, "show") or talent page (kind 0, "talent"). The feed pages prepare each parsed
// item once (prepareForDisplay) before their cells show it.
#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>

class QMLatestFeedModel : public QMBaseModel {
public:
    static constexpr unsigned long long kTalent = 0, kShow = 1;

    std::string identifier;                          // "id"
    std::string userID;                              // "uid"
    std::string tvmID;                               // "user_number"
    std::string nickname;                            // "nickname"
    std::optional<unsigned long long> talentStatus;  // "is_talent": "0" to "3"; 2 marks a talent author
    std::string dav;                                 // "dav": any text means certified
    long long isVIP = 0;                             // "is_vip"
    std::string avatarUrl;                           // "avatar"
    double createTime = 0;                           // "create_time", Unix seconds
    std::optional<unsigned long long> type;          // "type": "talent" 0, "show" 1, else nothing
    bool isFollowing = false;                        // "is_following"
    bool isFollowed = false;                         // "is_follow"
    double longitude = 0;                            // "lon"
    double latitude = 0;                             // "lat"
    std::string distance;                            // the nearby page's distance text
    std::string timeDisplayString;                   // filled by prepareForDisplay
    Json detailDic;                                  // "info", as it came
    // The kind object mapped from detailDic: a QMTalentFeedModel for kind 0, a
    // QMDubbingShowModel for kind 1, nothing for any other kind.
    std::shared_ptr<QMBaseModel> detailObject;

    bool isTalentItem() const { return type == kTalent; }
    bool isShowItem() const { return type == kShow; }

    // The time text of createTime, the kind object, and for a work its three count texts.
    void prepareForDisplay();
    // A count as the feeds show it: up to 9999 in digits, from 10000 "%.2f万" of the count
    // divided by 10000 in single precision.
    static std::string countString(long long count);

    QM_MODEL(QMLatestFeedModel)
};
