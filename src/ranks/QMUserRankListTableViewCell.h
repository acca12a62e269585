#pragma once
// A row of the clock-in rank from place 4 on: the place, the learner's avatar, name and member
// mark, and his clock-in days.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMHomeShowRecommendModel;
class QMIconImageView;
class UIImageView;
class UILabel;

struct QMUserRankRowIds {
    static constexpr UIViewId<UILabel> order{"userRankRow.orderLabel"};
    static constexpr UIViewId<QMIconImageView> avatar{"userRankRow.iconImageView"};
    static constexpr UIViewId<UILabel> name{"userRankRow.nicknameLabel"};
    static constexpr UIViewId<UILabel> value{"userRankRow.valueLabel"};
    static constexpr UIViewId<UIImageView> vipBadge{"userRankRow.vipImageView"};
};

inline constexpr const char* kQMUserRankListTableViewCellIdentifier = "QMUserRankListTableViewCell";

class QMUserRankListTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMUserRankListTableViewCell> create(const std::string& reuseIdentifier = kQMUserRankListTableViewCellIdentifier);
    using UITableViewCell::UITableViewCell;

    std::shared_ptr<UILabel> orderLabel;
    std::shared_ptr<QMIconImageView> iconImageView;
    std::shared_ptr<UILabel> nicknameLabel;
    std::shared_ptr<UILabel> valueLabel;
    std::shared_ptr<UIImageView> vipImageView;

    // Nothing for nil; otherwise place index + 4, avatar, name, days and the member look.
    void updateCellInfo(const std::shared_ptr<QMHomeShowRecommendModel>& entry, long index);
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
