#include "src/people/lists/QMULCommonTableViewCell.h"

#include "platform/core/Format.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/categories/UIView+QM.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/people/api/QMULUserModel.h"

#include <algorithm>

std::shared_ptr<QMULCommonTableViewCell> QMULCommonTableViewCell::create(UITableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = std::make_shared<QMULCommonTableViewCell>(style, std::move(reuseIdentifier));
    cell->setUp();
    return cell;
}

void QMULCommonTableViewCell::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setTintColor(css->color_1);
    auto content = contentView();
    checkImageView = std::make_shared<UIImageView>(UIImage::imageNamed("common_btn_checkbox"));
    checkImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    checkImageView->setHidden(true);
    markView(*checkImageView, QMULCommonCellIds::checkMark);
    content->addSubview(checkImageView);
    avatarImageView = std::make_shared<UIImageView>(UIImage::imageNamed("default_avatar"));
    avatarImageView->setClipsToBounds(true);
    markView(*avatarImageView, QMULCommonCellIds::avatar);
    content->addSubview(avatarImageView);
    talentIconImageView = std::make_shared<UIImageView>();
    talentIconImageView->setHidden(true);
    markView(*talentIconImageView, QMULCommonCellIds::talentIcon);
    content->addSubview(talentIconImageView);
    nickNameLabel = UIView_Utils::addLabel(content, css->fontOfH2, css->color_3);
    nickNameLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    markView(*nickNameLabel, QMULCommonCellIds::nickname);
    vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_vip_big"));
    vipImageView->setHidden(true);
    markView(*vipImageView, QMULCommonCellIds::vipMark);
    content->addSubview(vipImageView);
    dubbingNumLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_5);
    followerNumLabel = UIView_Utils::addLabel(content, css->fontOfH5, css->color_5);
    markView(*dubbingNumLabel, QMULCommonCellIds::dubbingCount);
    markView(*followerNumLabel, QMULCommonCellIds::followerCount);
    followButton = std::make_shared<QMDirectionButton>();
    followButton->setLayoutDirection(QMDirectionButton::ImageAboveTitle);
    followButton->setBetweenSpace(3);
    followButton->titleLabel()->setFont(css->fontOfH5);
    followButton->addAction(guarded(this, [](auto& row) { row.followTap(); }), UIControlEventTouchUpInside);
    markView(*followButton, QMULCommonCellIds::followButton);
    content->addSubview(followButton);
    lineView = std::make_shared<UIView>();
    lineView->setBackgroundColor(css->color_7);
    content->addSubview(lineView);
    setFollowStatusIsFollowed(0, 0);
}

void QMULCommonTableViewCell::layoutSubviews() {
    SwipeableTableViewCell::layoutSubviews();
    layoutCustomSubViews();
}

void QMULCommonTableViewCell::layoutCustomSubViews() {
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width, h = b.size.height;
    // The check mark collapses outside multi-select mode, so the avatar starts at 15 there
    // and at 40 when the mark shows.
    const CGFloat checkX = allowMultiSelected_ ? 10 : 5, checkSide = allowMultiSelected_ ? 20 : 0;
    checkImageView->setFrame({checkX, (h - checkSide) / 2, checkSide, checkSide});
    const CGFloat avatarX = checkX + checkSide + 10;
    avatarImageView->setFrame({avatarX, (h - 40) / 2, 40, 40});
    avatarImageView->layer().cornerRadius = 20;
    talentIconImageView->setFrame({avatarX + 40 - 14, (h - 40) / 2 + 40 - 14, 14, 14});
    const CGFloat buttonX = w - 12 - 50;
    followButton->setFrame({buttonX, (h - 40) / 2, 50, 40});
    // The nickname is as wide as its text, ending at least 30 points left of the button's
    // place (5 + the VIP mark's 20 + 5), whether or not mark and button show.
    const CGFloat nameX = avatarX + 40 + 10, nameY = (h - 40) / 2 + 3;
    const CGFloat nameMax = std::max<CGFloat>(buttonX - 30 - nameX, 0);
    const CGFloat nameWidth = std::min(nickNameLabel->sizeThatFits({0, 20}).width, nameMax);
    nickNameLabel->setFrame({nameX, nameY, nameWidth, 20});
    vipImageView->setFrame({nameX + nameWidth + 5, nameY, 20, 20});
    dubbingNumLabel->setFrame({nameX, nameY + 20, 80, 15});
    followerNumLabel->setFrame({nameX + 80, nameY + 20, 80, 15});
    lineView->setFrame({nameX, h - 0.5, w - nameX, 0.5});
}

void QMULCommonTableViewCell::setLineViewHidden(bool hidden) {
    lineViewHidden_ = hidden;
    lineView->setHidden(hidden);
}

void QMULCommonTableViewCell::setAllowMultiSelected(bool allow) {
    allowMultiSelected_ = allow;
    checkImageView->setHidden(!allow);
    followButton->setHidden(allow);
    setNeedsLayout();
}

void QMULCommonTableViewCell::setIsMultiSelected(bool selected) {
    isMultiSelected_ = selected;
    checkImageView->setImage(UIImage::imageNamed(selected ? "common_btn_checkbox_sel" : "common_btn_checkbox"));
}

std::string QMULCommonTableViewCell::stringFromNumber(long long number) {
    if (number > 9999) return format("%.2f万", static_cast<double>(number) / 10000.0);
    return format("%ld", static_cast<long>(number));
}

void QMULCommonTableViewCell::applyFollowLook(UIButton& button, long long isFollowed, long long isFollowing) {
    auto css = QMStyleSheet::currentStyleSheet();
    const char* title = "加关注";
    const char* image = "friend_icon_follow";
    UIColor colour = css->color_1;
    if (isFollowing == 1) {
        title = isFollowed == 1 ? "相互关注" : "已关注";
        image = isFollowed == 1 ? "friend_icon_mutual" : "friend_icon_followed";
        colour = css->color_5;
    }
    button.setTitle(std::string(title), UIControlStateNormal);
    button.setImage(UIImage::imageNamed(image), UIControlStateNormal);
    button.setTitleColor(colour, UIControlStateNormal);
}

void QMULCommonTableViewCell::setFollowStatusIsFollowed(long long isFollowed, long long isFollowing) {
    applyFollowLook(*followButton, isFollowed, isFollowing);
}

void QMULCommonTableViewCell::reloadData(const std::shared_ptr<QMULUserModel>& model, const NSIndexPath& path) {
    userModel = model;
    indexPath = path;
    if (!model) return;
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, model->ulAvatar, {40, 40});
    nickNameLabel->setText(model->ulNickname);
    dubbingNumLabel->setText("配音：" + stringFromNumber(model->ulShows));
    followerNumLabel->setText("粉丝：" + stringFromNumber(model->ulFans));
    const bool vip = model->isVIP >= 1;
    nickNameLabel->setTextColor(vip ? css->color_10 : css->color_3);
    vipImageView->setHidden(!vip);
    if (model->isLoggedInUser()) {
        followButton->setHidden(true);
    } else {
        followButton->setHidden(allowMultiSelected_);
        setFollowStatusIsFollowed(model->ulIsFollow, model->ulIsFollowing);
    }
    if (!model->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_small"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_mid"));
        talentIconImageView->setHidden(model->talentStatus != 2);
    }
    setNeedsLayout();
}

void QMULCommonTableViewCell::followTap() {
    auto delegate = clickDelegate.lock();
    if (!delegate || !indexPath) return;
    delegate->ULCommonTableViewCellOnClickFollowIndexPath(*this, *indexPath);
}
