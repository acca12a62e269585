#pragma once
// A teacher's facts: QMTeachModel as the teacher lists name them, BVTeachInfoModel with the
// profile a teacher fills in (video, pictures, languages).
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

// One language a teacher speaks, and the teacher's level in it.
class QMLanguage : public QMBaseModel {
public:
    std::string langStr;    // "lang_str"
    std::string levelStr;   // "level_str"
    QM_MODEL(QMLanguage)
};

class QMTeachModel : public QMBaseModel {
public:
    long userId = 0;            // "tch_id"
    std::string email;
    std::string nickName;       // "nickname"
    std::string mobile;
    long sex = 0;
    std::string country;
    std::string province;
    std::string city;
    std::string sign;
    std::string avatar;
    std::string price;
    long isOnline = 0;          // "is_online"
    std::string star;
    long totalOnline = 0;       // "total_online"
    long status = 0;
    long birthday = 0;
    std::string language;
    long createTime = 0;        // "create_time"
    long updateTime = 0;        // "update_time"
    long isexamine = 0;         // "is_examine"
    long orderOnline = 0;       // "order_online"
    long tchId = 0;
    std::string countryEnstr;   // "country_en"
    std::string countryChstr;   // "country_cn"
    long collect = 0;           // "is_collect"
    std::string levelName;      // "level_name"
    QM_MODEL(QMTeachModel)
};

class BVTeachInfoModel : public QMTeachModel {
public:
    long isExamine = 0;         // "is_examine"
    long isComplete = 0;        // "is_complete"
    long tchsId = 0;            // "tch_id"
    long isNotice = 0;          // "is_notice"
    std::string videoURl;       // "video"
    std::string videoPic;       // "video_pic" (no reply carries it)
    std::string audio;
    std::string education;
    std::string teachExperience;   // "teach_experience"
    std::string interest;
    std::vector<std::string> picArray;   // "pics"
    std::string profile;
    std::vector<std::shared_ptr<QMLanguage>> languageArray;   // "language"
    std::string isCollect;
    QM_MODEL(BVTeachInfoModel)
};
