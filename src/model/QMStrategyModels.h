#pragma once
// The teacher explanations (strategies) a user made or bought, as the personal page's
// strategy requests give them, and the reply of a user's joined teacher lessons.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMTeacherCourseListModel;

class QMStrategyBaseModel : public QMBaseModel {
public:
    std::optional<long long> albumID;   // "album_id": the strategy album; read as decimal text
    std::string strateTitle;            // "strate_title"
    std::string strateDesc;             // "strate_desc"
    std::optional<long long> learnCount;   // "strate_view"
    std::string coverUrlString;         // "strate_pic"
    // The album id as the strategy screens take it ("" when absent).
    std::string albumIDText() const { return albumID ? std::to_string(*albumID) : std::string(); }
    QM_MODEL(QMStrategyBaseModel)
};

class QMUserMadeStrategyModel : public QMStrategyBaseModel {
public:
    QM_MODEL(QMUserMadeStrategyModel)
};

class QMUserBoughtStrategyModel : public QMStrategyBaseModel {
public:
    std::optional<long long> buyTime;   // "create_time": the time of purchase
    QM_MODEL(QMUserBoughtStrategyModel)
};

// The data of "brivo_lessonmemberjoin": the user's total of joined lessons and a page of them.
class QMPersonCourseDataModel : public QMBaseModel {
public:
    long num = 0;                                                 // "lesson_num"
    std::vector<std::shared_ptr<QMTeacherCourseListModel>> lists;   // "lists"
    QM_MODEL(QMPersonCourseDataModel)
};
