#include "src/teachers/api/QMTeacherOnlineService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
// The blocking online switch keeps the request manager's synchronous road: it returns only once
// the request has finished, which an endpoint's send (answered later on the main queue) cannot.
#include "src/net/QMNetWorkManager.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMDubTeacherModel.h"

void QMTeacherOnlineService::setTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::switchOnline, QMTeacherEndpoints::SwitchOnlineParams{online}.json(),
                    std::move(success), std::move(failure));
}

void QMTeacherOnlineService::setSycTeacherOnline(bool online, QMSuccess<QMRawData>, QMFailure) {
    QMNetWorkManager::sharedInstance()->POSTWithSyc(
        QMAPIGenerate::sharedInstance()->API(QMTeacherEndpoints::switchOnline.route.apiName).value_or(""),
        QMTeacherEndpoints::SwitchOnlineParams{online}.json());
}

void QMTeacherOnlineService::queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success,
                                                    QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::onlineState, QMTeacherEndpoints::TeacherParams{teacherID}.json(), std::move(success), std::move(failure));
}

void QMTeacherOnlineService::queryIsTeacherOrStudent(QMSuccess<QMTeacherStatueRootModel> success, QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::teacherState, nullptr, std::move(success), std::move(failure));
}
