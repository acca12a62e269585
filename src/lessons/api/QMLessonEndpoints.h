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
    std::string order;   // "hot" or "new"
    long start = 0;
    long rows = 0;
    long type = 0;   // the entrance tile's kind
    QM_PARAMS(QMParam("order", &QMLessonItemsParams::order), QMParam("start", &QMLessonItemsParams::start),
              QMParam("rows", &QMLessonItemsParams::rows), QMParam("type", &QMLessonItemsParams::type))
};

// A page of the lessons of one teacher, the offset and count as text.
struct QMTeacherLessonsParams {
    std::string teacherId;
    std::string start = "0";
    std::string rows = "0";
    QM_PARAMS(QMParam("tch_id", &QMTeacherLessonsParams::teacherId), QMParam("start", &QMTeacherLessonsParams::start),
              QMParam("rows", &QMTeacherLessonsParams::rows))
};

// A page of the learner's bought lessons, the offset and count as text.
struct QMMyLessonsParams {
    std::string start = "0";
    std::string rows = "0";
    std::string uid;
    std::string authToken;
    QM_PARAMS(QMParam("start", &QMMyLessonsParams::start), QMParam("rows", &QMMyLessonsParams::rows),
              QMParam("uid", &QMMyLessonsParams::uid), QMParam("auth_token", &QMMyLessonsParams::authToken))
};

// One lesson, by the bought lesson's record ("id") or the lesson ("lesson_id"); an absent one is
// left out.
struct QMLessonDetailParams {
    std::optional<std::string> lessonId;
    std::optional<std::string> id{};
    QM_PARAMS(QMParam("lesson_id", &QMLessonDetailParams::lessonId), QMParam("id", &QMLessonDetailParams::id))
};

// A page of a lesson's buyers or comments, the offset and count as text.
struct QMLessonPageParams {
    std::string lessonId;
    std::string start = "0";
    std::string rows = "0";
    QM_PARAMS(QMParam("lesson_id", &QMLessonPageParams::lessonId), QMParam("start", &QMLessonPageParams::start),
              QMParam("rows", &QMLessonPageParams::rows))
};

// Buying a lesson from the wallet balance: the server decides and books it, no price is sent.
// "tch_id" is sent as null while the lesson's detail is not in, which a field table does not
// write, so these parameters write themselves.
struct QMLessonJoinParams {
    std::string lessonId;                   // "lesson_id"
    std::optional<long long> teacherId{};   // "tch_id"
    Json json() const;
};

namespace QMLessonEndpoints {

// The entrance tiles, one per kind of lesson.
QM_ENDPOINT(blocks, QMEndpoint<QMNoParams, QMList<QMMainCourseEntranceModel>>{"brivo_lesson_block", QMHTTPMethod::GET});
QM_ENDPOINT(items, QMEndpoint<QMLessonItemsParams, QMList<QMTeacherCourseListModel>>{"brivo_lesson_items", QMHTTPMethod::GET});
QM_ENDPOINT(teacherLessons,
            QMEndpoint<QMTeacherLessonsParams, QMList<QMTeacherCourseListModel>>{"brivo_lesson_list", QMHTTPMethod::GET});
QM_ENDPOINT(myLessons, QMEndpoint<QMMyLessonsParams, QMList<QMMyCourseListModel>>{"brivo_lesson_my_join", QMHTTPMethod::GET});
QM_ENDPOINT(detail, QMEndpoint<QMLessonDetailParams, QMCoursewareDetailModel>{"brivo_lesson_detail", QMHTTPMethod::GET});
// A lesson's buyers and comments, a page at a time.
QM_ENDPOINT(buyers, QMEndpoint<QMLessonPageParams, QMList<QMCoursewareDetailJoinMemberModel>>{"brivo_lesson_join_list",
                                                                                              QMHTTPMethod::GET});
QM_ENDPOINT(comments, QMEndpoint<QMLessonPageParams, QMList<QMCoursewareDetailCommentModel>>{"brivo_lesson_comments",
                                                                                            QMHTTPMethod::GET});
// QMLessonJoinParams' JSON; the data is read as it comes ({"is_buy", "error_type"}).
QM_ENDPOINT(join, QMEndpoint<QMJsonParams, QMRawData>{"brivo_lesson_join", QMHTTPMethod::POST});

}  // namespace QMLessonEndpoints
