#pragma once
// The teachers' information service. Least form: the addresses of the information pages
// (among them "deposit_url", the page that explains recharging); completed by the teachers
// feature.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

class QMCommentTeacherService : public Object {
public:
    // POST "voiceTeacher_report" without cache or model class: data is a dictionary of page
    // addresses.
    void queryReportUrl(const Json& params, QMNetSuccess success, QMNetFailure failure);
};
