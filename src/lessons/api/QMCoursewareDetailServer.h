#pragma once
// The lesson APIs: one lesson's detail, a page of its buyers or comments, and buying it from
// the wallet balance (the server decides and books the purchase; no price is sent). Success
// gets the reply's status, message and data (mapped when the status is 1); the service shows
// nothing itself.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMCoursewareDetailCommentModel;
class QMCoursewareDetailJoinMemberModel;
class QMCoursewareDetailModel;

class QMCoursewareDetailServer {
public:
    static constexpr QMEndpoint<QMCoursewareDetailModel> lessonDetail{"brivo_lesson_detail", QMHTTPMethod::GET};
    static constexpr QMEndpoint<QMList<QMCoursewareDetailJoinMemberModel>> joinList{"brivo_lesson_join_list",
                                                                                    QMHTTPMethod::GET};
    static constexpr QMEndpoint<QMList<QMCoursewareDetailCommentModel>> comments{"brivo_lesson_comments",
                                                                                 QMHTTPMethod::GET};
    static constexpr QMEndpoint<QMRawData> join{"brivo_lesson_join", QMHTTPMethod::POST};

    // GET "brivo_lesson_detail" with "lesson_id" and "id" (an absent one left out); data: one
    // QMCoursewareDetailModel.
    static void getCoursewareDetailWithID(const std::optional<std::string>& ID,
                                          const std::optional<std::string>& lessonID,
                                          QMSuccess<QMCoursewareDetailModel> success, QMFailure failure);
    // GET "brivo_lesson_join_list" ("lesson_id", "start", "rows"); data: QMCoursewareDetailJoinMemberModel list.
    static void getLessionJoinListWithParamters(const Json& parameters,
                                                QMSuccess<QMList<QMCoursewareDetailJoinMemberModel>> success,
                                                QMFailure failure);
    // GET "brivo_lesson_comments" ("lesson_id", "start", "rows"); data: QMCoursewareDetailCommentModel list.
    static void getCoursewareDetailCommentListWithParamters(const Json& parameters,
                                                            QMSuccess<QMList<QMCoursewareDetailCommentModel>> success,
                                                            QMFailure failure);
    // The parameters of a page of buyers or comments: "lesson_id", "start" and "rows" as texts.
    static Json pageParameters(const std::string& lessonID, long start, long rows);
    // POST "brivo_lesson_join" ("lesson_id", "tch_id"); data: the raw object ({"is_buy", "error_type"}).
    static void buyCoursewareWithParamters(const Json& parameters, QMSuccess<QMRawData> success, QMFailure failure);
};
