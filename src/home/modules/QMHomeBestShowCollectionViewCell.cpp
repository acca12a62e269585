#include "src/home/modules/QMHomeBestShowCollectionViewCell.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/model/QMHomeShowRecommendModel.h"

namespace {
constexpr CGFloat kBestShowAvatarSize = 30;
}

void QMHomeBestShowCollectionViewCell::loadLayout() {
    QMHomeBaseCollectionViewCell::loadLayout();
    auto content = contentView();
    avatarImageView = QMIconImageView::create({0, 0, kBestShowAvatarSize, kBestShowAvatarSize});
    content->addSubview(avatarImageView);
    talentIconImageView = std::make_shared<UIImageView>();
    content->addSubview(talentIconImageView);
    nicknameLabel = std::make_shared<UILabel>();
    content->addSubview(nicknameLabel);
    vipLabel = std::make_shared<UILabel>();
    content->addSubview(vipLabel);
}

void QMHomeBestShowCollectionViewCell::awakeFromNib() {
    QMHomeBaseCollectionViewCell::awakeFromNib();
    auto css = QMStyleSheet::currentStyleSheet();
    nicknameLabel->setTextColor(css->color_3);
    nicknameLabel->setFont(css->fontOfH4);
    titleLabel->setTextColor(css->color_5);
    titleLabel->setFont(css->fontOfH5);
    avatarImageView->setIconStyle(2);
    avatarImageView->setBorderWidth(0);
    talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_mid"));
    talentIconImageView->setHidden(true);
    vipLabel->setText(" VIP ");
    vipLabel->setFont(css->fontOfH6);
    vipLabel->setBackgroundColor(css->color_11);
    vipLabel->setTextColor(UIColor::whiteColor());
    vipLabel->setHidden(true);

    touchAvatarMaskView = std::make_shared<UIView>();
    touchAvatarMaskView->setBackgroundColor(UIColor::clearColor());
    contentView()->addSubview(touchAvatarMaskView);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMHomeBestShowCollectionViewCell>(), &QMHomeBestShowCollectionViewCell::touchAvatar);
    touchAvatarMaskView->addGestureRecognizer(tap);
}

void QMHomeBestShowCollectionViewCell::layoutCellViews() {
    const CGFloat w = bounds().size.width;
    const CGFloat cover = coverHeight();
    iconImageView->setFrame({0, 0, w, cover});
    numLabel->setFrame({w - 105, cover - 20, 100, 18});
    avatarImageView->setFrame({6, cover + 12, kBestShowAvatarSize, kBestShowAvatarSize});
    talentIconImageView->setFrame({6 + kBestShowAvatarSize - 11, cover + 12 + kBestShowAvatarSize - 11, 12, 12});
    const CGFloat textX = 6 + kBestShowAvatarSize + 6;
    const CGFloat vipWidth = vipLabel->isHidden() ? 0 : vipLabel->sizeThatFits({100, 14}).width;
    const CGFloat nameWidth =
        std::min(nicknameLabel->sizeThatFits({w, 16}).width, w - textX - 6 - (vipWidth > 0 ? vipWidth + 4 : 0));
    nicknameLabel->setFrame({textX, cover + 9, std::max<CGFloat>(nameWidth, 0), 16});
    vipLabel->setFrame({textX + nameWidth + 4, cover + 10, vipWidth, 14});
    titleLabel->setFrame({textX, cover + 29, w - textX - 6, 16});
    subtitleLabel->setFrame(CGRectZero);
    touchAvatarMaskView->setFrame({0, cover, w, std::max<CGFloat>(bounds().size.height - cover, 0)});
}

void QMHomeBestShowCollectionViewCell::updateCellInfo(const std::shared_ptr<Object>& item) {
    auto work = std::dynamic_pointer_cast<QMHomeShowRecommendModel>(item);
    if (!work) return;
    QMHomeBaseCollectionViewCell::updateCellInfo(item);
    model = work;
    titleLabel->setText(work->courseTitle);
    nicknameLabel->setText(work->nickname);
    numLabel->setText(displayStringForNumber(work->supports));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(iconImageView, work->pic,
                                                                            iconImageView->bounds().size);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(avatarImageView, work->avatar,
                                                                                   avatarImageView->bounds().size);
    if (!work->dav.empty()) {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_authenticate_mid"));
        talentIconImageView->setHidden(false);
    } else {
        talentIconImageView->setImage(UIImage::imageNamed("my_icon_master_mid"));
        talentIconImageView->setHidden(work->talentStatus != 2);
    }
    vipLabel->setHidden(!work->showsVIPBadge());
    setNeedsLayout();
}

void QMHomeBestShowCollectionViewCell::touchAvatar() {
    if (!touchAvatarBlock) return;
    touchAvatarBlock(std::dynamic_pointer_cast<QMHomeShowRecommendModel>(model), module);
}
