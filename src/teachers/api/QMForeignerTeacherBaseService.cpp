#include "src/teachers/api/QMForeignerTeacherBaseService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/teachers/api/QMDubTeacherModel.h"

QMTeacherEndpoints::TeacherQueryParams QMForeignerTeacherBaseService::parametersOfQuery(const QMSearchQuery& query) {
    QMTeacherEndpoints::TeacherQueryParams parameters;
    if (query.teachType != 0) parameters.isOnline = std::to_string(query.teachType);
    parameters.keyword = query.keyWord;
    parameters.start = std::to_string(query.start);
    if (query.rows != 0) parameters.rows = std::to_string(query.rows);
    return parameters;
}

void QMForeignerTeacherBaseService::getResultTeachers(const std::shared_ptr<QMSearchQuery>& query,
                                                      QMSuccess<QMList<QMForeignerTeacherModel>> successBlock,
                                                      QMFailure failBlock) {
    QMTeacherEndpoints::foreignTeacherList.send(query ? parametersOfQuery(*query) : QMTeacherEndpoints::TeacherQueryParams{},
                                                std::move(successBlock), std::move(failBlock));
}

void QMDubbingTeacherInfoService::queryTeachersWithStart(long start, long rows, const std::optional<std::string>& keyword,
                                                         QMSuccess<QMList<QMDubTeacherModel>> success,
                                                         QMFailure failure) {
    QMTeacherEndpoints::voiceTeacherList.send({start, rows, keyword}, std::move(success), std::move(failure));
}

void QMDubbingTeacherInfoService::queryFollowTeachersWithStart(long start, long rows,
                                                               QMSuccess<QMList<QMDubTeacherModel>> success,
                                                               QMFailure failure) {
    QMTeacherEndpoints::myTeachers.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMDubbingTeacherInfoService::searchTeacherListWithParamters(const QMTeacherEndpoints::TeacherSearchParams& parameters,
                                                                 QMSuccess<QMList<QMForeignerTeacherModel>> success,
                                                                 QMFailure failure) {
    QMTeacherEndpoints::foreignTeacherSearch.send(parameters, std::move(success), std::move(failure));
}
