#pragma once
// The lessons API: the entrance tiles, the lists of lessons (by kind, by teacher, the learner's
// own), one lesson's detail, its buyers and comments, and buying it, declared once with the
// parameters each sends. A caller that reads a reply otherwise than its service takes a view of
// the same declaration (QMEndpoint::whole(), raw()).
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMCoursewareDetailCommentModel;
class QMCoursewareDetailJoinMemberModel;
class QMCoursewareDetailModel;
class QMMainCourseEntranceModel;
class QMMyCourseListModel;
class QMTeacherCourseListModel;

// A page of the lessons of one kind, in an order.
struct QMLessonItemsParams {
    std::string order;   // "order": "hot" or "new"
    long start = 0;      // "start"
    long rows = 0;       // "rows"
    long type = 0;       // "type": the entrance tile's kind
    Json json() const;
};

// A page of the lessons of one teacher.
struct QMTeacherLessonsParams {
    std::string teacherId;   // "tch_id"
    long start = 0;          // "start", sent as text
    long rows = 0;           // "rows", sent as text
    Json json() const;
};

// A page of the learner's bought lessons.
struct QMMyLessonsParams {
    long start = 0;          // "start", sent as text
    long rows = 0;           // "rows", sent as text
    std::string uid;         // "uid"
    std::string authToken;   // "auth_token"
    Json json() const;
};

// One lesson, by the bought lesson's record ("id") or the lesson ("lesson_id"); an absent one is
// left out.
struct QMLessonDetailParams {
    std::optional<std::string> lessonId;   // "lesson_id"
    std::optional<std::string> id{};         // "id"
    Json json() const;
};

// A page of a lesson's buyers or comments.
struct QMLessonPageParams {
    std::string lessonId;   // "lesson_id"
    long start = 0;         // "start", sent as text
    long rows = 0;          // "rows", sent as text
    Json json() const;
};

// Buying a lesson from the wallet balance: the server decides and books it, no price is sent.
struct QMLessonJoinParams {
    std::string lessonId;                  // "lesson_id"
    std::optional<long long> teacherId{};    // "tch_id": null while the lesson's detail is not in
    Json json() const;
};

namespace QMLessonEndpoints {

// The entrance tiles, one per kind of lesson.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMMainCourseEntranceModel>> blocks{"brivo_lesson_block", QMHTTPMethod::GET};
// QMLessonItemsParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMTeacherCourseListModel>> items{"brivo_lesson_items", QMHTTPMethod::GET};
// QMTeacherLessonsParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMTeacherCourseListModel>> teacherLessons{"brivo_lesson_list", QMHTTPMethod::GET};
// QMMyLessonsParams.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMMyCourseListModel>> myLessons{"brivo_lesson_my_join", QMHTTPMethod::GET};
// QMLessonDetailParams.
inline constexpr QMEndpoint<QMJsonParams, QMCoursewareDetailModel> detail{"brivo_lesson_detail", QMHTTPMethod::GET};
// QMLessonPageParams, both.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMCoursewareDetailJoinMemberModel>> buyers{"brivo_lesson_join_list",
                                                                              QMHTTPMethod::GET};
inline constexpr QMEndpoint<QMJsonParams, QMList<QMCoursewareDetailCommentModel>> comments{"brivo_lesson_comments",
                                                                             QMHTTPMethod::GET};
// QMLessonJoinParams; the data is read as it comes ({"is_buy", "error_type"}).
inline constexpr QMEndpoint<QMJsonParams, QMRawData> join{"brivo_lesson_join", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMLessonEndpoints
