#include "src/model/QMStrategyModels.h"

#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/model/QMTeacherCourseListModel.h"

QM_MODEL_TABLE(QMStrategyBaseModel, QMBaseModel) {
    QM_FIELD(t, albumID, "album_id");
    QM_FIELD(t, strateTitle, "strate_title");
    QM_FIELD(t, strateDesc, "strate_desc");
    QM_FIELD(t, learnCount, "strate_view");
    QM_FIELD(t, coverUrlString, "strate_pic");
}

QM_MODEL_TABLE(QMUserMadeStrategyModel, QMStrategyBaseModel) {
    (void)t;
}

QM_MODEL_TABLE(QMUserBoughtStrategyModel, QMStrategyBaseModel) {
    QM_FIELD(t, buyTime, "create_time");
}

QM_MODEL_TABLE(QMPersonCourseDataModel, QMBaseModel) {
    QM_NUMBER(t, num, "lesson_num");
    QM_MODEL_LIST(t, lists);
}
