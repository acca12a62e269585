#pragma once
// The studio API: a course's detail and the sections of its material page (the course's top
// works, its latest dubbers, related courses), declared once with the parameters each sends. A
// caller that reads a reply otherwise than the material page takes a view of the same
// declaration (QMEndpoint::whole(), raw()).
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMDubbingPublicModel;
class QMHomeCourseModel;
class QMHomeShowRecommendModel;
class QMLatestDubberModel;

// The course of a detail.
struct QMCourseDetailParams {
    std::string courseId;
    QM_PARAMS(QMParam("course_id", &QMCourseDetailParams::courseId))
};

// A page of a course's top works, its offset and count as the text they go as, and the zone
// where the detail is in.
struct QMCourseShowsParams {
    std::string courseId;
    std::string start;
    std::string rows;
    std::optional<std::string> pelmo{};
    QM_PARAMS(QMParam("course_id", &QMCourseShowsParams::courseId), QMParam("start", &QMCourseShowsParams::start),
              QMParam("rows", &QMCourseShowsParams::rows), QMParam("pelmo", &QMCourseShowsParams::pelmo))
};

// The latest dubbers of a course; nothing is sent without one.
struct QMLatestDubbersParams {
    std::optional<std::string> courseId{};
    QM_PARAMS(QMParam("course_id", &QMLatestDubbersParams::courseId))
};

// A page of the courses related to one, its offset and count as text, the album where there is
// one and the zone (a number) where the detail is in.
struct QMRelatedCoursesParams {
    std::string courseId;
    std::string start;
    std::string rows;
    std::optional<std::string> albumId{};
    std::optional<long> pelmo{};
    QM_PARAMS(QMParam("course_id", &QMRelatedCoursesParams::courseId), QMParam("start", &QMRelatedCoursesParams::start),
              QMParam("rows", &QMRelatedCoursesParams::rows), QMParam("album_id", &QMRelatedCoursesParams::albumId),
              QMParam("pelmo", &QMRelatedCoursesParams::pelmo))
};

namespace QMStudioEndpoints {

// A course's detail, only from the network,
QM_ENDPOINT(courseDetail, QMEndpoint<QMCourseDetailParams, QMDubbingPublicModel>{"course_detail_new", QMHTTPMethod::GET});
// or answered first from the response cache.
QM_ENDPOINT(courseDetailKept, courseDetail.cached());
QM_ENDPOINT(courseShows, QMEndpoint<QMCourseShowsParams, QMList<QMHomeShowRecommendModel>>{"StudyShow_course_show", QMHTTPMethod::GET});
QM_ENDPOINT(latestDubbers,
            QMEndpoint<QMLatestDubbersParams, QMList<QMLatestDubberModel>>{"course_last_show_peoples", QMHTTPMethod::GET});
QM_ENDPOINT(relatedCourses,
            QMEndpoint<QMRelatedCoursesParams, QMList<QMHomeCourseModel>>{"course_related_course", QMHTTPMethod::GET});

}  // namespace QMStudioEndpoints
