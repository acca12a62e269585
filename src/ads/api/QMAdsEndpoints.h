#pragma once
// The adverts API: the adverts of a position, the single advert of a screen, their reports and
// the install attribution, declared once, each with the parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMAdvertModel;
class QMAdvertisementModel;

namespace QMAdsEndpoints {

// The position's name.
struct PositionParams {
    std::string type;
    QM_PARAMS(QMParam("type", &PositionParams::type))
};
// The adverts of a position, in server order; 2 s time-out.
QM_ENDPOINT(advertLists, QMEndpoint<PositionParams, QMList<QMAdvertisementModel>>{
                             "advert_lists", QMHTTPMethod::GET, QMReplyCache::None, QMReplyForm::Envelope, 2.0});
struct AdvertParams {
    std::string type;   // the position's name
    std::string size;   // 1 to 3 by the screen's width, as text
    QM_PARAMS(QMParam("type", &AdvertParams::type), QMParam("size", &AdvertParams::size))
};
QM_ENDPOINT(advert, QMEndpoint<AdvertParams, QMAdvertModel>{"basic_advert", QMHTTPMethod::GET});
// "Not interested" in an advert.
struct CancelParams {
    std::string deviceToken;
    std::string advertId;
    QM_PARAMS(QMParam("devicetoken", &CancelParams::deviceToken), QMParam("id", &CancelParams::advertId))
};
QM_ENDPOINT(advertCancel, QMEndpoint<CancelParams, QMRawData>{"advert_cancel", QMHTTPMethod::POST});
struct ViewParams {
    std::string advertId;
    QM_PARAMS(QMParam("id", &ViewParams::advertId))
};
QM_ENDPOINT(advertViews, QMEndpoint<ViewParams, QMRawData>{"advert_views", QMHTTPMethod::GET});
struct IdfaParams {
    std::string idfa;
    QM_PARAMS(QMParam("idfa", &IdfaParams::idfa))
};
QM_ENDPOINT(reportIdfa, QMEndpoint<IdfaParams, QMRawData>{"report_ios_idfa", QMHTTPMethod::POST});
// The install-attribution report.
struct YouQianParams {
    std::string uid;
    std::string authToken{};
    std::string youqianToken;   // the advertising identifier
    std::string deviceToken{};
    QM_PARAMS(QMParam("uid", &YouQianParams::uid), QMParam("auth_token", &YouQianParams::authToken),
              QMParam("youqian_token", &YouQianParams::youqianToken),
              QMParam("devicetoken", &YouQianParams::deviceToken))
};
QM_ENDPOINT(youqianCallback, QMEndpoint<YouQianParams, QMRawData>{"youqian_callback", QMHTTPMethod::POST});

}  // namespace QMAdsEndpoints
