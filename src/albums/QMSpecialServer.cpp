#include "src/albums/QMSpecialServer.h"

#include "platform/core/Json.h"
#include "src/albums/QMSpecialDetailDataModel.h"
#include "src/home/courses/QMHomeCourseModel.h"
#include "src/net/QMAPIGenerate.h"

void QMSpecialServer::getSpecialDetailInfo(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("album_detail").value_or(""), false, parameters,
                                            &QMSpecialDetailDataModel::table(), std::move(success), std::move(failure));
}

void QMSpecialServer::getSpecialList(const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(QMAPIGenerate::sharedInstance()->API("album_course_list").value_or(""), false, parameters,
                                            &QMHomeCourseModel::table(), std::move(success), std::move(failure));
}
