#include "src/teachers/api/QMTeacherOnlineNoticeService.h"

#include "platform/core/Json.h"
#include "src/teachers/api/QMTeacherEndpoints.h"

void QMTeacherOnlineNoticeService::setTeacherOnlineNotice(const QMTeacherEndpoints::OnlineNoticeParams& parameters,
                                                          QMSuccess<QMRawData> success, QMFailure failure) {
    QMTeacherEndpoints::onlineNotice.send(parameters, std::move(success), std::move(failure));
}
