#include "src/teachers/api/QMDubTeacherModel.h"

#include "src/foundation/model/QMModelTableBuilder.h"

QM_MODEL_TABLE(QMDubTeacherModel, QMBaseModel) {
    QM_FIELD(t, teacherID, "tch_id");
    QM_FIELD(t, commonID, "uc_id");
    QM_FIELD(t, price);
    QM_FIELD(t, totalTime, "total_time");
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
    QM_FIELD(t, onlineStatus, "is_online");
    QM_NUMBER(t, sex);
    QM_NUMBER(t, top);
    QM_FIELD(t, dubbingRank, "rank");
    QM_NUMBER(t, talentStatus, "is_talent");
    QM_FIELD(t, dav);
}

QM_MODEL_TABLE(QMDubTeacherRootModel, QMBaseRootModel) { QM_MODEL_LIST(t, datas, "data"); }

QM_MODEL_TABLE(QMTeacherStatueModel, QMBaseModel) {
    QM_NUMBER(t, isTeacher, "is_teacher");
    QM_NUMBER(t, teacheStatus, "status");
}

QM_MODEL_TABLE(QMTeacherStatueRootModel, QMBaseRootModel) { QM_MODEL_FIELD(t, teacherStatueModel, "data"); }
