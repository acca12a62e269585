#include "src/lessons/api/QMMyCourseListModel.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMModelTableBuilder.h"
#include "src/lessons/api/QMLessonEndpoints.h"

QM_MODEL_TABLE(QMMyCourseListModel, QMBaseModel) {
    QM_FIELD(t, ID, "id");
    QM_FIELD(t, buyerId, "Id");
    QM_FIELD(t, userId, "uid");
    QM_FIELD(t, createTime, "create_time");
    QM_FIELD(t, courseTitle, "title");
    QM_FIELD(t, lessonId, "lesson_id");
    QM_FIELD(t, teacherId, "tch_id");
    QM_FIELD(t, price);
    QM_FIELD(t, totalTime, "total_time");
    QM_FIELD(t, leftTime, "lesson_time");
    QM_FIELD(t, endTime, "end_time");
    QM_FIELD(t, courseStatus, "state");
    QM_FIELD(t, cover);
    QM_FIELD(t, uc_id);
    QM_FIELD(t, file_path);
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatar);
}

void QMMyCourseListServer::queryCourseDataWithParameters(const QMMyLessonsParams& parameters,
                                                         QMSuccess<QMList<QMMyCourseListModel>> success,
                                                         QMFailure fail) {
    QMLessonEndpoints::myLessons.send(parameters, std::move(success), std::move(fail));
}
