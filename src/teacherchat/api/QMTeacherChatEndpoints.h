#pragma once
// The teacher chat API: whether the teacher of a conversation blocked the student, declared once
// with its parameters.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

// The teacher a student writes to.
struct QMTeacherBlockedParams {
    std::string teacherId;   // "tch_id"
    Json json() const;
};

namespace QMTeacherChatEndpoints {

// QMTeacherBlockedParams; a reply with status 0 says the teacher blocked the student.
inline constexpr QMEndpoint<QMJsonParams, QMRawData> blocked{"brivo_blocked", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMTeacherChatEndpoints
