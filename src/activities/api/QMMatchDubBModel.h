#pragma once
// One work entered in a dubbing contest: a row of the contest's rank list and of its newest
// works. Every property is text.
#include "src/foundation/model/QMBaseModel.h"

#include <string>

class QMMatchDubBModel : public QMBaseModel {
public:
    std::string dubbingId;      // "id"
    std::string dubbingUid;     // "uid"
    std::string matchId;        // "contest_id"
    std::string createTime;     // "create_time"
    std::string coursePic;      // "pic": cover of the work's material
    std::string nickName;       // "nickname"
    std::string avatar;         // "avatar"
    std::string courseTitle;    // "course_title"
    std::string dubbingScore;   // "score": the work's value in the contest's ranking
    std::string rankType;       // copied from the contest by its page before the row shows
    QM_MODEL(QMMatchDubBModel)
};
