#include "src/ranks/TuiKeCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

std::shared_ptr<TuiKeCell> TuiKeCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<TuiKeCell>(UITableViewCellStyle::Default, reuseIdentifier);
    auto content = cell->contentView();
    cell->topNumLabel = std::make_shared<UILabel>(CGRect{10, 20, 20, 20});
    cell->topNumLabel->setTextAlignment(NSTextAlignment::Center);
    cell->avatarImagV = std::make_shared<UIImageView>(CGRect{40, 10, 40, 40});
    cell->avatarTapButton = UIButton::buttonWithType(UIButtonType::Custom);
    cell->avatarTapButton->setFrame(CGRect{40, 10, 40, 40});
    cell->nameLabel = std::make_shared<UILabel>(CGRect{90, 10, 160, 20});
    cell->genderMark = std::make_shared<UIImageView>(CGRect{90, 34, 14, 14});
    cell->fansNumLabel = std::make_shared<UILabel>(CGRect{110, 32, 80, 18});
    cell->fansDeltaNumLabel = std::make_shared<UILabel>(CGRect{200, 32, 80, 18});
    for (const std::shared_ptr<UIView>& view : std::vector<std::shared_ptr<UIView>>{
             cell->topNumLabel, cell->avatarImagV, cell->nameLabel, cell->genderMark, cell->fansNumLabel,
             cell->fansDeltaNumLabel, cell->avatarTapButton})
        content->addSubview(view);
    cell->awakeFromNib();
    return cell;
}

void TuiKeCell::awakeFromNib() {
    avatarTapButton->addAction(guarded(this, [](TuiKeCell& cell) {
        cell.onAvatarTapButton();
    }), UIControlEventTouchUpInside);
    layoutSubviews();
}

void TuiKeCell::onAvatarTapButton() {
    if (avatarBlok) avatarBlok();
}

void TuiKeCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    avatarImagV->layer().cornerRadius = avatarImagV->frame().size.width / 2;
    avatarImagV->setClipsToBounds(true);
    topNumLabel->layer().cornerRadius = topNumLabel->frame().size.height / 2;
    topNumLabel->setClipsToBounds(true);
    topNumLabel->setBackgroundColor(UIColor::colorWithRed(236 / 255.0, 112 / 255.0, 60 / 255.0, 1));
}
