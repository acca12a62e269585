#include "src/lessons/api/QMLessonEndpoints.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "src/lessons/api/QMCoursewareDetailModel.h"
#include "src/lessons/api/QMMainCourseEntranceModel.h"
#include "src/lessons/api/QMMyCourseListModel.h"
#include "src/lessons/api/QMTeacherCourseListModel.h"

Json QMLessonItemsParams::json() const {
    return Json{{"order", order}, {"start", start}, {"rows", rows}, {"type", type}};
}

Json QMTeacherLessonsParams::json() const {
    return Json{{"tch_id", teacherId}, {"start", format("%ld", start)}, {"rows", format("%ld", rows)}};
}

Json QMMyLessonsParams::json() const {
    return Json{{"start", format("%ld", start)}, {"rows", format("%ld", rows)}, {"uid", uid}, {"auth_token", authToken}};
}

Json QMLessonDetailParams::json() const {
    Json parameters = Json::object();
    if (lessonId) parameters["lesson_id"] = *lessonId;
    if (id) parameters["id"] = *id;
    return parameters;
}

Json QMLessonPageParams::json() const {
    return Json{{"lesson_id", lessonId}, {"start", std::to_string(start)}, {"rows", std::to_string(rows)}};
}

Json QMLessonJoinParams::json() const {
    Json parameters{{"lesson_id", lessonId}};
    parameters["tch_id"] = teacherId ? Json(*teacherId) : Json();
    return parameters;
}

std::vector<QMEndpointRow> QMLessonEndpoints::all() {
    return {
        QMRequest::row(blocks),   QMRequest::row(items),   QMRequest::row(teacherLessons), QMRequest::row(myLessons),
        QMRequest::row(detail),   QMRequest::row(buyers),  QMRequest::row(comments),       QMRequest::row(join),
    };
}
