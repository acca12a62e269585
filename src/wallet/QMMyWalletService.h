#pragma once
// The wallet's service. Least form: the authorisation code of the Alipay account screens and
// the reward list of a work; completed by the wallet feature that owns it.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMNetWorkManager.h"

class QMMyWalletService : public Object {
public:
    // POST "voiceTeacher_sendCode" with the given parameters ("with_account", and "c_type" "1"
    // for a code by phone call), without cache and without a model class; status 1 means the
    // code was sent.
    void sendAuthCodeWithParams(const Json& params, QMNetSuccess success, QMNetFailure failure);
    // GET "funds_rewardList" {"show_id", "start", "rows"} without cache: the users who rewarded
    // the work, as QMRewardUserModel.
    void rewardListWithShowID(const std::string& showId, long startIndex, long rows, QMNetSuccess success, QMNetFailure failure);
};
