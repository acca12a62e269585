#include "src/activities/api/QMClockInService.h"

#include "platform/core/Json.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMClockInModels.h"

using namespace QMActivityEndpoints;

void QMClockInService::getClockInDataWithSuccess(QMSuccess<QMClockInPageModel> success, QMFailure failure) {
    signPage.send({}, std::move(success), std::move(failure));
}

void QMClockInService::clockInWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    signDo.send({}, std::move(success), std::move(failure));
}

void QMClockInService::getTreasureBoxWithTargetID(const std::optional<std::string>& targetID,
                                                  QMSuccess<QMMyTreasureBoxModel> success, QMFailure failure) {
    myBox.send(BoxParams{targetID}, std::move(success), std::move(failure));
}

void QMClockInService::turnOnAutoClockInModeWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    signOpen.send({}, std::move(success), std::move(failure));
}

void QMClockInService::queryClockInDetailWithSuccess(QMSuccess<QMClockInNewModel> success, QMFailure failure) {
    signDetail.send({}, std::move(success), std::move(failure));
}

void QMClockInService::retroactiveWithTimeStamp(double timeStamp, QMSuccess<QMRawData> success, QMFailure failure) {
    signSupply.send(SupplyParams{timeStamp}, std::move(success), std::move(failure));
}

void QMClockInService::queryClockInUserListWithStart(long start, long rows, QMSuccess<QMClockInUserListModel> success,
                                                     QMFailure failure) {
    dailyRecord.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMClockInService::queryClockInRecordWithSuccess(QMSuccess<QMClockInRecordModel> success, QMFailure failure) {
    recordList.send({}, std::move(success), std::move(failure));
}
