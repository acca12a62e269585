#include "src/teachers/api/QMChattingRecordService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMChattingRecordModel.h"

using namespace QMTeacherEndpoints;

void QMChattingRecordService::queryChattingRecordWithStart(long start, long rows,
                                                           QMSuccess<QMList<QMChattingRecordModel>> success,
                                                           QMFailure failure) {
    QMTeacherEndpoints::callList.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteChattingRecordWithParams(const DeleteCallParams& params, QMSuccess<QMRawData> success,
                                                             QMFailure failure) {
    QMTeacherEndpoints::deleteCall.send(params, std::move(success), std::move(failure));
}

void QMChattingRecordService::queryForeignChattingRecordWithStart(long start, long rows,
                                                                  QMSuccess<QMList<QMForeignChatRecordModel>> success,
                                                                  QMFailure failure) {
    QMTeacherEndpoints::foreignCalls.send(QMPageParams{start, rows}, std::move(success), std::move(failure));
}

void QMChattingRecordService::deleteForeignChattingRecordWithParams(const DeleteForeignCallParams& params, QMSuccess<QMRawData> success,
                                                                    QMFailure failure) {
    QMTeacherEndpoints::deleteForeignCall.send(params, std::move(success), std::move(failure));
}
