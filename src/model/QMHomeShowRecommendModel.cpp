#include "src/model/QMHomeShowRecommendModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMHomeShowRecommendModel, QMHomeBaseVideoModel) {
    QM_FIELD(t, uid, "uid");
    QM_FIELD(t, nickname, "nickname");
    QM_FIELD(t, avatar, "avatar");
    QM_FIELD(t, school, "school");
    QM_FIELD(t, schoolName, "school_str");
    QM_FIELD(t, albumID, "album_id");
    QM_NUMBER(t, comments, "comments");
    QM_NUMBER(t, supports, "supports");
    QM_NUMBER(t, area, "area");
    QM_NUMBER(t, isPelmo, "pelmo");
    QM_FIELD(t, courseTitle, "course_title");
    QM_FIELD(t, shareUrl, "share_url");
    QM_NUMBER(t, isSupported, "is_support");
    QM_NUMBER(t, dubbingRank, "rank");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav, "dav");
    QM_NUMBER(t, isVIP, "is_vip");
    QM_FIELD(t, showVIP, "show_vip");
    QM_FIELD(t, isFollowing, "is_following");
    QM_FIELD(t, isFollowed, "is_follow");
    QM_FIELD(t, clockInDays, "day");
    QM_NUMBER(t, score, "score");
}
