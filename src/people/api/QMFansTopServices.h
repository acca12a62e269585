#pragma once
// The older form of the pin requests, kept beside QMUserListService's: each POSTs
// "fans_set_top" or "fans_cancel_top" through the whole-reply POST with "auto_token" (when a
// token is given), "uid" and "member_id" as numbers (each left out when 0) and "type" (when
// given); success receives the whole reply raw.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <optional>
#include <string>

class QMFansSetTopService : public QMBaseService {
public:
    void queryFansTopWithToken(const std::optional<std::string>& token, long long uid, long long memberId,
                               const std::optional<std::string>& type, QMSuccess<QMRawData> successBlock,
                               QMFailure failBlock);
};

class QMFansCancelTopService : public QMBaseService {
public:
    void queryCancelFansTopWithToken(const std::optional<std::string>& token, long long uid, long long memberId,
                                     const std::optional<std::string>& type, QMSuccess<QMRawData> successBlock,
                                     QMFailure failBlock);
};
