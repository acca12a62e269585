#include "src/teachers/rating/QMCommentTeacherService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

void QMCommentTeacherService::queryReportUrl(const Json& params, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(QMAPIGenerate::sharedInstance()->API("voiceTeacher_report").value_or(""), false,
                                             params, nullptr, std::move(success), std::move(failure));
}
