#pragma once
// A member row of the daily contribution ranking: place, avatar, name, the time of the latest
// work, today's contribution and the number of works.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMContributionModel;
class UIImageView;
class UILabel;

struct QMTeamContributionCellIds {
    static constexpr UIViewId<UILabel> place{"dayContributionRow.place"};
    static constexpr UIViewId<UIImageView> avatar{"dayContributionRow.avatar"};
    static constexpr UIViewId<UILabel> name{"dayContributionRow.name"};
    static constexpr UIViewId<UILabel> time{"dayContributionRow.time"};
    static constexpr UIViewId<UILabel> contribution{"dayContributionRow.contribution"};
    static constexpr UIViewId<UILabel> workCount{"dayContributionRow.workCount"};
};

class QMTeamContributionTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMTeamContributionTableViewCell> create(std::string reuseIdentifier);
    explicit QMTeamContributionTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UILabel> rankingLabel;
    std::shared_ptr<UIImageView> avatarImageView;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> timeLabel;
    std::shared_ptr<UILabel> productionLabel;
    std::shared_ptr<UILabel> productionNumberLabel;
    std::shared_ptr<QMContributionModel> model;
    // Called with the row's user id when the avatar is tapped.
    std::function<void(const std::string& uid)> contributionIconDidClickBlock;

    void setModel(const std::shared_ptr<QMContributionModel>& row);
    void layoutSubviews() override;
};
