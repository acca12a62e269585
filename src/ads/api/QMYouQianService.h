#pragma once
// The install-attribution report: POST "youqian_callback" with the given parameters, without
// the response cache and without a model class.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

namespace QMAdsEndpoints {
struct YouQianParams;
}

class QMYouQianService {
public:
    static void postYouQianInfo(const QMAdsEndpoints::YouQianParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
};
