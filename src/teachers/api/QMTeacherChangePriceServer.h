#pragma once
// A voice teacher's call price: its change and the prices to choose from. Holds no state.
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

namespace QMTeacherEndpoints {
struct UpPriceParams;
}

class QMTeacherChangePriceServer : public Object {
public:
    // POST "voiceTeacher_up_price" ("amount", yuan); the whole reply.
    void postTeacherChangePrice(const QMTeacherEndpoints::UpPriceParams& parameters, QMSuccess<QMRawData> successBlock,
                                QMFailure failBlock);
    // GET "voiceTeacher_priceList" with the common parameters; the whole reply.
    void queryTeacherPriceList(QMSuccess<QMRawData> successBlock, QMFailure failBlock);
};
