#include "src/ads/api/QMAdsEndpoints.h"

#include "platform/core/Json.h"
#include "src/ads/api/QMAdvertisementModel.h"

namespace QMAdsEndpoints {

Json PositionParams::json() const { return Json{{"type", type}}; }
Json AdvertParams::json() const { return Json{{"type", type}, {"size", std::to_string(size)}}; }
Json CancelParams::json() const { return Json{{"devicetoken", deviceToken}, {"id", advertId}}; }
Json ViewParams::json() const { return Json{{"id", advertId}}; }
Json IdfaParams::json() const { return Json{{"idfa", idfa}}; }

Json YouQianParams::json() const {
    return Json{{"uid", uid}, {"auth_token", authToken}, {"youqian_token", youqianToken}, {"devicetoken", deviceToken}};
}

std::vector<QMEndpointRow> all() {
    return {
        QMRequest::row(advertLists), QMRequest::row(advert),     QMRequest::row(advertCancel),
        QMRequest::row(advertViews), QMRequest::row(reportIdfa), QMRequest::row(youqianCallback),
    };
}

}  // namespace QMAdsEndpoints
