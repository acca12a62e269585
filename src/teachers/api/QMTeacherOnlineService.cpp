#include "src/teachers/api/QMTeacherOnlineService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
// The blocking online switch keeps the request manager's synchronous road: it returns only once
// the request has finished, which an endpoint's send (answered later on the main queue) cannot.
#include "src/net/QMNetWorkManager.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMDubTeacherModel.h"

void QMTeacherOnlineService::setTeacherOnline(bool online, QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::switchOnline.send(QMTeacherEndpoints::SwitchOnlineParams::going(online), std::move(success),
                                          std::move(failure));
}

void QMTeacherOnlineService::setSycTeacherOnline(bool online, QMSuccess<QMRawData>, QMFailure) {
    QMNetWorkManager::sharedInstance()->POSTWithSyc(
        QMAPIGenerate::sharedInstance()->API(QMTeacherEndpoints::switchOnline.route.apiName).value_or(""),
        QMParams::json(QMTeacherEndpoints::SwitchOnlineParams::going(online)));
}

void QMTeacherOnlineService::queryIsOnlineTeacherID(const std::string& teacherID, QMSuccess<QMRawData> success,
                                                    QMFailure failure) {
    QMTeacherEndpoints::onlineState.send({teacherID}, std::move(success), std::move(failure));
}

void QMTeacherOnlineService::queryIsTeacherOrStudent(QMSuccess<QMTeacherStatueRootModel> success, QMFailure failure) {
    QMTeacherEndpoints::teacherState.send(QMNoParams{}, std::move(success), std::move(failure));
}
