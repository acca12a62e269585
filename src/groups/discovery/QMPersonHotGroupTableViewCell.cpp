#include "src/groups/discovery/QMPersonHotGroupTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/discovery/QMHotGroupModel.h"

#include <algorithm>

std::shared_ptr<QMPersonHotGroupTableViewCell> QMPersonHotGroupTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMPersonHotGroupTableViewCell>(reuseIdentifier);
}

QMPersonHotGroupTableViewCell::QMPersonHotGroupTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    groupImageView = std::make_shared<UIImageView>();
    groupImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    groupImageView->layer().cornerRadius = 4;
    groupImageView->setClipsToBounds(true);
    contentView()->addSubview(groupImageView);
    nameLabel = std::make_shared<UILabel>();
    nameLabel->setFont(css->fontOfH2);
    nameLabel->setTextColor(css->color_3);
    countLabel = std::make_shared<UILabel>();
    countLabel->setFont(css->fontOfH5);
    countLabel->setTextColor(css->color_5);
    descLabel = std::make_shared<UILabel>();
    descLabel->setFont(css->fontOfH4);
    descLabel->setTextColor(css->color_5);
    for (const auto& label : {nameLabel, countLabel, descLabel}) contentView()->addSubview(label);
    customSeperator = std::make_shared<UIView>();
    customSeperator->setBackgroundColor(css->color_7);
    contentView()->addSubview(customSeperator);
}

void QMPersonHotGroupTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    model = group;
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(groupImageView, group->imageUrlString, {50, 50});
    nameLabel->setText(group->groupName);
    countLabel->setText(group->currentCount ? std::to_string(*group->currentCount) + "人" : std::string());
    descLabel->setText(group->desc.value_or(""));
}

void QMPersonHotGroupTableViewCell::setHideCustomSeperator(bool hidden) {
    hideCustomSeperator_ = hidden;
    customSeperator->setHidden(hidden);
}

void QMPersonHotGroupTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    groupImageView->setFrame({15, (b.size.height - 50) / 2, 50, 50});
    const CGFloat x = 75, w = std::max<CGFloat>(b.size.width - x - 15, 0);
    nameLabel->setFrame({x, b.size.height / 2 - 22, w - 60, 20});
    countLabel->setFrame({b.size.width - 75, b.size.height / 2 - 22, 60, 20});
    countLabel->setTextAlignment(NSTextAlignment::Right);
    descLabel->setFrame({x, b.size.height / 2 + 2, w, 18});
    customSeperator->setFrame({x, b.size.height - 0.5, b.size.width - x, 0.5});
}
