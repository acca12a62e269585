#include "src/people/friends/QMAddressTableViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMAddressTableViewCell> QMAddressTableViewCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<QMAddressTableViewCell>(UITableViewCellStyle::Default, reuseIdentifier);
    cell->awakeFromNib();
    return cell;
}

void QMAddressTableViewCell::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    auto content = contentView();
    iconImageView = QMIconImageView::create({15, 10, 40, 40}, QMIconImageView::Circle);
    iconImageView->setIconStyle(QMIconImageView::Circle);
    iconImageView->setBorderWidth(0);
    iconImageView->setImage(UIImage::imageNamed("default_avatar"));
    content->addSubview(iconImageView);
    titleLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    subtitleLabel = UIView_Utils::addLabel(content, css->fontOfH4, css->color_5);
    markView(*titleLabel, QMAddressCellIds::title);
    markView(*subtitleLabel, QMAddressCellIds::subtitle);
    bottomLineView = std::make_shared<UIView>();
    bottomLineView->setBackgroundColor(css->color_7);
    content->addSubview(bottomLineView);
    inviteButton = std::make_shared<UIButton>();
    markView(*inviteButton, QMAddressCellIds::inviteButton);
    inviteButton->layer().cornerRadius = 4;
    inviteButton->setClipsToBounds(true);
    inviteButton->titleLabel()->setFont(css->fontOfH4);
    inviteButton->setBackgroundColor(UIColor::whiteColor());
    inviteButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::whiteColor()), UIControlStateNormal);
    inviteButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::whiteColor()), UIControlStateHighlighted);
    setFollowButtonStatusInvite();
    inviteButton->addAction(guarded(this, [](auto& cell) { cell.onFollowButtonAction(); }), UIControlEventTouchUpInside);
    content->addSubview(inviteButton);
}

void QMAddressTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width, h = b.size.height;
    iconImageView->setFrame({15, (h - 40) / 2, 40, 40});
    const CGFloat buttonW = 64, textX = 65, textW = std::max<CGFloat>(w - buttonW - 15 - 10 - textX, 0);
    inviteButton->setFrame({w - 15 - buttonW, (h - 28) / 2, buttonW, 28});
    titleLabel->setFrame({textX, h / 2 + titleCenterYOffset - 10, textW, 20});
    subtitleLabel->setFrame({textX, h / 2 + 4, textW, 16});
    bottomLineView->setFrame({textX, h - 0.5, w - textX, 0.5});
}

void QMAddressTableViewCell::setBottomLineHidden(bool hidden) {
    bottomLineHidden_ = hidden;
    bottomLineView->setHidden(hidden);
}

void QMAddressTableViewCell::setFollowButtonStatusIsFollowing(long long isFollowing, long long isFollowed) {
    auto css = QMStyleSheet::currentStyleSheet();
    if (isFollowing == 1) {
        inviteButton->setTitle(std::string(isFollowed == 1 ? "相互关注" : "已关注"));
        inviteButton->setTitleColor(css->color_5);
        inviteButton->layer().borderWidth = 0;
    } else if (isFollowing == 0) {
        inviteButton->setTitle(std::string("关注"));
        inviteButton->setTitleColor(css->color_1);
        inviteButton->layer().borderWidth = 0.5;
        inviteButton->layer().borderColor = css->color_1;
    }
}

void QMAddressTableViewCell::setFollowButtonStatusInvite() {
    auto css = QMStyleSheet::currentStyleSheet();
    inviteButton->setTitle(std::string("邀请"));
    inviteButton->setTitleColor(css->color_1);
    inviteButton->layer().borderWidth = 0.5;
    inviteButton->layer().borderColor = css->color_1;
}

void QMAddressTableViewCell::onFollowButtonAction() {
    if (touchButtonBlock) touchButtonBlock();
}
