#include "src/activities/api/QMMatchInfoModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMHomeCourseModel.h"

QM_MODEL_TABLE(QMMatchInfoModel, QMBaseModel) {
    QM_FIELD(t, macthId, "id");
    QM_FIELD(t, matchTitle, "title");
    QM_FIELD(t, matchPic, "pic");
    QM_FIELD(t, macthBeginTime, "begin_time");
    QM_FIELD(t, macthEndTime, "end_time");
    QM_FIELD(t, joinNums, "join_nums");
    QM_FIELD(t, showNums, "show_nums");
    QM_FIELD(t, code);
    QM_FIELD(t, rankType, "rank_type");
    QM_FIELD(t, desc);
    QM_FIELD(t, macthrule, "rule");
    QM_FIELD(t, macthPrize, "prize");
    QM_FIELD(t, macthIsJoin, "is_join");
    QM_FIELD(t, userId, "uid");
    QM_MODEL_LIST(t, courseList, "course");
    QM_FIELD(t, shareTitle, "share_title");
    QM_FIELD(t, shareContent, "share_content");
    QM_FIELD(t, sharePic, "share_pic");
    QM_FIELD(t, shareUrl, "share_url");
}

QM_MODEL_TABLE(QMDubMatchUserModel, QMBaseModel) {
    QM_FIELD(t, userID, "uid");
    QM_FIELD(t, matchId, "contest_id");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, avatar);
    QM_FIELD(t, peiyinNumber, "user_number");
}
