#pragma once
// The models of the daily clock-in: the page state of "sign_page" (two readings: the clock-in
// screen's and the paged map's), the days of the strip and of the month calendar, the three
// months of records, the treasure box with its medals and prizes, today's users, and the pages
// of the success pop-up (made on the device).
//
// Every "today" of the clock-in comes from the server's `nowTime`; dates are calendar dates in
// the fixed zone UTC+8 whatever the device's zone.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Seconds east of UTC of the clock-in's calendar.
inline constexpr long kQMClockInZoneSeconds = 28800;

// Status of a day of the strip or the month calendar.
enum QMClockInDayStatus : unsigned long {
    QMClockInDayStatusBlank = 0,       // month calendar: a grid place outside the month
    QMClockInDayStatusPast = 1,        // past, cannot be made up (or, in the month, no record)
    QMClockInDayStatusClockedIn = 2,   // clocked in
    QMClockInDayStatusMakeUp = 3,      // one of the six days before today, can be made up
    QMClockInDayStatusChest = 4,       // the next chest day
    QMClockInDayStatusToday = 5,       // today or a later day
};

class QMClockInDayModel : public QMBaseModel {
public:
    std::optional<double> timeStamp;   // "time": a moment within the day
    long year = 0;                     // of timeStamp in UTC+8
    long month = 0;
    long day = 0;
    unsigned long status = 0;          // QMClockInDayStatus
    bool isToday = false;
    std::string displayString;         // the strip's text: "今日", "补签" or "M.dd"

    // Stores the moment, derives year, month and day in UTC+8 from its whole seconds and marks
    // the day clocked in (every day the server sends is one).
    void setTimeStamp(const std::optional<double>& time);
    static std::shared_ptr<QMClockInDayModel> dayAt(double time);
    QM_MODEL(QMClockInDayModel)
};

class QMClockInWeekRecordModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMClockInDayModel>> lastWeekRecord;   // "last_week"
    std::vector<std::shared_ptr<QMClockInDayModel>> thisWeekRecord;   // "this_week"
    QM_MODEL(QMClockInWeekRecordModel)
};

class QMClockInRecordModel : public QMBaseModel {
public:
    long continousCountBeforeTwoMonth = 0;                                        // "continuite_day"
    std::vector<std::shared_ptr<QMClockInDayModel>> currentMonthRecord;           // "now_mon"
    std::vector<std::shared_ptr<QMClockInDayModel>> previousMonthRecord;          // "second_mon"
    std::vector<std::shared_ptr<QMClockInDayModel>> beforePreviousMonthRecord;    // "start_mon"
    QM_MODEL(QMClockInRecordModel)
};

class QMClockInMedalModel : public QMBaseModel {
public:
    long identifier = 0;          // "id": 0 or less is no medal
    std::string title;            // "title"
    long needDays = 0;            // "day": streak days the medal needs
    std::string imageUrlString;   // "pic"
    long hasGot = 0;              // "is_get": nonzero once earned
    QM_MODEL(QMClockInMedalModel)
};

class QMClockInPrizeModel : public QMBaseModel {
public:
    long identifier = 0;                 // "id": this holding
    std::optional<long> prizeId;         // "prize_id": a prize without it is not announced
    long userId = 0;                     // "uid"
    long startTime = 0;                  // "start_time"
    long endTime = 0;                    // "end_time"
    std::string prizeName;               // "title"
    long effective = 0;                  // "day": nonzero while valid
    std::string imageUrlString;          // "pic"
    std::string decString;               // "dec": the pop-up's title
    long prizeType = 0;                  // "type": 1 shows beside the medals
    QM_MODEL(QMClockInPrizeModel)
};

class QMMyTreasureBoxModel : public QMBaseModel {
public:
    std::vector<std::shared_ptr<QMClockInMedalModel>> medalArray;   // "medal_list"
    std::vector<std::shared_ptr<QMClockInPrizeModel>> prizeArray;   // "card_list"
    QM_MODEL(QMMyTreasureBoxModel)
};

// The state of the clock-in screen ("sign_page").
class QMClockInNewModel : public QMBaseModel {
public:
    std::string rankTitle;                // "sign_rank"
    long continousClockInCount = 0;       // "day": includes today once today is clocked in
    long totalClockInCount = 0;           // "total_day"
    long clockInOpenCount = 0;            // "join_day"
    long cardCount = 0;                   // "card_num": make-up cards held
    long todayClockIn = 0;                // "today_sign"
    long long nowTime = 0;                // "now_time": the server's present moment
    long long registTime = 0;             // "reg_time"
    long long lastChestTime = 0;          // "open_bag_time"
    std::shared_ptr<QMClockInWeekRecordModel> weekRecord;   // "week_record"
    std::shared_ptr<QMClockInRecordModel> recordList;       // not mapped: comes from "sign_recordList"
    std::shared_ptr<QMMyTreasureBoxModel> treasureBox;      // "box"
    std::shared_ptr<QMClockInMedalModel> medal;             // "medal": to announce
    std::shared_ptr<QMClockInPrizeModel> prize;             // "prize": to announce
    std::string shareTitle;               // "share_title"
    std::string shareContent;             // "share_description"
    std::string shareImageUrlString;      // "share_pic"
    std::string shareUrlString;           // "share_url"
    QM_MODEL(QMClockInNewModel)
};

// One page of the success pop-up, made on the device.
class QMClockInSuccessModel : public QMBaseModel {
public:
    std::string title;
    std::string imageUrlString;
    QM_MODEL(QMClockInSuccessModel)
};

class QMClockInUserModel : public QMBaseModel {
public:
    long userID = 0;               // "uid"
    std::string nickname;          // "nickname"
    std::string avatarUrlString;   // "avatar"
    QM_MODEL(QMClockInUserModel)
};

class QMClockInUserListModel : public QMBaseModel {
public:
    long totalCount = 0;                                         // "total"
    std::vector<std::shared_ptr<QMClockInUserModel>> usersArray;   // "lists"
    QM_MODEL(QMClockInUserListModel)
};

// "sign_page" read for the paged map of clock-in days.
class QMClockInPageModel : public QMBaseModel {
public:
    long continuousClockInDays = 0;   // "day"
    long todayClockInStatus = 0;      // "today_flag"
    std::string encourageWord;        // "encourage_lang"
    long daysPerpage = 0;             // "page_number"
    std::string smallChestLocation;   // "small_bag": 1-based days of a page, comma separated
    std::string bigChestLocation;     // "big_bag"
    std::shared_ptr<QMClockInMedalModel> medal;        // "medal"
    bool autoClockIn = false;                          // "if_open"
    std::shared_ptr<QMClockInPrizeModel> prizeModel;   // "prize"
    QM_MODEL(QMClockInPageModel)
};
