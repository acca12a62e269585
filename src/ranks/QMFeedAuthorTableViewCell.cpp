#include "src/ranks/QMFeedAuthorTableViewCell.h"

#include "platform/ui/CALayer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ranks/api/QMLatestFeedModel.h"

#include <algorithm>
#include <cmath>

void QMFeedAuthorTableViewCell::setUpAuthorParts() {
    auto css = QMStyleSheet::currentStyleSheet();
    selectionStyle = UITableViewCellSelectionStyle::None;
    separatorInset = {0, 0, 0, 0};
    auto content = contentView();
    topTouchView = std::make_shared<UIView>();
    topTouchView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& cell, const std::shared_ptr<UIGestureRecognizer>&) { cell.topViewTagGestureAction(); })));
    content->addSubview(topTouchView);
    avatarImageView = std::make_shared<UIImageView>(CGRect{15, 15, 40, 40});
    markView(*avatarImageView, QMFeedAuthorIds::avatar);
    avatarImageView->layer().cornerRadius = 20;
    avatarImageView->layer().setMasksToBounds(true);
    topTouchView->addSubview(avatarImageView);
    talentImageView = std::make_shared<UIImageView>(UIImage::imageNamed("my_icon_master_small"));
    markView(*talentImageView, QMFeedAuthorIds::talentBadge);
    talentImageView->layer().cornerRadius = 6;
    talentImageView->layer().setMasksToBounds(true);
    topTouchView->addSubview(talentImageView);
    nameLabel = std::make_shared<UILabel>();
    markView(*nameLabel, QMFeedAuthorIds::name);
    nameLabel->setFont(css->fontOfH3);
    nameLabel->setTextColor(css->color_4);
    topTouchView->addSubview(nameLabel);
    vipImageView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_vip_big"));
    markView(*vipImageView, QMFeedAuthorIds::vipBadge);
    topTouchView->addSubview(vipImageView);
    timeLabel = std::make_shared<UILabel>();
    markView(*timeLabel, QMFeedAuthorIds::time);
    timeLabel->setFont(css->fontOfH5);
    timeLabel->setTextColor(css->color_5);
    topTouchView->addSubview(timeLabel);
    distanceLabel = std::make_shared<UILabel>();
    markView(*distanceLabel, QMFeedAuthorIds::distance);
    distanceLabel->setFont(css->fontOfH5);
    distanceLabel->setTextColor(css->color_5);
    distanceLabel->setHidden(true);
    topTouchView->addSubview(distanceLabel);
    concernButton = std::make_shared<UIButton>();
    markView(*concernButton, QMFeedAuthorIds::followButton);
    concernButton->titleLabel()->setFont(css->fontOfH3);
    concernButton->setTitle(std::string("关注"));
    concernButton->layer().cornerRadius = 4;
    concernButton->layer().setMasksToBounds(true);
    concernButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
    concernButton->setTitleColor(UIColor::whiteColor());
    concernButton->addAction(guarded(this, [](auto& cell) { cell.concernButtonClickAction(); }), UIControlEventTouchUpInside);
    concernButton->setHidden(true);
    content->addSubview(concernButton);
}

void QMFeedAuthorTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGFloat w = bounds().size.width;
    topTouchView->setFrame({0, 0, w, 58});
    talentImageView->setFrame({41, 41, 14, 14});
    const CGFloat right = concernButton->isHidden() ? w - 15 : w - 85;
    const CGFloat nameWidth = std::min(nameLabel->sizeThatFits({w, 20}).width, std::max<CGFloat>(right - 70 - 22, 0));
    nameLabel->setFrame({70, 15, nameWidth, 20});
    vipImageView->setFrame({70 + nameWidth + 4, 17, 16, 16});
    // The distance follows the time, with the room up to the follow button.
    const CGFloat timeWidth = std::min<CGFloat>(std::ceil(timeLabel->sizeThatFits({w, 16}).width), 120);
    timeLabel->setFrame({70, 37, timeWidth, 16});
    const CGFloat distanceX = 70 + timeWidth + 12;
    distanceLabel->setFrame({distanceX, 37, std::max<CGFloat>(right - distanceX, 0), 16});
    concernButton->setFrame({w - 75, 20, 60, 26});
}

void QMFeedAuthorTableViewCell::setNeedLocation(bool need) {
    needLocation = need;
    distanceLabel->setHidden(!need);
}

void QMFeedAuthorTableViewCell::updateConcernButton() {
    if (!needConcernButton) {
        concernButton->setHidden(true);
        return;
    }
    auto css = QMStyleSheet::currentStyleSheet();
    concernButton->setHidden(false);
    if (model && model->isFollowing) {
        concernButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::whiteColor()));
        concernButton->setTitleColor(css->color_5);
        concernButton->layer().borderColor = css->color_5;
        concernButton->layer().borderWidth = 1;
        concernButton->setTitle(std::string("已关注"));
    } else {
        concernButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1));
        concernButton->setTitleColor(UIColor::whiteColor());
        concernButton->layer().borderWidth = 0;
        concernButton->setTitle(std::string("关注"));
    }
    setNeedsLayout();
}

void QMFeedAuthorTableViewCell::updateAuthorWithModel(const std::shared_ptr<QMLatestFeedModel>& feed) {
    auto css = QMStyleSheet::currentStyleSheet();
    model = feed;
    updateConcernButton();
    if (!feed) return;
    if (!feed->dav.empty()) {
        talentImageView->setImage(UIImage::imageNamed("my_icon_authenticate_mid"));
        talentImageView->setHidden(false);
    } else {
        talentImageView->setImage(UIImage::imageNamed("my_icon_master_mid"));
        talentImageView->setHidden(feed->talentStatus != 2ULL);
    }
    const bool vip = feed->isVIP == 1;
    vipImageView->setHidden(!vip);
    nameLabel->setTextColor(vip ? css->color_10 : css->color_3);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, feed->avatarUrl,
                                                                                   avatarImageView->bounds().size);
    nameLabel->setText(feed->nickname);
    timeLabel->setText(feed->timeDisplayString);
    if (needLocation) distanceLabel->setText(feed->distance);
    setNeedsLayout();
}

void QMFeedAuthorTableViewCell::concernButtonClickAction() {
    if (!concernBlock || !model || model->isFollowing) return;
    concernBlock(model->userID, true);
}

void QMFeedAuthorTableViewCell::topViewTagGestureAction() {
    if (toUserBlock && model) toUserBlock(model->userID);
}
