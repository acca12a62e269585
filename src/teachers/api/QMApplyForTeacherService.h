#pragma once
// The teacher application's requests: which conditions the user meets, and the application
// itself. Only the common parameters go out; every outcome goes to the caller's callbacks.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

class QMApplyForTeacherService : public QMBaseService {
public:

    // GET "voiceTeacher_apply_privilege" (no cache, 30 s): status, msg and the data object
    // ("is_mobile", "need_shows", "total_shows", "need_fans", "total_fans").
    void queryQualificationWithSuccess(QMSuccess<QMRawData> success, QMFailure failure);
    // POST "voiceTeacher_add": the whole reply.
    void queryToApplyForTeacherWithSuccessBlock(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
    // POST "voiceTeacher_apply_privilege": the whole reply.
    void queryQualificationWithSuccessBlock(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
