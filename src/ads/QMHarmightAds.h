#pragma once
// The ad exchange's reply models and its advert object.
//
// Least form: the reply models and the show and click reports that the banner and the lists
// call; the exchange request itself belongs to the advertising feature, which completes this
// class in place. Until then a load reports failure.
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

class QMHarmightAds : public Object {
public:
    std::shared_ptr<QMHarmightResponseModel> responseModel;

    // Requests every show tracker of the reply, once per object.
    void reportAdsShow();
    // Requests every click tracker of the reply, on every call.
    void reportAdsClick();
    bool showReported() const { return showReported_; }

private:
    void reportUrlString(const std::string& url);
    bool showReported_ = false;
};
