#pragma once
// The clock-in APIs, one class operation each. Nothing is cached: every request goes out with
// the cache flag off, and the callbacks get the request manager's answer unchanged (status 1
// with the mapped model, any other status with the raw data; failure on a transport error or
// when the access-token check keeps the request back).
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMClockInNewModel;
class QMClockInPageModel;
class QMClockInRecordModel;
class QMClockInUserListModel;
class QMMyTreasureBoxModel;

class QMClockInService {
public:
    QMClockInService() = delete;

    // GET "sign_page" read for the paged map (QMClockInPageModel).
    static void getClockInDataWithSuccess(QMSuccess<QMClockInPageModel> success, QMFailure failure);
    // GET "sign_dopage", raw data.
    static void clockInWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // GET "sign_mybox" {"touid"} (left out without a target), QMMyTreasureBoxModel.
    static void getTreasureBoxWithTargetID(const std::optional<std::string>& targetID,
                                           QMSuccess<QMMyTreasureBoxModel> success, QMFailure failure);
    // POST "sign_signOpen", raw data.
    static void turnOnAutoClockInModeWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // GET "sign_page" for the clock-in screen (QMClockInNewModel).
    static void queryClockInDetailWithSuccess(QMSuccess<QMClockInNewModel> success, QMFailure failure);
    // POST "sign_supply" {"time": the day's start as a number}: spends a make-up card.
    static void retroactiveWithTimeStamp(double timeStamp, QMSuccess<QMRawData> success, QMFailure failure);
    // GET "sign_dailyRecord" {"start", "rows"}: today's users (QMClockInUserListModel).
    static void queryClockInUserListWithStart(long start, long rows, QMSuccess<QMClockInUserListModel> success,
                                              QMFailure failure);
    // GET "sign_recordList": three months of records (QMClockInRecordModel).
    static void queryClockInRecordWithSuccess(QMSuccess<QMClockInRecordModel> success, QMFailure failure);
};
