#pragma once
// The word lookup on the translation service: GET "<base>/words/api" with the word and the app's
// id ("word", "appid"), a timestamp and the translation signature, without the
// common parameters; the whole reply is the reply's data, unmapped.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

namespace QMSearchEndpoints {
struct WordLookupParams;
}

class QMFanYIManger {
public:
    static void QMFanYi(const QMSearchEndpoints::WordLookupParams& parameters, QMSuccess<QMRawData> success, QMFailure fail);
};
