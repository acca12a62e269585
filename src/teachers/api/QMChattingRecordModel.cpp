#include "src/teachers/api/QMChattingRecordModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMChattingRecordModel, QMBaseModel) {
    QM_NUMBER(t, cid, "id");
    QM_NUMBER(t, teacherId, "tch_id");
    QM_FIELD(t, roomId, "room_id");
    QM_NUMBER(t, uid);
    QM_NUMBER(t, ucId, "uc_id");
    QM_FIELD(t, price);
    QM_NUMBER(t, fundType, "fund_type");
    QM_NUMBER(t, beginTime, "begin_time");
    QM_NUMBER(t, endTime, "end_time");
    QM_NUMBER(t, createTime, "create_time");
    QM_FIELD(t, nickname);
    QM_NUMBER(t, minutes);
    QM_FIELD(t, avatar);
    QM_FIELD(t, shareURL, "share_url");
    QM_FIELD(t, fileAudio, "file_audio");
    QM_NUMBER(t, connectStatus, "status");
}

QM_MODEL_TABLE(QMForeignChatRecordModel, QMBaseModel) {
    QM_NUMBER(t, cid, "id");
    QM_NUMBER(t, teacherId, "tch_id");
    QM_NUMBER(t, teacherUcid, "tch_ucid");
    QM_FIELD(t, teacherNickName, "tch_nickname");
    QM_FIELD(t, teacherAvatar, "tch_avatar");
    QM_NUMBER(t, uid);
    QM_FIELD(t, userAvatar, "avatar");
    QM_FIELD(t, content);
    QM_FIELD(t, teacherStar, "teach_star");
    QM_NUMBER(t, minutes);
    QM_NUMBER(t, creatTime, "create_time");
    QM_NUMBER(t, amount);
    QM_FIELD(t, teacherComment, "tch_comment");
    QM_NUMBER(t, status);
}

QM_MODEL_TABLE(QMChattingRecordRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, datas, "data"); }

QM_MODEL_TABLE(QMForeignChatRecordRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, datas, "data"); }
