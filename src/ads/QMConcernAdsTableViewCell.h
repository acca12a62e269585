#pragma once
// The advert row of the following feed: the program's own advert or the outside advert
// attached to it (title and picture), shown beside a small "广告" tag. Showing an outside
// advert reports the show to its network.
//
// Least form: what the following feed needs; completed by the advertising feature that owns
// it.
#include "platform/ui/UITableView.h"

#include <memory>

class QMAdvertisementModel;
class UIImageView;
class UILabel;

inline constexpr const char* kQMConcernAdsTableViewCellIdentifier = "kQMConcernAdsTableViewCellIdentifier";

class QMConcernAdsTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMConcernAdsTableViewCell> create(const std::string& reuseIdentifier = kQMConcernAdsTableViewCellIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UIImageView> iconImageView, adsImageView;
    std::shared_ptr<UILabel> titleLabel, tagLabel;

    void setSuperTableView(const std::shared_ptr<UITableView>& table) { superTableView_ = table; }
    void updateCellWithThirdPartyAdsModel(const std::shared_ptr<QMAdvertisementModel>& advert);
    const std::shared_ptr<QMAdvertisementModel>& model() const { return model_; }
    void layoutSubviews() override;

private:
    void setUp();
    std::weak_ptr<UITableView> superTableView_;
    std::shared_ptr<QMAdvertisementModel> model_;
};
