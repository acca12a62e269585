#include "src/teachers/api/QMChattingRecordService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMChattingRecordModel.h"

namespace {
Json pageParameters(long start, long rows) {
    Json parameters = Json::object();
    parameters["start"] = start;
    parameters["rows"] = rows;
    return parameters;
}
}   // namespace

void QMChattingRecordService::queryChattingRecordWithStart(long start, long rows,
                                                           QMSuccess<QMList<QMChattingRecordModel>> success,
                                                           QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::callList, pageParameters(start, rows), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteChattingRecordWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                             QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::deleteCall, params, std::move(success), std::move(failure));
}

void QMChattingRecordService::queryForeignChattingRecordWithStart(long start, long rows,
                                                                  QMSuccess<QMList<QMForeignChatRecordModel>> success,
                                                                  QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::foreignCalls, pageParameters(start, rows), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteForeignChattingRecordWithParams(const Json& params, QMSuccess<QMRawData> success,
                                                                    QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::deleteForeignCall, params, std::move(success), std::move(failure));
}
