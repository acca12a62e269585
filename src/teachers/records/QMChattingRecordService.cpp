#include "src/teachers/records/QMChattingRecordService.h"

#include "platform/core/Json.h"
#include "src/net/QMAPIGenerate.h"
#include "src/teachers/records/QMChattingRecordModel.h"

namespace {
std::string recordApi(const char* name) { return QMAPIGenerate::sharedInstance()->API(name).value_or(""); }
Json pageParameters(long start, long rows) {
    Json parameters = Json::object();
    parameters["start"] = start;
    parameters["rows"] = rows;
    return parameters;
}
}  // namespace

void QMChattingRecordService::queryChattingRecordWithStart(long start, long rows, QMNetSuccess success,
                                                           QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(recordApi("voiceTeacher_call_list"), false, pageParameters(start, rows),
                                            &QMChattingRecordModel::table(), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteChattingRecordWithParams(const Json& params, QMNetSuccess success,
                                                             QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(recordApi("voiceTeacher_deleteCall"), false, params, nullptr,
                                             std::move(success), std::move(failure));
}

void QMChattingRecordService::queryForeignChattingRecordWithStart(long start, long rows, QMNetSuccess success,
                                                                  QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->GET(recordApi("brivo_calls"), false, pageParameters(start, rows),
                                            &QMForeignChatRecordModel::table(), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteForeignChattingRecordWithParams(const Json& params, QMNetSuccess success,
                                                                    QMNetFailure failure) {
    QMNetWorkManager::sharedInstance()->POST(recordApi("brivo_del_call"), false, params, nullptr, std::move(success),
                                             std::move(failure));
}
