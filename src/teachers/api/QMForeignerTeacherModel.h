#pragma once
// A foreign teacher as the teacher lists send it, and the query of the foreign-teacher list.
#include "src/foundation/model/QMBaseModel.h"

#include <cstdint>
#include <optional>
#include <string>

class QMForeignerTeacherModel : public QMBaseModel {
public:
    std::int64_t commonId = 0;      // "uc_id"
    std::int64_t teacherId = 0;     // "tch_id": identity of a row
    std::string email;              // "email"
    std::string nickName;           // "nickname"
    std::string mobile;             // "mobile"
    std::int64_t sex = 0;           // "sex": 1 male, else female
    std::string country;            // "country"
    std::string province;           // "province"
    std::string city;               // "city"
    std::string sign;               // "sign"
    std::string avatar;             // "avatar"
    std::string price;              // "price": decimal text
    std::int64_t isOnline = 0;      // "is_online": 1 online, 0 offline, other values busy
    std::string star;               // "star": decimal text
    std::int64_t totalOnline = 0;   // "total_online": seconds
    std::int64_t status = 0;        // "status"
    std::int64_t birthday = 0;      // "birthday"
    std::string language;           // "language"
    std::int64_t createTime = 0;    // "create_time"
    std::int64_t updateTime = 0;    // "update_time"
    std::int64_t isexamine = 0;     // "is_examine"
    std::int64_t orderOnline = 0;   // "order_online"
    std::string countryEnstr;       // "country_en"
    std::string countryChstr;       // "country_cn": shown in the list
    std::int64_t collect = 0;       // "is_collect"
    std::string levelName;          // "level_name"
    std::int64_t is_top = 0;        // "is_top": 1 recommended
    QM_MODEL(QMForeignerTeacherModel)
};

// The query of the foreign-teacher list; only set members are sent.
class QMSearchQuery : public Object {
public:
    int teachType = 0;      // sent as "is_online" when not 0
    std::optional<std::string> keyWord;   // sent as "q" when set
    long start = 0;         // always sent
    long rows = 0;          // sent when not 0
};
