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
    std::string courseId;   // "course_id"
    Json json() const;
};

// A page of a course's top works.
struct QMCourseShowsParams {
    std::string courseId;             // "course_id"
    long start = 0;                   // "start", sent as text
    long rows = 0;                    // "rows", sent as text
    std::optional<long> pelmo{};        // "pelmo", sent as text; left out without a detail
    Json json() const;
};

// The latest dubbers of a course.
struct QMLatestDubbersParams {
    std::optional<std::string> courseId;   // "course_id"; left out when there is none
    Json json() const;
};

// A page of the courses related to one.
struct QMRelatedCoursesParams {
    std::string courseId;                 // "course_id"
    long start = 0;                       // "start", sent as text
    long rows = 0;                        // "rows", sent as text
    std::optional<std::string> albumId{};   // "album_id"; left out when there is none
    std::optional<long> pelmo{};            // "pelmo", a number; left out without a detail
    Json json() const;
};

namespace QMStudioEndpoints {

// QMCourseDetailParams; only from the network,
inline constexpr QMEndpoint<QMJsonParams, QMDubbingPublicModel> courseDetail{"course_detail_new", QMHTTPMethod::GET};
// or answered first from the response cache.
inline constexpr QMEndpoint<QMJsonParams, QMDubbingPublicModel> courseDetailKept = courseDetail.cached();
// QMCourseShowsParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeShowRecommendModel>> courseShows{"StudyShow_course_show", QMHTTPMethod::GET};
// QMLatestDubbersParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMLatestDubberModel>> latestDubbers{"course_last_show_peoples", QMHTTPMethod::GET};
// QMRelatedCoursesParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMHomeCourseModel>> relatedCourses{"course_related_course", QMHTTPMethod::GET};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMStudioEndpoints
