#include "src/teacherchat/api/QMTeacherChatEndpoints.h"

#include "platform/core/Json.h"

Json QMTeacherBlockedParams::json() const { return Json{{"tch_id", teacherId}}; }

std::vector<QMEndpointRow> QMTeacherChatEndpoints::all() { return {QMRequest::row(blocked)}; }
