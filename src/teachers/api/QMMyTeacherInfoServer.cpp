#include "src/teachers/api/QMMyTeacherInfoServer.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"

void QMMyTeacherInfoServer::getTeacherCommontsInfo(const QMTeacherEndpoints::CommentsPageParams& parameters, QMSuccess<QMTeacherCommentsModel> success,
                                                   QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherComments, parameters.json(), std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherInfo(const QMTeacherEndpoints::TeacherParams& parameters, QMSuccess<QMTeacherDetailModel> success,
                                           QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherDetail, parameters.json(), std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherCollect(const QMTeacherEndpoints::CollectParams& parameters,
                                              QMSuccess<QMBaseRootModel> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::collectTeacher, parameters.json(), std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::queryTeacherCourseWithParamters(const QMTeacherEndpoints::TeacherParams& parameters,
                                                            QMSuccess<QMTeacherCourseListModel> success,
                                                            QMFailure failed) {
    QMRequest::send(QMTeacherEndpoints::muchLesson, parameters.json(), std::move(success), std::move(failed));
}
