#include "src/im/QMMessageCenterSystemTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/graphics/UIImage.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

std::shared_ptr<UITableViewCell> QMMessageCenterSystemTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMMessageCenterSystemTableViewCell>(reuseIdentifier);
    cell->build();
    return cell;
}

QMMessageCenterSystemTableViewCell::QMMessageCenterSystemTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {}

void QMMessageCenterSystemTableViewCell::build() {
    auto css = QMStyleSheet::currentStyleSheet();
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->layer().cornerRadius = 20;
    iconImageView->setClipsToBounds(true);
    contentView()->addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMMessageCenterSystemCellIds::title);
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_4);
    contentView()->addSubview(titleLabel);
    countLabel = std::make_shared<UILabel>();
    markView(*countLabel, QMMessageCenterSystemCellIds::count);
    countLabel->setFont(css->fontOfH6);
    countLabel->setTextColor(UIColor::whiteColor());
    countLabel->setTextAlignment(NSTextAlignment::Center);
    countLabel->setBackgroundColor(css->color_10);
    countLabel->layer().cornerRadius = 7.5;
    countLabel->setClipsToBounds(true);
    contentView()->addSubview(countLabel);
    redDotView = std::make_shared<UIView>();
    redDotView->setBackgroundColor(css->color_10);
    redDotView->layer().cornerRadius = 5;
    contentView()->addSubview(redDotView);
    moreImageView = std::make_shared<UIImageView>();
    moreImageView->setImage(UIImage::imageNamed("common_icon_more"));
    moreImageView->setHidden(true);
    contentView()->addSubview(moreImageView);
    bottomLine = std::make_shared<UIView>();
    bottomLine->setBackgroundColor(css->colorOfSeperatorColor);
    contentView()->addSubview(bottomLine);
    setUnreadCount(0);
}

void QMMessageCenterSystemTableViewCell::setUnreadCount(long long count) {
    unreadCount_ = count;
    moreImageView->setHidden(true);
    if (count <= 0) {
        countLabel->setHidden(true);
        redDotView->setHidden(true);
    } else if (showRedDot) {
        redDotView->setHidden(false);
        countLabel->setHidden(true);
    } else {
        redDotView->setHidden(true);
        countLabel->setHidden(false);
        countLabel->setText(format("%lld", std::min<long long>(count, 99)));
    }
    setNeedsLayout();
}

void QMMessageCenterSystemTableViewCell::setBottomViewHiden(bool hidden) { bottomLine->setHidden(hidden); }

void QMMessageCenterSystemTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGSize size = contentView()->bounds().size;
    iconImageView->setFrame({15, (size.height - 40) / 2, 40, 40});
    titleLabel->setFrame({70, 0, size.width - 150, size.height});
    const CGFloat badgeWidth = countLabel->text().size() > 1 ? 22 : 15;
    countLabel->setFrame({size.width - 30 - badgeWidth, (size.height - 15) / 2, badgeWidth, 15});
    redDotView->setFrame({size.width - 40, (size.height - 10) / 2, 10, 10});
    moreImageView->setFrame({size.width - 25, (size.height - 15) / 2, 8, 15});
    bottomLine->setFrame({70, size.height - 0.5, size.width - 70, 0.5});
}
