#pragma once
// The word lookup on the translation service: GET "<base>/words/api" with the caller's
// parameters ("word", "appid"), a timestamp and the translation signature, without the
// common parameters; the whole reply is the reply's data, unmapped.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

class QMFanYIManger {
public:
    static void QMFanYi(const Json& parameters, QMSuccess<QMRawData> success, QMFailure fail);
};
