#include "src/lessons/api/QMTeacherCourseListServer.h"

#include "platform/core/Json.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/lessons/api/QMLessonEndpoints.h"

void QMTeacherCourseListServer::queryCourseDataWithParameters(const QMTeacherLessonsParams& parameters,
                                                              QMSuccess<QMList<QMTeacherCourseListModel>> success,
                                                              QMFailure fail) {
    QMLessonEndpoints::teacherLessons.send(parameters, std::move(success), std::move(fail));
}
