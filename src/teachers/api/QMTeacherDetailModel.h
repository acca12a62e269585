#pragma once
// A foreign teacher's record as "brivo_teacher_detail" sends it: the whole reply
// (QMTeacherDetailModel), the teacher (QMTeacherDetailDataModel) and the languages the teacher
// speaks (QMLanguageModel). The record's members are read under their own names.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMLanguageModel : public QMBaseModel {
public:
    unsigned long long tch_lang_id = 0;
    unsigned long long tch_id = 0;
    unsigned long long lang = 0;
    unsigned long long level = 0;
    std::string lang_str;    // the language's name
    std::string level_str;   // how well the teacher speaks it
    QM_MODEL(QMLanguageModel)
};

class QMTeacherDetailDataModel : public QMBaseModel {
public:
    long long tch_id = 0;
    long long uc_id = 0;
    std::string nickname;
    std::string avatar;
    std::string country;
    std::string province;
    std::string city;
    long long sex = 0;             // 1 male, else female
    std::string star;              // decimal text
    std::string total_online;      // seconds, as text
    long long birthday = 0;
    long long is_online = 0;       // 0 offline, 1 online, other values busy
    std::string price;             // per minute; 0 is free
    std::string video;
    std::string video_pic;
    std::vector<std::string> pics;   // photo URLs
    std::string profile;
    std::string teach_experience;
    std::string education;
    std::string interest;
    long long comments = 0;          // number of reviews
    std::string country_en;
    std::string country_cn;
    std::vector<std::shared_ptr<QMLanguageModel>> language;
    std::string lang_str;
    std::string level_str;
    long long level_id = 0;
    std::string level_name;
    std::string tvm_id;              // the teacher's user id here; above 0 when there is a person page

    // "%@：%@\n" per language that has both its name and its level.
    std::string languageLines() const;
    // Whether the teacher has a person page in the dubbing community (tvm_id above 0).
    bool hasPersonPage() const;
    QM_MODEL(QMTeacherDetailDataModel)
};

class QMTeacherDetailModel : public QMBaseModel {
public:
    std::shared_ptr<QMTeacherDetailDataModel> dataModel;   // "data"
    long long code = 0;
    std::string msg;
    QM_MODEL(QMTeacherDetailModel)
};
