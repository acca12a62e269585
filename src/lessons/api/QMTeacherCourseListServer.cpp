#include "src/lessons/api/QMTeacherCourseListServer.h"

#include "platform/core/Json.h"
#include "src/lessons/api/QMTeacherCourseListModel.h"

void QMTeacherCourseListServer::queryCourseDataWithParameters(const Json& parameters,
                                                              QMSuccess<QMList<QMTeacherCourseListModel>> success,
                                                              QMFailure fail) {
    QMRequest::send(lessons, parameters.is_object() ? parameters : Json::object(), std::move(success), std::move(fail));
}
