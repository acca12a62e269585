#include "src/ranks/api/QMLatestDubbingService.h"

#include "platform/core/Json.h"
#include "src/people/api/QMPeopleEndpoints.h"

void QMLatestDubbingService::concernUserWithUserID(const std::string& userID, bool concern,
                                                   QMSuccess<QMRawData> success, QMFailure failure) {
    QMRequest::send(concern ? QMPeopleEndpoints::fansAdd : QMPeopleEndpoints::fansDelete, QMPeopleEndpoints::FansParams{userID}.json(),
                    std::move(success), std::move(failure));
}
