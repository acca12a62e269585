#pragma once
// One page of a teacher's reviews as "brivo_comments" sends it (the whole reply), and one review.
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <string>
#include <vector>

class QMTeacherCommentsDataModel : public QMBaseModel {
public:
    long long comments_id = 0;   // "id"
    long long teacher_id = 0;    // "tch_id"
    std::string nickname;
    long long user_id = 0;       // "uid"
    std::string avatar;
    std::string content;
    std::string teach_star;      // the stars given, decimal text
    long long create_time = 0;   // seconds since 1970
    long long u_from = 0;        // 1 for the review of a lesson call
    QM_MODEL(QMTeacherCommentsDataModel)
};

class QMTeacherCommentsModel : public QMBaseModel {
public:
    // "data": the page's reviews in server order; empty when the reply had none.
    std::vector<std::shared_ptr<QMTeacherCommentsDataModel>> dataModel;
    // Whether the reply carried a "data" list at all.
    bool hasData = false;
    QM_MODEL(QMTeacherCommentsModel)
};
