#include "src/people/personpage/QMPersonHotGroupTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHotGroupModel.h"

#include <algorithm>

std::shared_ptr<QMPersonHotGroupTableViewCell> QMPersonHotGroupTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMPersonHotGroupTableViewCell>(reuseIdentifier);
}

QMPersonHotGroupTableViewCell::QMPersonHotGroupTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    coverImageView = std::make_shared<UIImageView>();
    markView(*coverImageView, QMPersonHotGroupCellIds::cover);
    coverImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    coverImageView->layer().cornerRadius = 5;
    coverImageView->setClipsToBounds(true);
    content->addSubview(coverImageView);
    titleLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    markView(*titleLabel, QMPersonHotGroupCellIds::title);
    descriptionLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_5);
    markView(*descriptionLabel, QMPersonHotGroupCellIds::description);
    // One line in the row: a longer description ends in an ellipsis, as the row's layout has it.
    descriptionLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    weekliveLabel = UIView_Utils::addLabel(content, UIFont::systemFontOfSize(16), css->color_1);
    markView(*weekliveLabel, QMPersonHotGroupCellIds::weekLiveness);
    weekliveLabel->setTextAlignment(NSTextAlignment::Right);
    groupIdLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_5);
    markView(*groupIdLabel, QMPersonHotGroupCellIds::groupNumber);
    numLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_5);
    markView(*numLabel, QMPersonHotGroupCellIds::memberCount);
    numLabel->setTextAlignment(NSTextAlignment::Right);
    seperatorLabel = std::make_shared<UILabel>();
    markView(*seperatorLabel, QMPersonHotGroupCellIds::separator);
    seperatorLabel->setBackgroundColor(css->colorOfBackground);
    content->addSubview(seperatorLabel);
}

void QMPersonHotGroupTableViewCell::setModel(const std::shared_ptr<QMHotGroupModel>& group) {
    model = group;
    if (!group) return;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, group->imageUrlString,
                                                         UIImage::imageNamed("group_default_avatar"), nullptr);
    titleLabel->setText(group->groupName);
    descriptionLabel->setText(group->desc.value_or(""));
    weekliveLabel->setText(group->weekliveness);
    groupIdLabel->setText(group->groupNumberText());
    numLabel->setText(group->memberCountText());
    setNeedsLayout();
}

void QMPersonHotGroupTableViewCell::setHideCustomSeperator(bool hidden) {
    hideCustomSeperator_ = hidden;
    seperatorLabel->setHidden(hidden);
}

void QMPersonHotGroupTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat side = std::max<CGFloat>(0, b.size.height - 20);
    coverImageView->setFrame({15, 10, side, side});
    const CGFloat x = 15 + side + 10;
    const CGFloat w = std::max<CGFloat>(0, b.size.width - x - 15);
    titleLabel->setFrame({x, 10, std::max<CGFloat>(0, w - 70), 18});
    weekliveLabel->setFrame({b.size.width - 85, 8, 70, 22});
    descriptionLabel->setFrame({x, 31, w, 16});
    groupIdLabel->setFrame({x, b.size.height - 26, std::max<CGFloat>(0, w - 70), 16});
    numLabel->setFrame({b.size.width - 85, b.size.height - 26, 70, 16});
    seperatorLabel->setFrame({15, b.size.height - 0.5, b.size.width - 15, 0.5});
}
