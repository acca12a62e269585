#include "src/activities/clockin/QMClockInService.h"

#include "platform/core/Json.h"
#include "src/activities/clockin/QMClockInModels.h"
#include "src/net/QMAPIGenerate.h"

namespace {

std::string clockInApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }

void clockInGET(const char* api, const Json& parameters, const QMModelTable* responseClass, QMNetSuccess success,
                QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(clockInApi(api), false, parameters, responseClass, std::move(success),
                                            std::move(failure));
}

void clockInPOST(const char* api, const Json& parameters, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(clockInApi(api), false, parameters, nullptr, std::move(success),
                                             std::move(failure));
}

}  // namespace

void QMClockInService::getClockInDataWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    clockInGET("sign_page", Json::object(), &QMClockInPageModel::table(), std::move(success), std::move(failure));
}

void QMClockInService::clockInWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    clockInGET("sign_dopage", Json::object(), nullptr, std::move(success), std::move(failure));
}

void QMClockInService::getTreasureBoxWithTargetID(const std::optional<std::string>& targetID, QMNetSuccess success,
                                                  QMNetFailure failure) {
    Json parameters = Json::object();
    if (targetID) parameters["touid"] = *targetID;
    clockInGET("sign_mybox", parameters, &QMMyTreasureBoxModel::table(), std::move(success), std::move(failure));
}

void QMClockInService::turnOnAutoClockInModeWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    clockInPOST("sign_signOpen", Json::object(), std::move(success), std::move(failure));
}

void QMClockInService::queryClockInDetailWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    clockInGET("sign_page", Json::object(), &QMClockInNewModel::table(), std::move(success), std::move(failure));
}

void QMClockInService::retroactiveWithTimeStamp(double timeStamp, QMNetSuccess success, QMNetFailure failure) {
    clockInPOST("sign_supply", Json{{"time", timeStamp}}, std::move(success), std::move(failure));
}

void QMClockInService::queryClockInUserListWithStart(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    clockInGET("sign_dailyRecord", Json{{"start", start}, {"rows", rows}}, &QMClockInUserListModel::table(),
               std::move(success), std::move(failure));
}

void QMClockInService::queryClockInRecordWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    clockInGET("sign_recordList", Json::object(), &QMClockInRecordModel::table(), std::move(success),
               std::move(failure));
}
