#pragma once
// The learner's call records: a page of the voice-teacher or foreign-teacher calls, and the
// deletion of one. Each screen owns its own service; outcomes go to the caller's callbacks
// unchanged and the service shows nothing.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

namespace QMTeacherEndpoints {
struct DeleteCallParams;
struct DeleteForeignCallParams;
}  // namespace QMTeacherEndpoints

class QMChattingRecordModel;
class QMForeignChatRecordModel;

class QMChattingRecordService : public Object {
public:

    // GET "voiceTeacher_call_list" with "start" and "rows"; data mapped to QMChattingRecordModel.
    void queryChattingRecordWithStart(long start, long rows, QMSuccess<QMList<QMChattingRecordModel>> success,
                                      QMFailure failure);
    // POST "voiceTeacher_deleteCall" with the caller's parameters ("cid").
    void deleteChattingRecordWithParams(const QMTeacherEndpoints::DeleteCallParams& params, QMSuccess<QMRawData> success, QMFailure failure);
    // GET "brivo_calls" with "start" and "rows"; data mapped to QMForeignChatRecordModel.
    void queryForeignChattingRecordWithStart(long start, long rows, QMSuccess<QMList<QMForeignChatRecordModel>> success,
                                             QMFailure failure);
    // POST "brivo_del_call" with the caller's parameters ("uc_id" and "cid").
    void deleteForeignChattingRecordWithParams(const QMTeacherEndpoints::DeleteForeignCallParams& params, QMSuccess<QMRawData> success, QMFailure failure);
};
