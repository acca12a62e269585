#pragma once
// The request layer of a user's own works: posting a finished work, the pinned and other works,
// pinning, unpinning and deleting. Every operation takes the caller's complete parameters; the
// service adds nothing, holds nothing and shows nothing.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "src/net/QMEndpoint.h"

namespace QMWorksEndpoints {
struct DraftShowAddParams;
struct MyTopWorksParams;
struct MyWorksParams;
struct ShowParams;
}

class QMHomeShowRecommendModel;

class QMMyDubbingService : public Object {
public:
    using Works = QMList<QMHomeShowRecommendModel>;

    void uploadDubbingWithParams(const QMWorksEndpoints::DraftShowAddParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
    void getMyTopDubbingListWithParameters(const QMWorksEndpoints::MyTopWorksParams& parameters, QMSuccess<Works> success, QMFailure failure);
    void getMyNormalDubbingWithParameters(const QMWorksEndpoints::MyWorksParams& parameters, QMSuccess<Works> success, QMFailure failure);
    void placeMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
    void cancelMyDubbingTopWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
    // "show_id": one id or several joined with ",".
    void deleteMyDubbingWithParams(const QMWorksEndpoints::ShowParams& parameters, QMSuccess<QMRawData> success, QMFailure failure);
    // A member's works ("member_show_list", GET) and the works version ("show_getVersion", GET),
    // each with the caller's dictionary as it stands.
    void getMemberDubbingWithParams(const Json& parameters, QMSuccess<Works> success, QMFailure failure);
    void getVersionWithParams(const Json& parameters, QMSuccess<QMRawData> success, QMFailure failure);
};
