#pragma once
// The group row of the group lists: cover, name, introduction, weekly activity, group number and
// member count, with a rank label on the left that lists showing positions use.
#include "platform/ui/UITableView.h"

#include <memory>

class QMHotGroupModel;
class QMRecommondedGroupModel;
class UIImageView;
class UILabel;

inline const std::string kQMHotGroupTableViewCellIdentifier = "QMHotGroupTableViewCell";

class QMHotGroupTableViewCell : public UITableViewCell {
public:
    QMHotGroupTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                            std::string reuseIdentifier = kQMHotGroupTableViewCellIdentifier);
    std::shared_ptr<UILabel> weekRankLabel;
    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> descLabel;
    std::shared_ptr<UILabel> weekLivenessLabel;
    std::shared_ptr<UILabel> groupIdLabel;
    std::shared_ptr<UILabel> memberCountLabel;
    std::shared_ptr<UILabel> seperatorLabel;

    void setModel(const std::shared_ptr<QMHotGroupModel>& group);
    // A recommended or searched group: the rank label hidden, the cover 15 points from the left.
    void updateCellWithGroupModel(const std::shared_ptr<QMRecommondedGroupModel>& group);
    void layoutSubviews() override;

private:
    CGFloat coverLeft_ = 45;
};
