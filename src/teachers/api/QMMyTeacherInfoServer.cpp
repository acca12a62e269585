#include "src/teachers/api/QMMyTeacherInfoServer.h"

#include "platform/core/Json.h"
#include "src/foundation/model/QMBaseModel.h"
#include "src/model/QMTeacherCourseListModel.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMTeacherDetailModel.h"
#include "src/teachers/api/QMTeacherCommentsModel.h"

void QMMyTeacherInfoServer::getTeacherCommontsInfo(const QMTeacherEndpoints::CommentsPageParams& parameters, QMSuccess<QMTeacherCommentsModel> success,
                                                   QMFailure failure) {
    QMTeacherEndpoints::teacherComments.send(parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherInfo(const QMTeacherEndpoints::TeacherParams& parameters, QMSuccess<QMTeacherDetailModel> success,
                                           QMFailure failure) {
    QMTeacherEndpoints::teacherDetail.send(parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherCollect(const QMTeacherEndpoints::CollectParams& parameters,
                                              QMSuccess<QMBaseRootModel> success, QMFailure failure) {
    QMTeacherEndpoints::collectTeacher.send(parameters, std::move(success), std::move(failure));
}

void QMMyTeacherInfoServer::queryTeacherCourseWithParamters(const QMTeacherEndpoints::TeacherParams& parameters,
                                                            QMSuccess<QMTeacherCourseListModel> success,
                                                            QMFailure failed) {
    QMTeacherEndpoints::muchLesson.send(parameters, std::move(success), std::move(failed));
}
