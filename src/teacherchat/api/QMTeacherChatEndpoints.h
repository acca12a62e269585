#pragma once
// The teacher chat API: whether the teacher of a conversation blocked the student, declared once
// with its parameters.
#include "src/net/QMEndpoint.h"

#include <string>

// The teacher a student writes to.
struct QMTeacherBlockedParams {
    std::string teacherId;
    QM_PARAMS(QMParam("tch_id", &QMTeacherBlockedParams::teacherId))
};

namespace QMTeacherChatEndpoints {

// A reply with status 0 says the teacher blocked the student.
QM_ENDPOINT(blocked, QMEndpoint<QMTeacherBlockedParams, QMRawData>{"brivo_blocked", QMHTTPMethod::POST});

}  // namespace QMTeacherChatEndpoints
