#pragma once
// The balance of a voice-teacher call: POST "voiceTeacher_balance" {"cid"}, the whole reply raw.
#include "src/net/QMBaseService.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMQueryChattingBalanceService : public QMBaseService {
public:
    void queryChattingBalanceWithCid(const std::string& cid, QMSuccess<QMRawData> success, QMFailure failure);
};
