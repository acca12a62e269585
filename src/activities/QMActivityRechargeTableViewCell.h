#pragma once
// A recharge-look activity (type 5) of the activity list: the default card, with the card's
// background left to the cell, a one-colour placeholder picture, and the activity kept. Its
// "查看详情" is the row's only live action; the recharge and information buttons it declares
// are placed nowhere.
#include "src/activities/QMActivityDefaultTableViewCell.h"

#include <optional>
#include <string>

class QMActivityRechargeTableViewCell : public QMActivityDefaultTableViewCell {
public:
    explicit QMActivityRechargeTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                             std::string reuseIdentifier = "QMActivityRechargeTableViewCell");
    void reloadData(const std::shared_ptr<QMActivityModel>& model);
    void didClickRechargeButton();
    void didClickInfoButton();

    std::shared_ptr<QMActivityModel> model;
    std::function<void()> rechargeBlock;
    // Gets the activity's address (nothing when it has none).
    std::function<void(const std::optional<std::string>& url)> infoBlock;
    std::shared_ptr<UIButton> rechargButton, infoButton;
};
