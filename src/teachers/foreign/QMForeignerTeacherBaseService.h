#pragma once
// The request side of the teacher lists: the foreign-teacher list by query, and class
// operations for the voice-teacher lists and the foreign-teacher search.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMSearchQuery;

class QMForeignerTeacherBaseService : public Object {
public:
    // GET "brivo_teacher_list" with the query's parameters (texts). Success gets the reply's data
    // whatever its status: a list of QMForeignerTeacherModel for status 1, else the raw data.
    void getResultTeachers(const std::shared_ptr<QMSearchQuery>& query, std::function<void(const QMResponseData&)> successBlock,
                           QMNetFailure failBlock);
    // The parameters a query sends.
    static Json parametersOfQuery(const QMSearchQuery& query);
};

class QMDubbingTeacherInfoService {
public:
    // GET "voiceTeacher_teacher_list": "start", "rows" (numbers) and "keyword" when given;
    // data mapped to QMDubTeacherModel.
    static void queryTeachersWithStart(long start, long rows, const std::optional<std::string>& keyword,
                                       QMNetSuccess success, QMNetFailure failure);
    // GET "voiceTeacher_my_teacher": "start", "rows" (numbers).
    static void queryFollowTeachersWithStart(long start, long rows, QMNetSuccess success, QMNetFailure failure);
    // GET "brivo_teacher_list" with the caller's parameters; data mapped to QMForeignerTeacherModel.
    static void searchTeacherListWithParamters(const Json& parameters, QMNetSuccess success, QMNetFailure failure);
};
