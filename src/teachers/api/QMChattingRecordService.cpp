#include "src/teachers/api/QMChattingRecordService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMChattingRecordModel.h"

using namespace QMTeacherEndpoints;

void QMChattingRecordService::queryChattingRecordWithStart(long start, long rows,
                                                           QMSuccess<QMList<QMChattingRecordModel>> success,
                                                           QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::callList, QMPageParams{start, rows}.json(), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteChattingRecordWithParams(const DeleteCallParams& params, QMSuccess<QMRawData> success,
                                                             QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::deleteCall, params.json(), std::move(success), std::move(failure));
}

void QMChattingRecordService::queryForeignChattingRecordWithStart(long start, long rows,
                                                                  QMSuccess<QMList<QMForeignChatRecordModel>> success,
                                                                  QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::foreignCalls, QMPageParams{start, rows}.json(), std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteForeignChattingRecordWithParams(const DeleteForeignCallParams& params, QMSuccess<QMRawData> success,
                                                                    QMFailure failure) {
    QMRequest::send(QMTeacherEndpoints::deleteForeignCall, params.json(), std::move(success), std::move(failure));
}
