#pragma once
// The advert row of the following feed: a native advert of an outside network (1 Baidu, 2 GDT,
// 3 the ad exchange, 4 iFlytek) or the program's own "custom" advert, with the advertiser's
// name and first letter on a round badge above the picture. Outside adverts report their show
// on every fill ("home_attention_adver"); a Baidu advert reaches the network as one impression
// per advert item.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class BaiduMobAdNativeAdView;
class QMAdvertModel;
class QMAdvertisementModel;
class QMIconImageView;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

struct QMConcernAdsCellIds {
    static constexpr UIViewId<UILabel> advertiser{"concernAds.nameLabel"};
    static constexpr UIViewId<UIImageView> poster{"concernAds.posterImageView"};
    // The network's first letter on the avatar.
    static constexpr UIViewId<UILabel> letter{"concernAds.preTitleLabel"};
    static constexpr UIViewId<BaiduMobAdNativeAdView> baiduAdvert{"concernAds.baiduAdView"};
};

inline constexpr const char* kQMConcernAdsTableViewCellIdentifier = "kQMConcernAdsTableViewCellIdentifier";

class QMConcernAdsTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMConcernAdsTableViewCell> create(const std::string& reuseIdentifier = kQMConcernAdsTableViewCellIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<QMIconImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> preTitleLabel;   // one letter on the avatar
    std::shared_ptr<UIImageView> posterImageView;
    std::shared_ptr<UIButton> expandButton;
    std::shared_ptr<BaiduMobAdNativeAdView> baiduAdView;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<Object> model;                    // the advert item drawn
    std::function<void()> notInterestBlock;           // hosts may set it; never called here

    void setSuperTableView(const std::shared_ptr<UITableView>& table) { superTableView_ = table; }
    // Draws the item per network or as a "custom" advert and reports the show.
    void updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& advert);
    // An advert of the position API: logo as the round avatar, advertiser name, picture.
    void updateCellWithAdsModel(const std::shared_ptr<QMAdvertModel>& advert);
    void layoutSubviews() override;

private:
    void awakeFromNib();
    void setName(const std::string& name);
    std::weak_ptr<UITableView> superTableView_;
};
