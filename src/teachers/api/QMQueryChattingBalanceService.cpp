#include "src/teachers/api/QMQueryChattingBalanceService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMQueryChattingBalanceService::queryChattingBalanceWithCid(const std::string& cid, QMSuccess<QMRawData> success,
                                                                QMFailure failure) {
    QMTeacherEndpoints::balance.send({cid}, std::move(success), std::move(failure));
}
