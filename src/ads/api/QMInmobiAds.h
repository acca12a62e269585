#pragma once
// The InMobi video-advert client: one GET of the network's VAST endpoint (the setting
// "inmobiAdsHost" followed by "/showad/v3/vast") with placement, size, device and user
// values, read into a QMInmobiResponseModel; and the advert object the native advert loader
// holds for the network.
#include "platform/core/JsonFwd.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMInmobiResponseModel;
class UIViewController;
struct HTTPRequest;

// The values of a video-advert request; dictionaryValue() gives its query items ("plid", "ip",
// "ua", "ifa", "lmt", "w", "h", "protocols", "name", "appver", "storeurl", "bundle"), leaving a
// missing value out.
class QMInmobiRequestModel {
public:
    std::optional<std::string> adsID, ipAddress, userAgent, idfa;
    std::optional<long> limit;
    std::optional<double> width, height;
    std::optional<long> protocol;
    std::optional<std::string> appName, appVersion, storeUrlString, bundleID;
    Json dictionaryValue() const;
};

class QMInmobiAdsService {
public:
    // (status, message, model): status 1 with the model, or status 1 with "no data" and no
    // model when the network has no advert (an empty reply).
    using Success = std::function<void(long status, const std::string& message, const std::shared_ptr<QMInmobiResponseModel>& model)>;
    // (message, error): no error when the endpoint setting is empty.
    using Failure = std::function<void(const std::string& message, const std::optional<NSError>& error)>;
    // Exactly one callback, on the main thread. Several media files come ordered by height,
    // smallest first.
    static void queryInmobiAdsWithAdsID(const std::string& adsID, double width, double height, Success success, Failure failure);
    // The request's headers: "Content-Type", "x-forwarded-for" (while the public address is
    // known), "x-device-user-agent" and "User-Agent" (the login manager's user agent).
    static void setHttpHeader(HTTPRequest& request);
};

class QMInmobiAds;
class QMInmobiAdsDelegate {
public:
    virtual ~QMInmobiAdsDelegate() = default;
    virtual void inmobiAdsLoadSuccess(QMInmobiAds& ads, const std::shared_ptr<QMInmobiResponseModel>& model) = 0;
    virtual void inmobiAdsLoadFail(QMInmobiAds& ads, const std::optional<NSError>& error) = 0;
    // For callers that show the advert themselves; the advert object never calls them.
    virtual void inmobiAdsShowSuccess(QMInmobiAds& ads) { (void)ads; }
    virtual void inmobiAdsClicked(QMInmobiAds& ads, const std::shared_ptr<QMInmobiResponseModel>& model) {
        (void)ads, (void)model;
    }
};

class QMInmobiAds : public Object {
public:
    std::weak_ptr<QMInmobiAdsDelegate> delegate;
    std::weak_ptr<UIViewController> currentViewController;
    std::shared_ptr<QMInmobiResponseModel> responseModel;   // the last successful reply

    // Queries the service; success stores the model (possibly none) and tells the delegate.
    // Nothing happens when this object is gone before the reply.
    void queryInmobiAdsWithID(const std::string& adsID, double width, double height);
};
