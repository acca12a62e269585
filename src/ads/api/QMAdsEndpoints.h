#pragma once
// The adverts API: the adverts of a position, the single advert of a screen, their reports and
// the install attribution, declared once, each with the parameters it sends.
#include "platform/core/JsonFwd.h"
#include "src/net/QMEndpoint.h"

#include <string>

class QMAdvertModel;
class QMAdvertisementModel;

namespace QMAdsEndpoints {

// The position's name: "type".
struct PositionParams {
    std::string type;   // "type"
    Json json() const;
};
// The adverts of a position, in server order; 2 s time-out.
inline constexpr QMEndpoint<QMJsonParams, QMList<QMAdvertisementModel>> advertLists{"advert_lists", QMHTTPMethod::GET,
                                                                      QMReplyCache::None, QMReplyForm::Envelope, 2.0};
struct AdvertParams {
    std::string type;   // "type": the position's name
    long size = 0;      // "size": 1 to 3 by the screen's width, sent as text
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMAdvertModel> advert{"basic_advert", QMHTTPMethod::GET};
// "Not interested" in an advert.
struct CancelParams {
    std::string deviceToken;   // "devicetoken"
    std::string advertId;      // "id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> advertCancel{"advert_cancel", QMHTTPMethod::POST};
struct ViewParams {
    std::string advertId;   // "id"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> advertViews{"advert_views", QMHTTPMethod::GET};
struct IdfaParams {
    std::string idfa;   // "idfa"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> reportIdfa{"report_ios_idfa", QMHTTPMethod::POST};
// The install-attribution report.
struct YouQianParams {
    std::string uid;            // "uid"
    std::string authToken{};      // "auth_token"
    std::string youqianToken;   // "youqian_token": the advertising identifier
    std::string deviceToken{};    // "devicetoken"
    Json json() const;
};
inline constexpr QMEndpoint<QMJsonParams, QMRawData> youqianCallback{"youqian_callback", QMHTTPMethod::POST};

// Every endpoint above, as rows of the table of the app's requests.
std::vector<QMEndpointRow> all();

}  // namespace QMAdsEndpoints
