#pragma once
// The word lookup on the translation service: GET "<base>/words/api" with the caller's
// parameters ("word", "appid"), a timestamp and the translation signature, without the
// common parameters; the whole reply goes to success unmapped.
#include "src/net/QMNetWorkManager.h"

class QMFanYIManger {
public:
    static void QMFanYi(const Json& parameters, QMNetReplySuccess success, QMNetFailure fail);
};
