#include "src/ranks/QMUserRankListTableViewCell.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeShowRecommendModel.h"

#include <algorithm>

std::shared_ptr<QMUserRankListTableViewCell> QMUserRankListTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMUserRankListTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMUserRankListTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    content->setBackgroundColor(css->color_9);
    orderLabel = std::make_shared<UILabel>();
    markView(*orderLabel, QMUserRankRowIds::order);
    orderLabel->setTextColor(css->color_3);
    orderLabel->setFont(css->fontOfH2);
    orderLabel->setTextAlignment(NSTextAlignment::Center);
    content->addSubview(orderLabel);
    iconImageView = QMIconImageView::create({50, 10, 40, 40}, QMIconImageView::Circle);
    markView(*iconImageView, QMUserRankRowIds::avatar);
    iconImageView->setBorderWidth(0);
    content->addSubview(iconImageView);
    nicknameLabel = std::make_shared<UILabel>();
    markView(*nicknameLabel, QMUserRankRowIds::name);
    nicknameLabel->setTextColor(css->color_3);
    nicknameLabel->setFont(css->fontOfH3);
    content->addSubview(nicknameLabel);
    vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_vip_big"));
    markView(*vipImageView, QMUserRankRowIds::vipBadge);
    vipImageView->setHidden(true);
    content->addSubview(vipImageView);
    valueLabel = std::make_shared<UILabel>();
    markView(*valueLabel, QMUserRankRowIds::value);
    valueLabel->setTextColor(css->color_3);
    valueLabel->setFont(css->fontOfH2);
    valueLabel->setTextAlignment(NSTextAlignment::Right);
    content->addSubview(valueLabel);
}

void QMUserRankListTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    // The separator lies under the content view; the opaque content view leaves it its line.
    if (showsSeparator) {
        const CGRect c = contentView()->frame();
        contentView()->setFrame({c.origin, {c.size.width, std::max<CGFloat>(0, bounds().size.height - 0.5)}});
    }
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    orderLabel->setFrame({0, 0, 45, h});
    iconImageView->setFrame({50, (h - 40) / 2, 40, 40});
    const CGFloat nameWidth = std::min(nicknameLabel->sizeThatFits({w - 220, 20}).width, w - 220);
    nicknameLabel->setFrame({100, (h - 20) / 2, nameWidth, 20});
    vipImageView->setFrame({100 + nameWidth + 4, (h - 16) / 2, 16, 16});
    valueLabel->setFrame({w - 115, 0, 100, h});
}

void QMUserRankListTableViewCell::updateCellInfo(const std::shared_ptr<QMHomeShowRecommendModel>& entry, long index) {
    if (!entry) return;
    auto css = QMStyleSheet::currentStyleSheet();
    orderLabel->setText(std::to_string(index + 4));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(iconImageView, entry->avatar, CGSize{0, 0});
    nicknameLabel->setText(entry->nickname);
    NSAttributedString days(std::to_string(entry->clockInDays.value_or(0)), {.font = css->fontOfH2, .foregroundColor = css->color_3});
    days.appendAttributedString(NSAttributedString("天", {.font = css->fontOfH4, .foregroundColor = css->color_3}));
    valueLabel->setAttributedText(days);
    const bool vip = entry->isVIP >= 1;
    vipImageView->setHidden(!vip);
    nicknameLabel->setTextColor(vip ? css->color_10 : css->color_3);
    setNeedsLayout();
}
