#include "src/model/QMOtherPersonHomePagePersonModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMOtherPersonHomePagePersonModel, QMBaseModel) {
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, cover);
    QM_FIELD(t, mobile);
    QM_FIELD(t, birthday);
    QM_NUMBER(t, sex);
    QM_NUMBER(t, area);
    QM_NUMBER(t, school);
    QM_FIELD(t, signature);
    QM_NUMBER(t, fans);
    QM_NUMBER(t, follows);
    QM_NUMBER(t, views);
    QM_NUMBER(t, messages);
    QM_NUMBER(t, collects);
    QM_NUMBER(t, shows);
    QM_NUMBER(t, photos);
    QM_NUMBER(t, words);
    QM_FIELD(t, school_str);
    QM_NUMBER(t, is_following);
    QM_NUMBER(t, is_follow);
    QM_NUMBER(t, identity);
    QM_NUMBER(t, dubbingNumber, "user_number");
    QM_FIELD(t, uid);
    QM_NUMBER(t, is_black);
    QM_NUMBER(t, dubbingRank, "rank");
    QM_NUMBER(t, teacherId, "tch_id");
    QM_FIELD(t, reportUrl, "claims_url");
    QM_FIELD(t, dav);
    QM_NUMBER(t, isVIP, "is_vip");
    QM_FIELD(t, invitale);
    QM_FIELD(t, inviteCode, "invite_code");
    QM_FIELD(t, seeMeCount, "unvisitors");
    QM_NUMBER(t, talent_status);
}
