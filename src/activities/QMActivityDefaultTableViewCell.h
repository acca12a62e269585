#pragma once
// An activity of the activity list as a card: picture, status tag (its join text on a
// stretchable tag image), title, dates and a green "查看详情" button. The recharge row
// (QMActivityRechargeTableViewCell) is its twin.
#include "platform/ui/UITableView.h"

#include <functional>
#include <memory>

class QMActivityModel;
class QMStyleSheet;
class UIButton;
class UIImageView;
class UILabel;

class QMActivityDefaultTableViewCell : public UITableViewCell {
public:
    explicit QMActivityDefaultTableViewCell(UITableViewCellStyle style = UITableViewCellStyle::Default,
                                            std::string reuseIdentifier = "activityDefaultTableViewCell");
    void reloadData(const std::shared_ptr<QMActivityModel>& model);
    void checkCheck(const std::shared_ptr<Object>& sender);

    std::shared_ptr<UIImageView> activityImage;
    std::shared_ptr<UIButton> joinedIcon;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UILabel> dateLabel;
    std::shared_ptr<UIButton> checkDetail;
    std::shared_ptr<QMStyleSheet> styleSheet;
    std::function<void(const std::shared_ptr<UIButton>& button)> checkMore;

    // The tag image of a status (nothing outside 0-3), stretched left of its last 27 points.
    static std::shared_ptr<UIImage> tagImageForStatus(long status);
    // Where the button's bottom stands above the card's: (h + 65) / 2 - 15, single precision.
    static float buttonBottomInset(float titleHeight);

    void layoutSubviews() override;

protected:
    // The card both rows share: picture, tag, title, dates, button.
    void buildCard();
    // What both rows do on each load: tag, texts, title height.
    void fillCard(const QMActivityModel& model);
    float titleHeight_ = 0;
};
