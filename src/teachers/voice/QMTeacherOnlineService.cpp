#include "src/teachers/voice/QMTeacherOnlineService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/teachers/voice/QMDubTeacherModel.h"

namespace {
std::string voiceServiceApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
Json onlineParameters(bool online) { return Json{{"type", online ? 1 : 2}}; }
}  // namespace

void QMDubTeacherService::queryTeachersWithStart(long start, long rows, QMNetSuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(voiceServiceApi("voiceTeacher_teacher_list"), false, Json{{"start", start}, {"rows", rows}},
                                            &QMDubTeacherModel::table(), std::move(success), std::move(failure));
}

void QMTeacherOnlineService::setTeacherOnline(bool online, QMNetReplySuccess success, QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(voiceServiceApi("voiceTeacher_tch_online"), onlineParameters(online), nullptr,
                                             std::move(success), std::move(failure));
}

void QMTeacherOnlineService::setSycTeacherOnline(bool online, QMNetReplySuccess, QMNetFailure) {
    QMNetWorkManager::sharedInstance()->POSTWithSyc(voiceServiceApi("voiceTeacher_tch_online"), onlineParameters(online));
}

void QMTeacherOnlineService::queryIsOnlineTeacherID(const std::string& teacherID, QMNetReplySuccess success,
                                                    QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(voiceServiceApi("voiceTeacher_is_online"), Json{{"tch_id", teacherID}}, nullptr,
                                             std::move(success), std::move(failure));
}

void QMTeacherOnlineService::queryIsTeacherOrStudent(const Json& parameters, QMNetReplySuccess success,
                                                     QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(voiceServiceApi("voiceTeacher_is_teacher"), parameters,
                                             &QMTeacherStatueRootModel::table(), std::move(success), std::move(failure));
}

void QMTeacherOnlineNoticeService::setTeacherOnlineNotice(const Json& parameters, QMNetReplySuccess success,
                                                          QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(voiceServiceApi("voiceTeacher_onlineNotice"), parameters, nullptr, std::move(success),
                                             std::move(failure));
}

void QMTeacherChangePriceServer::postTeacherChangePrice(const Json& parameters, QMNetReplySuccess successBlock,
                                                        QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->POST(voiceServiceApi("voiceTeacher_up_price"), parameters, nullptr, std::move(successBlock),
                                             std::move(failBlock));
}

void QMTeacherChangePriceServer::queryTeacherPriceList(const Json& parameters, QMNetReplySuccess successBlock,
                                                       QMNetFailure failBlock) {
    QMNetWorkManager::sharedInstance()->GET(voiceServiceApi("voiceTeacher_priceList"), parameters, nullptr, std::move(successBlock),
                                            std::move(failBlock));
}
