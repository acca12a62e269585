#pragma once
// The activity list and joining, asked the older way (whole replies, no model); nothing in the
// app uses it: the live activity requests are QMActivityService's. QMUserPayActivityModel reads
// an activity with every field as text.
#include "src/foundation/model/QMBaseModel.h"
#include "src/net/QMNetWorkManager.h"

#include <memory>
#include <string>

class QMUserPayActivityModel : public QMBaseModel {
public:
    std::string activityID;   // "id"
    std::string title;
    std::string desc;
    std::string condition;
    std::string prize;
    std::string pic;
    std::string type;
    std::string isRepeat;     // "is_repeat"
    QM_MODEL(QMUserPayActivityModel)
};

class QMPayActivityServer : public Object {
public:
    // GET "funds_activity" {"auth_token"}: the decoded reply as it is.
    void getPayActivity(QMNetReplySuccess success, QMNetFailure failBlock);
    // GET "funds_joinActivity" with the caller's parameters unchanged.
    void getRewardWithParams(const Json& params, QMNetReplySuccess success, QMNetFailure fail);
};
