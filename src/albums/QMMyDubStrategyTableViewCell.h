#pragma once
// The row of a study strategy: cover, title, description and the number of learners.
//
// Least form: what the personal page's strategy rows show; completed by the albums feature
// that owns it.
#include "platform/ui/UITableView.h"

#include <memory>
#include <string>

class QMStrategyBaseModel;
class UIImageView;
class UILabel;

class QMMyDubStrategyTableViewCell : public UITableViewCell {
public:
    static std::shared_ptr<QMMyDubStrategyTableViewCell> create(
        const std::string& reuseIdentifier = "kQMMyDubStrategyTableViewCellIdentifier");
    explicit QMMyDubStrategyTableViewCell(std::string reuseIdentifier);

    std::shared_ptr<UIImageView> coverImageView;
    std::shared_ptr<UILabel> titleLabel, descLabel, learnLabel;

    void setCellWithModel(const std::shared_ptr<QMStrategyBaseModel>& strategy);
    void layoutSubviews() override;
};
