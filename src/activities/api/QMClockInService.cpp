#include "src/activities/api/QMClockInService.h"

#include "platform/core/Json.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMClockInModels.h"

using namespace QMActivityEndpoints;

void QMClockInService::getClockInDataWithSuccess(QMSuccess<QMClockInPageModel> success, QMFailure failure) {
    QMRequest::send(signPage, Json::object(), std::move(success), std::move(failure));
}

void QMClockInService::clockInWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(signDo, Json::object(), std::move(success), std::move(failure));
}

void QMClockInService::getTreasureBoxWithTargetID(const std::optional<std::string>& targetID,
                                                  QMSuccess<QMMyTreasureBoxModel> success, QMFailure failure) {
    QMRequest::send(myBox, BoxParams{targetID}.json(), std::move(success), std::move(failure));
}

void QMClockInService::turnOnAutoClockInModeWithSuccess(QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(signOpen, Json::object(), std::move(success), std::move(failure));
}

void QMClockInService::queryClockInDetailWithSuccess(QMSuccess<QMClockInNewModel> success, QMFailure failure) {
    QMRequest::send(signDetail, Json::object(), std::move(success), std::move(failure));
}

void QMClockInService::retroactiveWithTimeStamp(double timeStamp, QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(signSupply, SupplyParams{timeStamp}.json(), std::move(success), std::move(failure));
}

void QMClockInService::queryClockInUserListWithStart(long start, long rows, QMSuccess<QMClockInUserListModel> success,
                                                     QMFailure failure) {
    QMRequest::send(dailyRecord, QMPageParams{start, rows}.json(), std::move(success), std::move(failure));
}

void QMClockInService::queryClockInRecordWithSuccess(QMSuccess<QMClockInRecordModel> success, QMFailure failure) {
    QMRequest::send(recordList, Json::object(), std::move(success), std::move(failure));
}
