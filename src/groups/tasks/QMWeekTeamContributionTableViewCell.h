#pragma once
// A row of the weekly contribution: place, avatar, name and this week's contribution, with an
// arrow at the end. The daily page shows the viewer's own standing in it (avatar moved into the
// place's room, place hidden, arrow shown); the weekly screen shows the viewer and the members.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMContributionModel;
class QMPersonContributionModel;
class UIImageView;
class UILabel;

struct QMWeekTeamContributionCellIds {
    static constexpr UIViewId<UILabel> place{"weekContributionRow.place"};
    static constexpr UIViewId<UIImageView> avatar{"weekContributionRow.avatar"};
    static constexpr UIViewId<UILabel> name{"weekContributionRow.name"};
    static constexpr UIViewId<UILabel> contribution{"weekContributionRow.contribution"};
    static constexpr UIViewId<UIImageView> arrow{"weekContributionRow.arrow"};
};

class QMWeekTeamContributionTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMWeekTeamContributionTableViewCell> create(std::string reuseIdentifier);
    explicit QMWeekTeamContributionTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> rankingLabel;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> weekLabel;          // the caption over the value
    std::shared_ptr<UILabel> weekRankingLabel;   // this week's contribution
    std::shared_ptr<UIImageView> arrowImage;
    // Layout constants, applied at the next layout: the avatar's distance from the place's
    // room, and the distances of the caption and the value from the right edge.
    CGFloat avatarLeadingLayout = 0;
    CGFloat weekLabelTrailingLayout = 30;
    CGFloat weekContributionLabalTrailingLayout = 28;

    std::shared_ptr<QMPersonContributionModel> personModel;
    std::shared_ptr<QMContributionModel> contributionModel;
    // Called with a user id when the avatar is tapped: the viewer's own for his row, the
    // member's for a member row.
    std::function<void(const std::string& uid)> weekContributionIconDidClickBlock;

    // The viewer's row.
    void setModel(const std::shared_ptr<QMPersonContributionModel>& model);
    // A member row.
    void setWeekContributionModel(const std::shared_ptr<QMContributionModel>& row);
    void layoutSubviews() override;

private:
    void avatarTapped();
};
