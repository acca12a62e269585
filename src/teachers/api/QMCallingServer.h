#pragma once
// The teacher-call pre-check that tells a screen whether a foreign teacher's call may go ahead
// and how many seconds the learner can pay for. The service only sends and hands the reply
// over (its data mapped on status 1, raw otherwise); every decision on it belongs to the
// calling screen.
#include "src/net/QMBaseService.h"

#include <functional>
#include <memory>
#include <string>

class QMForeignTeacherCheckModel;

namespace QMTeacherEndpoints {
struct ForeignCheckCallParams;
}

class QMCallingServer : public QMBaseService {
public:
    // "brivo_check_call" (data: QMForeignTeacherCheckModel), "uc_id" set to the learner's common
    // id ("0" without one).
    void postForeignTeachercallingCheckAll(const QMTeacherEndpoints::ForeignCheckCallParams& parameters,
                                           QMSuccess<QMForeignTeacherCheckModel> success, QMFailure failure);

    // The learner's common id as the pre-check sends it under "uc_id".
    static std::string commonUserIdOrZero();
};
