#include "src/teachers/api/QMCallingModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMForeignTeacherCheckModel, QMBaseRootModel) {
    QM_NUMBER(t, seconds);
    QM_NUMBER(t, callStatus, "call_status");
    QM_NUMBER(t, limit);
    QM_NUMBER(t, isFree, "is_free");
    QM_NUMBER(t, isOnline, "is_online");
    QM_NUMBER(t, isAttend, "is_attend");
    QM_FIELD(t, price);
    QM_FIELD(t, star);
    QM_FIELD(t, is_collect);
    QM_FIELD(t, level_name);
}

QM_MODEL_TABLE(QMStartCallModel, QMBaseModel) {
    QM_NUMBER(t, cid);
    QM_NUMBER(t, tch_id);
    QM_NUMBER(t, available_time);
    QM_NUMBER(t, limit_time);
    QM_NUMBER(t, userid, "uid");
    QM_FIELD(t, moneyLimit, "enough_money");
    QM_FIELD(t, avaterMoney, "total_money");
    QM_FIELD(t, nickName, "nickname");
    QM_FIELD(t, avatarImageUrl, "avatar");
}

QM_MODEL_TABLE(QMStartCallTopModel, QMBaseRootModel) { QM_MODEL_FIELD(t, startCallModel, "data"); }

QM_MODEL_TABLE(QMCalllingTimeModel, QMBaseModel) {
    QM_NUMBER(t, seconds);
    QM_NUMBER(t, limit);
    QM_NUMBER(t, isFree, "is_free");
    QM_NUMBER(t, isOnline, "is_online");
    QM_FIELD(t, price);
    QM_FIELD(t, star);
    QM_FIELD(t, is_collect);
    QM_FIELD(t, level_name);
}

QM_MODEL_TABLE(QMCallingTopTimeModle, QMBaseRootModel) { QM_MODEL_FIELD(t, callingTimeModel, "data"); }

QM_MODEL_TABLE(QMForeignTeacherEndInfoModel, QMBaseRootModel) {
    t.ownTableOnly();
    QM_FIELD(t, userID);
    QM_NUMBER(t, cid);
    QM_NUMBER(t, totalOnline, "total_online");
    QM_FIELD(t, star);
    QM_FIELD(t, minutes);
    QM_FIELD(t, amount);
    QM_NUMBER(t, price);
    QM_NUMBER(t, prize);
    QM_FIELD(t, avatarUrl, "stu_avatar");
    QM_FIELD(t, nickName, "stu_nickname");
    QM_FIELD(t, shareUrl, "share_url");
    QM_FIELD(t, shareTitle, "share_title");
    QM_FIELD(t, shareContent, "share_content");
    QM_FIELD(t, sharePicUrl, "share_pic");
    QM_NUMBER(t, callId);
}
