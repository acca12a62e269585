#pragma once
// The row of a teacher explanation: rounded cover, title, short description and how many have
// studied it ("1024 人学习"). The personal page's strategy rows and the strategy lists use it.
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
    std::shared_ptr<UILabel> titleLabel, descLabel, countTitleLabel, countLabel;

    void awakeFromNib();
    void setCellWithModel(const std::shared_ptr<QMStrategyBaseModel>& strategy);
    void layoutSubviews() override;
};
