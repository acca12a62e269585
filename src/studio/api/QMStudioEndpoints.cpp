#include "src/studio/api/QMStudioEndpoints.h"

#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "src/model/QMHomeCourseModel.h"
#include "src/studio/api/QMDubbingPublicModel.h"
#include "src/studio/api/QMLatestDubberModel.h"
#include "src/model/QMHomeShowRecommendModel.h"

Json QMCourseDetailParams::json() const { return Json{{"course_id", courseId}}; }

Json QMCourseShowsParams::json() const {
    Json parameters{{"course_id", courseId}, {"start", format("%ld", start)}, {"rows", format("%ld", rows)}};
    if (pelmo) parameters["pelmo"] = format("%ld", *pelmo);
    return parameters;
}

Json QMLatestDubbersParams::json() const {
    Json parameters = Json::object();
    if (courseId) parameters["course_id"] = *courseId;
    return parameters;
}

Json QMRelatedCoursesParams::json() const {
    Json parameters{{"course_id", courseId}, {"start", format("%ld", start)}, {"rows", format("%ld", rows)}};
    if (albumId) parameters["album_id"] = *albumId;
    if (pelmo) parameters["pelmo"] = *pelmo;
    return parameters;
}

std::vector<QMEndpointRow> QMStudioEndpoints::all() {
    return {
        QMRequest::row(courseDetail),  QMRequest::row(courseDetailKept),   QMRequest::row(courseShows),
        QMRequest::row(latestDubbers), QMRequest::row(relatedCourses),
    };
}
