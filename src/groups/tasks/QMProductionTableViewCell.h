#pragma once
// The rows of a member's works of the day: the head row (QMMyProductionTableViewCell: the
// member's avatar, name, today's contribution and the time of the latest work) and a work row
// (QMProductionTableViewCell: cover with the album badge, material title and the work's time).
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class QMPersonContributionModel;
class QMProductionModel;
class UIImageView;
class UILabel;

struct QMMyProductionCellIds {
    static constexpr UIViewId<UIImageView> avatar{"ownWorksRow.avatar"};
    static constexpr UIViewId<UILabel> name{"ownWorksRow.name"};
    static constexpr UIViewId<UILabel> time{"ownWorksRow.time"};
    static constexpr UIViewId<UILabel> todayContribution{"ownWorksRow.todayContribution"};
};

class QMMyProductionTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMMyProductionTableViewCell> create();
    QMMyProductionTableViewCell();

    std::shared_ptr<UIImageView> headImageVIew;
    std::shared_ptr<UILabel> nameLabel;
    std::shared_ptr<UILabel> productionTimeLabel;
    std::shared_ptr<UILabel> todayContributionLabel;
    std::shared_ptr<QMPersonContributionModel> model;
    // Called when the avatar is tapped; the holder carries no user id, so the screen opens the
    // page of the member it shows.
    std::function<void(const std::string& uid)> myProductionIconDidClickBlock;

    void setModel(const std::shared_ptr<QMPersonContributionModel>& value);
    void layoutSubviews() override;
};

class QMProductionTableViewCell : public UITableViewCell {
public:
    static constexpr const char* kIdentifier = "QMProductionTableViewCell";
    explicit QMProductionTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                       std::string reuseIdentifier = kIdentifier);

    std::shared_ptr<UIImageView> productionImageView;
    std::shared_ptr<UIImageView> albumCornerImageView;
    std::shared_ptr<UILabel> videoNameLabel;
    std::shared_ptr<UILabel> videoTimeLabel;
    std::shared_ptr<QMProductionModel> model;
    std::function<void(const std::string& uid)> productionIconDidClickBlock;

    void setModel(const std::shared_ptr<QMProductionModel>& value);
    void layoutSubviews() override;
};
