#pragma once
// The podium above a rank list: the first three entries with avatar, name and value, a like
// button on the popularity list, and the rules button.
//
// Least form: the podium's places and the behaviour the rank list page relies on; its own
// artwork and the other rank screens' uses are completed by the rank containers that own it.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class QMHomeShowRecommendModel;
class QMIconImageView;
class UIButton;
class UILabel;

class QMRankTableHeaderView : public UIView {
public:
    static std::shared_ptr<QMRankTableHeaderView> create();

    // 0 puts the like picture on the value buttons (and lets them like), other types none.
    void setRankType(long rankType);
    long rankType() const { return rankType_; }
    // Three or more rows fill the three places, fewer fill the first ones; none is empty.
    void updateHeaderInfo(const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& rows);
    const std::vector<std::shared_ptr<QMHomeShowRecommendModel>>& rows() const { return rows_; }

    std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>&)> touchUserIconBlock;
    std::function<void()> touchRuleDescBlock;
    // (row, new like state): called after the header toggled the row itself.
    std::function<void(const std::shared_ptr<QMHomeShowRecommendModel>&, long)> touchUserSupportBlock;
    std::function<void()> enterLoginVCBlock;

    struct Place {
        std::shared_ptr<QMIconImageView> avatar;
        std::shared_ptr<UILabel> nameLabel;
        std::shared_ptr<UIButton> valueButton;
    };
    const std::vector<Place>& places() const { return places_; }
    std::shared_ptr<UIButton> ruleButton;
    std::shared_ptr<UILabel> emptyLabel;

    void layoutSubviews() override;
    // Shows the rows' current like counts and states again.
    void refreshValues();

private:
    void setUp();
    void tapAvatar(std::size_t place);
    void tapValue(std::size_t place);

    long rankType_ = 0;
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> rows_;
    std::vector<Place> places_;
};
