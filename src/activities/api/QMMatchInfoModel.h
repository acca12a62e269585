#pragma once
// The detail of a user-created dubbing contest ("match_contest_detail"). Every field is text but
// the materials. An empty or absent invite code lets anyone take part.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeCourseModel;

class QMMatchInfoModel : public QMBaseModel {
public:
    std::string macthId;          // "id"
    std::string matchTitle;       // "title": also the contest page's title
    std::string matchPic;         // "pic": cover
    std::string macthBeginTime;   // "begin_time": seconds since 1970
    std::string macthEndTime;     // "end_time"
    std::string joinNums;         // "join_nums": users signed up
    std::string showNums;         // "show_nums": works entered
    std::string code;             // "code": invite code
    std::string rankType;         // "rank_type": see QMDubCompetitionService::rankTitle
    std::string desc;             // "desc"
    std::string macthrule;        // "rule"
    std::string macthPrize;       // "prize"; may be empty
    std::string macthIsJoin;      // "is_join": "1" once the viewer signed up
    std::string userId;           // "uid": the creator
    std::vector<std::shared_ptr<QMHomeCourseModel>> courseList;   // "course": the contest's materials
    std::string shareTitle;       // "share_title"
    std::string shareContent;     // "share_content"
    std::string sharePic;         // "share_pic": the picture of a share into a group chat
    std::string shareUrl;         // "share_url": the page shared to outside services

    bool hasInviteCode() const { return !code.empty(); }

    QM_MODEL(QMMatchInfoModel)
};

// A user signed up for a contest ("match_contest_join_list"). Every field is text.
class QMDubMatchUserModel : public QMBaseModel {
public:
    std::string userID;         // "uid"
    std::string matchId;        // "contest_id"
    std::string createTime;     // "create_time"
    std::string nickName;       // "nickname"
    std::string avatar;         // "avatar"
    std::string peiyinNumber;   // "user_number": the public number, shown as "ID:%@"

    QM_MODEL(QMDubMatchUserModel)
};
