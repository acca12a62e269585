#pragma once
// Voice teachers (the Chinese teachers of the "voiceTeacher_" APIs): one teacher of a list,
// the list reply, and the signed-in user's standing as a voice teacher.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMDubTeacherModel : public QMBaseModel {
public:
    std::string teacherID;      // "tch_id"
    std::string commonID;       // "uc_id"
    std::string price;          // "price"
    std::string totalTime;      // "total_time": seconds taught, as text
    std::string nickname;       // "nickname"
    std::string avatar;         // "avatar"
    std::string onlineStatus;   // "is_online": "1" busy, "2" online, other values offline (text)
    long sex = 0;               // "sex": 1 male, 2 female, other values none
    long top = 0;               // "top": 1 recommended
    std::string dubbingRank;    // "rank"
    long talentStatus = 0;      // "is_talent": 2 certified talent
    std::string dav;            // own name: non-empty for a certified account
    QM_MODEL(QMDubTeacherModel)
};

class QMDubTeacherRootModel : public QMBaseRootModel {
public:
    std::vector<std::shared_ptr<QMDubTeacherModel>> datas;   // "data"
    QM_MODEL(QMDubTeacherRootModel)
};

class QMTeacherStatueModel : public QMBaseModel {
public:
    long isTeacher = 0;      // "is_teacher": 1 for a voice teacher
    long teacheStatus = 0;   // "status"
    QM_MODEL(QMTeacherStatueModel)
};

class QMTeacherStatueRootModel : public QMBaseRootModel {
public:
    std::shared_ptr<QMTeacherStatueModel> teacherStatueModel;   // "data"
    QM_MODEL(QMTeacherStatueRootModel)
};
