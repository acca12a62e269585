#pragma once
// The request side of the teacher lists: the foreign-teacher list by query, and class
// operations for the voice-teacher lists and the foreign-teacher search.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMDubTeacherModel;
class QMForeignerTeacherModel;
class QMSearchQuery;

namespace QMTeacherEndpoints {
struct TeacherQueryParams;
struct TeacherSearchParams;
}

class QMForeignerTeacherBaseService : public Object {
public:
    // GET "brivo_teacher_list" with the query's parameters (texts). Success gets every reply: a
    // list of QMForeignerTeacherModel for status 1, else the raw data.
    void getResultTeachers(const std::shared_ptr<QMSearchQuery>& query,
                           QMSuccess<QMList<QMForeignerTeacherModel>> successBlock, QMFailure failBlock);
    // The parameters a query sends.
    static QMTeacherEndpoints::TeacherQueryParams parametersOfQuery(const QMSearchQuery& query);
};

class QMDubbingTeacherInfoService {
public:
    // GET "voiceTeacher_teacher_list": "start", "rows" (numbers) and "keyword" when given;
    // a list of QMDubTeacherModel.
    static void queryTeachersWithStart(long start, long rows, const std::optional<std::string>& keyword,
                                       QMSuccess<QMList<QMDubTeacherModel>> success, QMFailure failure);
    // GET "voiceTeacher_my_teacher": "start", "rows" (numbers).
    static void queryFollowTeachersWithStart(long start, long rows, QMSuccess<QMList<QMDubTeacherModel>> success,
                                             QMFailure failure);
    // GET "brivo_teacher_list" with the search's parameters; a list of QMForeignerTeacherModel.
    static void searchTeacherListWithParamters(const QMTeacherEndpoints::TeacherSearchParams& parameters,
                                               QMSuccess<QMList<QMForeignerTeacherModel>> success, QMFailure failure);
};
