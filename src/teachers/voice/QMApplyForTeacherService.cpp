#include "src/teachers/voice/QMApplyForTeacherService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"

namespace {
std::string applyApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
}  // namespace

void QMApplyForTeacherService::queryQualificationWithSuccess(QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(applyApi("voiceTeacher_apply_privilege"), false, Json::object(), nullptr, std::move(success),
                                            std::move(failure));
}

void QMApplyForTeacherService::queryToApplyForTeacherWithSuccessBlock(QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(applyApi("voiceTeacher_add"), Json::object(), nullptr, std::move(successBlock),
                                             std::move(failBlock));
}

void QMApplyForTeacherService::queryQualificationWithSuccessBlock(QMNetReplySuccess successBlock, QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(applyApi("voiceTeacher_apply_privilege"), Json::object(), nullptr, std::move(successBlock),
                                             std::move(failBlock));
}
