#include "src/lessons/QMTeacherCourseListServer.h"

#include "platform/core/Json.h"
#include "src/lessons/QMTeacherCourseListModel.h"
#include "src/net/QMAPIGenerate.h"

void QMTeacherCourseListServer::queryCourseDataWithParameters(const Json& parameters, QMNetSuccess success,
                                                              QMNetFailure fail) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("brivo_lesson_list").value_or(""), false,
                                            parameters.is_object() ? parameters : Json::object(),
                                            &QMTeacherCourseListModel::table(), std::move(success), std::move(fail));
}
