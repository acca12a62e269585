#pragma once
// Activities as the server runs them (recharge offers, offers claimed with a tap, web pages,
// target words), the device's show record of a pop-up activity, and the record QMUgcactiveModel.
//
// Activity types: 1 recharge (pays `condition` yuan through Alipay), 2 claim, 3 web page, 4
// nothing, 5 web page drawn as a recharge row, 6 target word in `url`. States for this user:
// 0 not started, 1 joined, 2 under way, 3 ended, 5 the list's own "往期活动" header row.
#include "platform/core/JsonFwd.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>

class QMActivityModel : public QMBaseModel {
public:
    long long activityId = 0;   // "id": only ids of 1 and above are activities
    std::string title;          // "title"
    std::string desc;           // "desc"
    std::string condition;      // "condition": for type 1 the amount in yuan, a decimal text
    std::string prize;          // "prize"
    std::string pic;            // "pic"
    long type = 0;              // "type"
    std::string url;            // "url": a web page, or a target word for type 6
    long is_repeat = 0;         // "is_repeat": 0 once joined is done with
    long status = 0;            // "status"
    std::string join_desc;      // "join_desc"
    std::string begin_time;     // "begin_time": seconds since 1970, decimal
    std::string end_time;       // "end_time"
    std::string is_share;       // "is_share": "1" when its page offers sharing
    std::string sharepicUrl;    // "share_pic"
    std::string dateString;     // filled by the activity list: "MM月dd日-MM月dd日"
    std::string activityType;   // filled by the pop-up schedule: the position's analytics event
    float height = 0;           // filled by the activity list: the title's height

    // The list's "往期活动" header record.
    static std::shared_ptr<QMActivityModel> headerRecord();
    QM_MODEL(QMActivityModel)
};

// The device's show record of one pop-up activity: when it was last shown, and whether it may
// show again (NO once "不再显示" was ticked).
class QMActivityLocalModel : public QMBaseModel {
public:
    long long activityId = 0;     // "activityId"
    long long lastShowTime = 0;   // "lastShowTime": whole seconds since 1970
    bool needShow = true;         // "needShow"

    static std::shared_ptr<QMActivityLocalModel> initWithJSONDictionary(const Json& dictionary);
    QM_MODEL(QMActivityLocalModel)
};

class QMUgcactiveModel : public QMBaseModel {
public:
    std::string icon;
    std::string title;
    std::string sub_title;
    std::string url;
    QM_MODEL(QMUgcactiveModel)
};
