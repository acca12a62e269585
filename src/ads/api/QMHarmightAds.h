#pragma once
// The ad exchange's reply models and its advert object. The request is QMHarmightAdsService's.
#include "platform/core/Types.h"
#include "src/foundation/model/QMBaseModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMHarmightResponseBannerModel : public QMBaseModel {
public:
    std::optional<long> type;                  // "mtype"
    std::string title;                         // "title"
    std::string desc;                          // "desc"
    std::string pageUrlString;                 // "landing"
    std::optional<double> width;               // "w"
    std::optional<double> height;              // "h"
    std::string imageUrlString;                // "image_url"
    std::string packageName;                   // "package_name"
    std::vector<std::string> impressUrlArray;  // "impress": show trackers, valid addresses only
    std::vector<std::string> clickUrlArray;    // "click": click trackers, valid addresses only
    QM_MODEL(QMHarmightResponseBannerModel)
};

class QMHarmightResponseAdsModel : public QMBaseModel {
public:
    std::string impId;                                           // "impid"
    std::optional<double> price;                                 // "price"
    std::optional<long> actionType;                              // "lattr"
    std::shared_ptr<QMHarmightResponseBannerModel> bannerModel;  // "banner_ad"
    QM_MODEL(QMHarmightResponseAdsModel)
};

class QMHarmightResponseModel : public QMBaseModel {
public:
    std::string identifier;                                // "id"
    std::shared_ptr<QMHarmightResponseAdsModel> adsModel;  // "ad"
    QM_MODEL(QMHarmightResponseModel)
};

class QMHarmightAds;
class UIGestureRecognizer;
class UIView;
class UIViewController;

// What an advert object tells its owner. Shows and clicks are optional.
class QMHarmightsAdsDelegate {
public:
    virtual ~QMHarmightsAdsDelegate() = default;
    virtual void harmightAdsLoadSuccess(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>& model) = 0;
    // A failed query, or the advert picture failed to load in showInView().
    virtual void harmightAdsLoadFail(QMHarmightAds& ads, const NSError& error) = 0;
    // The picture is in place and its show report started.
    virtual void harmightAdsShowSuccess(QMHarmightAds& ads) { (void)ads; }
    // The shown advert was tapped. Return true when the delegate opens the advert itself; the
    // default (false) lets the advert open its landing page from the current screen.
    virtual bool harmightAdsClicked(QMHarmightAds& ads, const std::shared_ptr<QMHarmightResponseModel>& model) {
        (void)ads, (void)model;
        return false;
    }
};

// One advert of the exchange per advert place: it asks the exchange, keeps the reply, shows
// the picture in a host view, handles its tap and reports shows (once per object) and clicks
// (every tap) by fetching the reply's tracker addresses with this object's user agent.
class QMHarmightAds : public Object {
public:
    QMHarmightAds();

    std::weak_ptr<QMHarmightsAdsDelegate> delegate;
    std::weak_ptr<UIViewController> currentViewController;
    std::shared_ptr<QMHarmightResponseModel> responseModel;   // the last successful reply
    std::string userAgent;                                    // of the report requests
    void setDelegate(const std::shared_ptr<QMHarmightsAdsDelegate>& d) { delegate = d; }
    void setCurrentViewController(const std::shared_ptr<UIViewController>& c) { currentViewController = c; }

    // Asks the exchange; the delegate hears loadSuccess (the reply stored when its status is
    // 1) or loadFail. Nothing happens when this object is gone before the reply.
    void queryHarmightAdsWithID(const std::string& spaceID, unsigned long type, double width, double height);
    // Shows the advert picture behind the view's other subviews, filling it; once it is in
    // place the show is reported and a tap on the view reports a click and opens the advert.
    void showInView(const std::shared_ptr<UIView>& view);
    void adsClickAction(const std::shared_ptr<UIGestureRecognizer>& recognizer = nullptr);

    // Requests every show tracker of the reply, once per object.
    void reportAdsShow();
    // Requests every click tracker of the reply, on every call.
    void reportAdsClick();
    bool showReported() const { return showReported_; }
    // Fetches one tracker address (GET with this object's "User-Agent"); the reply is only logged.
    void reportUrlString(const std::string& url);

    // The reply's banner advert, or nothing.
    std::shared_ptr<QMHarmightResponseBannerModel> banner() const;

private:
    bool showReported_ = false;
};
