#include "src/activities/api/QMClockInModels.h"

#include "platform/core/Calendar.h"
#include "src/foundation/model/QMModelTableBuilder.h"

#include <cmath>

void QMClockInDayModel::setTimeStamp(const std::optional<double>& time) {
    timeStamp = time;
    if (!time) return;
    static const Calendar calendar(TimeZone::forSecondsFromGMT(kQMClockInZoneSeconds));
    const auto parts = calendar.components(Date(std::trunc(*time)));
    year = parts.year;
    month = parts.month;
    day = parts.day;
    status = QMClockInDayStatusClockedIn;
}

std::shared_ptr<QMClockInDayModel> QMClockInDayModel::dayAt(double time) {
    auto day = std::make_shared<QMClockInDayModel>();
    day->setTimeStamp(time);
    return day;
}

QM_MODEL_TABLE(QMClockInDayModel, QMBaseModel) {
    QM_SETTER(t, timeStamp, "time", &QMClockInDayModel::setTimeStamp);
}

QM_MODEL_TABLE(QMClockInWeekRecordModel, QMBaseModel) {
    QM_MODEL_LIST(t, lastWeekRecord, "last_week");
    QM_MODEL_LIST(t, thisWeekRecord, "this_week");
}

QM_MODEL_TABLE(QMClockInRecordModel, QMBaseModel) {
    QM_NUMBER(t, continousCountBeforeTwoMonth, "continuite_day");
    QM_MODEL_LIST(t, currentMonthRecord, "now_mon");
    QM_MODEL_LIST(t, previousMonthRecord, "second_mon");
    QM_MODEL_LIST(t, beforePreviousMonthRecord, "start_mon");
}

QM_MODEL_TABLE(QMClockInMedalModel, QMBaseModel) {
    QM_NUMBER(t, identifier, "id");
    QM_FIELD(t, title);
    QM_NUMBER(t, needDays, "day");
    QM_FIELD(t, imageUrlString, "pic");
    QM_NUMBER(t, hasGot, "is_get");
}

QM_MODEL_TABLE(QMClockInPrizeModel, QMBaseModel) {
    QM_NUMBER(t, identifier, "id");
    QM_FIELD(t, prizeId, "prize_id");
    QM_NUMBER(t, userId, "uid");
    QM_NUMBER(t, startTime, "start_time");
    QM_NUMBER(t, endTime, "end_time");
    QM_FIELD(t, prizeName, "title");
    QM_NUMBER(t, effective, "day");
    QM_FIELD(t, imageUrlString, "pic");
    QM_FIELD(t, decString, "dec");
    QM_NUMBER(t, prizeType, "type");
}

QM_MODEL_TABLE(QMMyTreasureBoxModel, QMBaseModel) {
    QM_MODEL_LIST(t, medalArray, "medal_list");
    QM_MODEL_LIST(t, prizeArray, "card_list");
}

QM_MODEL_TABLE(QMClockInNewModel, QMBaseModel) {
    QM_FIELD(t, rankTitle, "sign_rank");
    QM_NUMBER(t, continousClockInCount, "day");
    QM_NUMBER(t, totalClockInCount, "total_day");
    QM_NUMBER(t, clockInOpenCount, "join_day");
    QM_NUMBER(t, cardCount, "card_num");
    QM_NUMBER(t, todayClockIn, "today_sign");
    QM_NUMBER(t, nowTime, "now_time");
    QM_NUMBER(t, registTime, "reg_time");
    QM_NUMBER(t, lastChestTime, "open_bag_time");
    QM_MODEL_FIELD(t, weekRecord, "week_record");
    QM_MODEL_FIELD(t, treasureBox, "box");
    QM_MODEL_FIELD(t, medal);
    QM_MODEL_FIELD(t, prize);
    QM_FIELD(t, shareTitle, "share_title");
    QM_FIELD(t, shareContent, "share_description");
    QM_FIELD(t, shareImageUrlString, "share_pic");
    QM_FIELD(t, shareUrlString, "share_url");
}

QM_MODEL_TABLE(QMClockInSuccessModel, QMBaseModel) {
    QM_EXCLUDED(t, title);
    QM_EXCLUDED(t, imageUrlString);
}

QM_MODEL_TABLE(QMClockInUserModel, QMBaseModel) {
    QM_NUMBER(t, userID, "uid");
    QM_FIELD(t, nickname);
    QM_FIELD(t, avatarUrlString, "avatar");
}

QM_MODEL_TABLE(QMClockInUserListModel, QMBaseModel) {
    QM_NUMBER(t, totalCount, "total");
    QM_MODEL_LIST(t, usersArray, "lists");
}

QM_MODEL_TABLE(QMClockInPageModel, QMBaseModel) {
    QM_NUMBER(t, continuousClockInDays, "day");
    QM_NUMBER(t, todayClockInStatus, "today_flag");
    QM_FIELD(t, encourageWord, "encourage_lang");
    QM_NUMBER(t, daysPerpage, "page_number");
    QM_FIELD(t, smallChestLocation, "small_bag");
    QM_FIELD(t, bigChestLocation, "big_bag");
    QM_MODEL_FIELD(t, medal);
    QM_NUMBER(t, autoClockIn, "if_open");
    QM_MODEL_FIELD(t, prizeModel, "prize");
}
