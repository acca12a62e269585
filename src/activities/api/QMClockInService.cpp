#include "src/activities/api/QMClockInService.h"

#include "platform/core/Json.h"
#include "src/activities/api/QMActivityEndpoints.h"
#include "src/activities/api/QMClockInModels.h"

using namespace QMActivityEndpoints;

void QMClockInService::queryClockInDetailWithSuccess(QMSuccess<QMClockInNewModel> success, QMFailure failure) {
    QMRequest::send(signPage, Json::object(), std::move(success), std::move(failure));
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
