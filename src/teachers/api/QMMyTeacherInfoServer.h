#pragma once
// The requests behind a foreign teacher's page: the teacher's record, a page of reviews, the
// featured lesson and a collect request. Class operations only; messages are the screen's.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>

class QMBaseRootModel;
class QMTeacherCommentsModel;

namespace QMTeacherEndpoints {
struct CollectParams;
struct CommentsPageParams;
struct TeacherParams;
}
class QMTeacherCourseListModel;
class QMTeacherDetailModel;

class QMMyTeacherInfoServer {
public:

    // GET "brivo_comments" ({"tch_id", "start", "rows"} as numbers); the whole reply as
    // QMTeacherCommentsModel (none when the reply is not an object).
    static void getTeacherCommontsInfo(const QMTeacherEndpoints::CommentsPageParams& parameters, QMSuccess<QMTeacherCommentsModel> success,
                                       QMFailure failure);
    // GET "brivo_teacher_detail" ({"tch_id": decimal text}); the whole reply as QMTeacherDetailModel.
    static void getTeacherInfo(const QMTeacherEndpoints::TeacherParams& parameters, QMSuccess<QMTeacherDetailModel> success, QMFailure failure);
    // POST "user_collect" with the given parameters; the whole reply as QMBaseRootModel.
    static void getTeacherCollect(const QMTeacherEndpoints::CollectParams& parameters, QMSuccess<QMBaseRootModel> success,
                                  QMFailure failure);
    // GET "brivo_lesson_muchlesson" ({"tch_id": decimal text}) without the response cache; the
    // reply's data as QMTeacherCourseListModel when the status is 1.
    static void queryTeacherCourseWithParamters(const QMTeacherEndpoints::TeacherParams& parameters, QMSuccess<QMTeacherCourseListModel> success,
                                                QMFailure failed);
};
