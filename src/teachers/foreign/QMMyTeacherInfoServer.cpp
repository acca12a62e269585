#include "src/teachers/foreign/QMMyTeacherInfoServer.h"

#include "platform/core/Json.h"
#include "src/lessons/QMTeacherCourseListModel.h"
#include "src/net/QMAPIGenerate.h"
#include "src/teachers/foreign/QMTeacherDetailModel.h"
#include "src/teachers/rating/QMTeacherCommentsModel.h"

namespace {
std::string infoServerApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

void QMMyTeacherInfoServer::getTeacherCommontsInfo(const Json& parameters,
                                                   std::function<void(std::shared_ptr<QMTeacherCommentsModel>)> success,
                                                   QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(
        infoServerApi("brivo_comments"), parameters, &QMTeacherCommentsModel::table(),
        [success](const QMResponseData& reply) {
            if (success) success(reply.modelAs<QMTeacherCommentsModel>());
        },
        std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherInfo(const Json& parameters,
                                           std::function<void(std::shared_ptr<QMTeacherDetailModel>)> success,
                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(
        infoServerApi("brivo_teacher_detail"), parameters, &QMTeacherDetailModel::table(),
        [success](const QMResponseData& reply) {
            if (success) success(reply.modelAs<QMTeacherDetailModel>());
        },
        std::move(failure));
}

void QMMyTeacherInfoServer::getTeacherCollect(const Json& parameters,
                                              std::function<void(std::shared_ptr<QMBaseRootModel>)> success,
                                              QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(
        infoServerApi("user_collect"), parameters, &QMBaseRootModel::table(),
        [success](const QMResponseData& reply) {
            if (success) success(reply.modelAs<QMBaseRootModel>());
        },
        std::move(failure));
}

void QMMyTeacherInfoServer::queryTeacherCourseWithParamters(const Json& parameters, QMNetSuccess success,
                                                            QMNetFailure failed) {
    QMNetWorkManager::sharedInstance()->GET(infoServerApi("brivo_lesson_muchlesson"), false, parameters,
                                            &QMTeacherCourseListModel::table(), std::move(success), std::move(failed));
}
