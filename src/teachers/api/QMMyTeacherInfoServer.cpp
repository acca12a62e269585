#include "src/teachers/api/QMMyTeacherInfoServer.h"

#include "platform/core/Json.h"
#include "src/lessons/api/QMTeacherCourseListModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"

void QMMyTeacherInfoServer::getTeacherCommontsInfo(const Json& parameters, QMSuccess<QMTeacherCommentsModel> success,
                                                   QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherComments, parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherInfo(const Json& parameters, QMSuccess<QMTeacherDetailModel> success,
                                           QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherDetail, parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherCollect(const Json& parameters, QMSuccess<QMBaseRootModel> success,
                                              QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::collectTeacher, parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::queryTeacherCourseWithParamters(const Json& parameters,
                                                            QMSuccess<QMTeacherCourseListModel> success,
                                                            QMFailure failed) {
    QMRequest::send(QMTeacherEndpoints::muchLesson, parameters, std::move(success), std::move(failed));
}
