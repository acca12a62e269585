#pragma once
// The payment row of the tipping card: it draws a method and its check button; the card
// decides what is selected and what it costs.
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;

struct QMPaymentCellIds {
    static constexpr UIViewId<UIImageView> icon{"paymentCell.iconImageView"};
    static constexpr UIViewId<UILabel> title{"paymentCell.iconTitlelabel"};
    static constexpr UIViewId<UILabel> info{"paymentCell.iconInfoLabel"};
    static constexpr UIViewId<UIButton> mark{"paymentCell.seletedButton"};
};

// A row built in code: icon, title, a small info line and a check button the owner wires.
class QMPaymentCell : public UITableViewCell {
public:
    QMPaymentCell(UITableViewCellStyle style, std::string reuseIdentifier);
    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> iconTitlelabel;
    std::shared_ptr<UILabel> iconInfoLabel;
    std::shared_ptr<UIButton> seletedButton;
    void layoutSubviews() override;
};
