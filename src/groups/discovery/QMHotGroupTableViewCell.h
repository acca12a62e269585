#pragma once
// The group row of the group lists: cover, name, introduction, weekly liveness, group number and
// member count, with a place on the left (an order picture for the first three, a number for
// the others) that the lists showing places fill. Filled from a group record (setModel, kept)
// or from a recommended or searched group row (updateCellWithGroupModel, not kept).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>

class QMHotGroupModel;
class QMRecommondedGroupModel;
class UIImageView;
class UILabel;

struct QMHotGroupCellIds {
    static constexpr UIViewId<UIImageView> cover{"groupRow.cover"};
    static constexpr UIViewId<UILabel> title{"groupRow.title"};
    static constexpr UIViewId<UILabel> description{"groupRow.description"};
    static constexpr UIViewId<UILabel> memberCount{"groupRow.memberCount"};
    static constexpr UIViewId<UILabel> groupNumber{"groupRow.groupNumber"};
    static constexpr UIViewId<UILabel> weekLiveness{"groupRow.weekLiveness"};
    static constexpr UIViewId<UIImageView> orderPicture{"groupRow.orderPicture"};
    static constexpr UIViewId<UILabel> place{"groupRow.place"};
    static constexpr UIViewId<UILabel> separator{"groupRow.separator"};
    static constexpr UIViewId<UILabel> weekActivityTitle{"groupRow.weekActivityTitle"};
    static constexpr UIViewId<UILabel> weekRank{"groupRow.weekRank"};
};

inline const std::string kQMHotGroupTableViewCellIdentifier = "kQMHotGroupTableViewCellIdentifier";

class QMHotGroupTableViewCell : public UITableViewCell {
public:
    QMHotGroupTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                            std::string reuseIdentifier = kQMHotGroupTableViewCellIdentifier);
    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> descriptionLabel;
    std::shared_ptr<UILabel> numLabel;
    std::shared_ptr<UILabel> groupIdLabel;
    std::shared_ptr<UILabel> weekliveLabel;
    std::shared_ptr<UIImageView> orderImageView;
    std::shared_ptr<UILabel> rankLabel;
    std::shared_ptr<UILabel> seperatorLabel;
    std::shared_ptr<UILabel> weekActivityTitleLabel;
    std::shared_ptr<UILabel> weekRankLabel;
    std::shared_ptr<QMHotGroupModel> model;

    // A group record; the place label and the cover's position stay as the list set them.
    void setModel(const std::shared_ptr<QMHotGroupModel>& group);
    // A recommended or searched group: the place label hidden, the cover 15 points from the left.
    void updateCellWithGroupModel(const std::shared_ptr<QMRecommondedGroupModel>& group);
    // Where the cover starts (45 leaves room for the place on the left).
    CGFloat coverLeading() const { return coverLeft_; }
    // Runs the full-width separator of a section's last row (or the inset one of the others).
    void setSeperatorFullWidth(bool full);
    void layoutSubviews() override;

private:
    CGFloat coverLeft_ = 45;
    bool fullSeperator_ = false;
};
