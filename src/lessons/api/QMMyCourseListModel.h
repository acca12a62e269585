#pragma once
// One lesson the learner bought, as the bought-lessons list gives it. Every field is text.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMEndpoint.h"

#include <string>

struct QMMyLessonsParams;

class QMMyCourseListModel : public QMBaseModel {
public:
    std::string ID;            // "id": passed to the lesson page as its ID
    std::string buyerId;       // "Id"
    std::string userId;        // "uid"
    std::string createTime;    // "create_time"
    std::string courseTitle;   // "title"
    std::string lessonId;      // "lesson_id"
    std::string teacherId;     // "tch_id"
    std::string price;
    std::string totalTime;     // "total_time": minutes
    std::string leftTime;      // "lesson_time": minutes left
    std::string endTime;       // "end_time": seconds since 1970
    std::string courseStatus;  // "state": "1" while the lesson runs
    std::string cover;
    std::string uc_id;
    std::string file_path;
    std::string nickname;
    std::string avatar;
    QM_MODEL(QMMyCourseListModel)
};

// The learner's bought lessons ("brivo_lesson_my_join", GET without the response cache); the
// reply's data as a list of QMMyCourseListModel. Kept beside the lessons, which read it, so the
// teachers' code can link the lessons without a cycle.
class QMMyCourseListServer {
public:
    void queryCourseDataWithParameters(const QMMyLessonsParams& parameters,
                                       QMSuccess<QMList<QMMyCourseListModel>> success, QMFailure fail);
};
