#include "src/profile/centre/QMUserNormalTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/profile/api/QMUserCenterModel.h"

#include <algorithm>

namespace {
constexpr CGFloat kDotSide = 10;
constexpr CGFloat kBadgeSide = 15;
constexpr CGFloat kRightInset = 10;   // between the marks and the accessory

std::shared_ptr<UIImageView> arrowView() {
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_arrow"));
    arrow->setFrame({0, 0, 20, 20});
    // The chevron is smaller than its 20-point box: drawn at its own size, never stretched.
    arrow->contentMode = UIViewContentMode::Center;
    return arrow;
}
}  // namespace

std::shared_ptr<UITableViewCell> QMUserNormalTableViewCell::make(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMUserNormalTableViewCell>(reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

QMUserNormalTableViewCell::QMUserNormalTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    pictureImageView = std::make_shared<UIImageView>();
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMCenterRowIds::title);
    unreadFlagView = std::make_shared<UIView>();
    markView(*unreadFlagView, QMCenterRowIds::unreadDot);
    unreadCountLabel = std::make_shared<UILabel>();
    markView(*unreadCountLabel, QMCenterRowIds::unreadCount);
    descLabel = std::make_shared<UILabel>();
    markView(*descLabel, QMCenterRowIds::desc);
    for (const std::shared_ptr<UIView>& v : std::initializer_list<std::shared_ptr<UIView>>{
             pictureImageView, titleLabel, unreadFlagView, unreadCountLabel, descLabel})
        contentView()->addSubview(v);
}

void QMUserNormalTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_4);
    unreadFlagView->setBackgroundColor(UIColor::redColor());
    unreadFlagView->layer().cornerRadius = kDotSide / 2;
    unreadFlagView->setClipsToBounds(true);
    unreadFlagView->setHidden(true);
    unreadCountLabel->setBackgroundColor(UIColor::redColor());
    unreadCountLabel->setTextColor(UIColor::whiteColor());
    unreadCountLabel->setFont(UIFont::systemFontOfSize(10));
    unreadCountLabel->setTextAlignment(NSTextAlignment::Center);
    unreadCountLabel->layer().cornerRadius = 7.5;
    unreadCountLabel->adjustsFontSizeToFitWidth = true;
    unreadCountLabel->setClipsToBounds(true);
    unreadCountLabel->setHidden(true);

    unreadNewLabel = std::make_shared<UILabel>();
    markView(*unreadNewLabel, QMCenterRowIds::unreadText);
    unreadNewLabel->setText("NEW");
    unreadNewLabel->setTextAlignment(NSTextAlignment::Center);
    unreadNewLabel->setHidden(true);
    unreadNewLabel->setClipsToBounds(true);
    unreadNewLabel->setBackgroundColor(UIColor::redColor());
    unreadNewLabel->setTextColor(UIColor::whiteColor());
    unreadNewLabel->setFont(UIFont::systemFontOfSize(10));
    unreadNewLabel->layer().cornerRadius = 4;
    contentView()->addSubview(unreadNewLabel);

    descLabel->setFont(css->fontOfH3);
    descLabel->setTextColor(css->color_5);
    descLabel->setTextAlignment(NSTextAlignment::Right);
    descLabel->setText("");
    accessoryView = arrowView();
}

void QMUserNormalTableViewCell::setUnreadCountLabelFrameWithUnreadCount(long count) {
    unreadCountLabel->setText(count <= 99 ? format("%ld", count) : std::string("\u00B7\u00B7\u00B7"));
}

void QMUserNormalTableViewCell::setModel(const std::shared_ptr<QMUserCenterModel>& row) {
    model = row;
    if (!row) return;
    pictureImageView->setImage(UIImage::imageNamed(row->iconName));
    titleLabel->setText(row->title);
    const unsigned long kind = row->showUnread;
    unreadFlagView->setHidden(!(kind == QMUserCenterModel::MarkDot && row->count >= 1));
    unreadCountLabel->setHidden(!(kind == QMUserCenterModel::MarkCount && row->count >= 1));
    unreadNewLabel->setHidden(kind != QMUserCenterModel::MarkText);
    descLabel->setHidden(true);
    if (kind == QMUserCenterModel::MarkCount && row->count >= 1) setUnreadCountLabelFrameWithUnreadCount(row->count);
    if (kind == QMUserCenterModel::MarkText) {
        unreadNewLabel->setText(row->redLabelText);
        NSStringAttributes font;
        font.font = UIFont::systemFontOfSize(10);
        unreadNewLabelWidth = NSStringDrawing::boundingRectWithSize(row->redLabelText, {CGFLOAT_MAX, 15}, NSStringDrawingUsesLineFragmentOrigin, font).size.width + 5;
    }
    if (row->identifier == "invite_code") {
        auto empty = std::make_shared<UIImageView>();
        empty->setFrame({0, 0, 1, 20});
        accessoryView = empty;
        descLabel->setHidden(false);
        descLabel->setText(row->desc);
    } else {
        accessoryView = arrowView();
    }
    setNeedsLayout();
}

void QMUserNormalTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat midY = b.size.height / 2;
    pictureImageView->setFrame({15, midY - 12, 24, 24});
    const CGFloat right = b.size.width - kRightInset;
    titleLabel->setFrame({55, 0, std::max<CGFloat>(right - 55 - 80, 0), b.size.height});
    unreadFlagView->setFrame({right - kDotSide, midY - kDotSide / 2, kDotSide, kDotSide});
    unreadCountLabel->setFrame({right - kBadgeSide, midY - kBadgeSide / 2, kBadgeSide, kBadgeSide});
    unreadNewLabel->setFrame({right - unreadNewLabelWidth, midY - 7.5, unreadNewLabelWidth, 15});
    descLabel->setFrame({right - 150, 0, 150, b.size.height});
}
