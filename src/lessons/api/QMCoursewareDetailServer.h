#pragma once
// The lesson APIs: one lesson's detail, a page of its buyers or comments, and buying it from
// the wallet balance (the server decides and books the purchase; no price is sent). Success
// gets the reply's status, message and data (mapped when the status is 1); the service shows
// nothing itself.
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMCoursewareDetailCommentModel;
class QMCoursewareDetailJoinMemberModel;
class QMCoursewareDetailModel;
struct QMLessonJoinParams;
struct QMLessonPageParams;

class QMCoursewareDetailServer {
public:
    // GET "brivo_lesson_detail" with "lesson_id" and "id" (an absent one left out); data: one
    // QMCoursewareDetailModel.
    static void getCoursewareDetailWithID(const std::optional<std::string>& ID,
                                          const std::optional<std::string>& lessonID,
                                          QMSuccess<QMCoursewareDetailModel> success, QMFailure failure);
    // GET "brivo_lesson_join_list"; data: QMCoursewareDetailJoinMemberModel list.
    static void getLessionJoinListWithParamters(const QMLessonPageParams& parameters,
                                                QMSuccess<QMList<QMCoursewareDetailJoinMemberModel>> success,
                                                QMFailure failure);
    // GET "brivo_lesson_comments"; data: QMCoursewareDetailCommentModel list.
    static void getCoursewareDetailCommentListWithParamters(const QMLessonPageParams& parameters,
                                                            QMSuccess<QMList<QMCoursewareDetailCommentModel>> success,
                                                            QMFailure failure);
    // POST "brivo_lesson_join"; data: the raw object ({"is_buy", "error_type"}).
    static void buyCoursewareWithParamters(const QMLessonJoinParams& parameters, QMSuccess<QMRawData> success,
                                           QMFailure failure);
};
