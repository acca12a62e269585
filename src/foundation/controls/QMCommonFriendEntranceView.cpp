#include "src/foundation/controls/QMCommonFriendEntranceView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
std::shared_ptr<QMIconImageView> entranceIcon() {
    auto icon = QMIconImageView::create(CGRectZero, QMIconImageView::Circle);
    icon->setBorderWidth(0);
    icon->setHidden(true);
    return icon;
}
}  // namespace

std::shared_ptr<QMCommonFriendEntranceView> QMCommonFriendEntranceView::create(CGRect frame) {
    auto row = std::make_shared<QMCommonFriendEntranceView>(frame);
    row->setUp();
    return row;
}

void QMCommonFriendEntranceView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    contentView = std::make_shared<UIView>();
    markView(*contentView, QMFriendEntranceIds::content);
    contentView->setBackgroundColor(UIColor::whiteColor());
    addSubview(contentView);
    bottomLineView = std::make_shared<UIView>();
    bottomLineView->setBackgroundColor(css->color_7);
    addSubview(bottomLineView);
    leftIconImageView = entranceIcon();
    contentView->addSubview(leftIconImageView);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMFriendEntranceIds::title);
    titleLabel->setText("你有好友加入，快去关注吧！");
    titleLabel->setFont(css->fontOfH2);
    titleLabel->setTextColor(css->color_3);
    titleLabel->adjustsFontSizeToFitWidth = true;
    titleLabel->minimumScaleFactor = 0.7;
    contentView->addSubview(titleLabel);
    // The avatars and the arrow lie above the title.
    rightFirstImageView = entranceIcon();
    rightSecondImageView = entranceIcon();
    rightThirdImageView = entranceIcon();
    rightIcons = {rightFirstImageView, rightSecondImageView, rightThirdImageView};
    for (const auto& icon : rightIcons) {
        markView(*icon, QMFriendEntranceIds::avatar);
        contentView->addSubview(icon);
    }
    arrowImageView = std::make_shared<UIImageView>(UIImage::imageNamed("public_icon_skip"));
    arrowImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    contentView->addSubview(arrowImageView);
    contentView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& row, const std::shared_ptr<UIGestureRecognizer>&) {
            if (row.touchContentViewBlock) row.touchContentViewBlock();
        })));
}

void QMCommonFriendEntranceView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width, h = bounds().size.height;
    const CGFloat lineHeight = std::min<CGFloat>(bottomLineHeight_, h);
    bottomLineView->setFrame({0, h - lineHeight, w, lineHeight});
    const CGFloat ch = h - lineHeight;
    contentView->setFrame({0, 0, w, ch});
    const CGSize icon = leftIconHidden_ ? CGSize{0, 0} : leftIconSize_;
    const CGFloat iconX = leftIconHidden_ ? 5 : 15;
    leftIconImageView->setFrame({iconX, (ch - icon.height) / 2, icon.width, icon.height});
    arrowImageView->setFrame({w - 10 - 20, (ch - 20) / 2, 20, 20});
    CGFloat right = w - 10 - 20 - 8;
    // The title ends before the leftmost avatar shown (or the arrow), so no avatar covers its
    // words on a narrow screen; a title too long for that room shrinks to fit.
    CGFloat titleRight = right;
    for (const auto& avatar : rightIcons) {
        avatar->setFrame({right - rightIconSize_.width, (ch - rightIconSize_.height) / 2, rightIconSize_.width, rightIconSize_.height});
        if (!avatar->isHidden()) titleRight = right - rightIconSize_.width - 8;
        right -= rightIconSize_.width + 5;
    }
    const CGFloat titleX = iconX + icon.width + 10;
    titleLabel->setFrame({titleX, 0, std::max<CGFloat>(titleRight - titleX, 0), ch});
}

void QMCommonFriendEntranceView::setTitle(const std::string& title) { titleLabel->setText(title); }

void QMCommonFriendEntranceView::setLeftIconHidden(bool hidden) {
    leftIconHidden_ = hidden;
    leftIconImageView->setHidden(hidden);
    setNeedsLayout();
}

void QMCommonFriendEntranceView::setBottomLineHeight(double height) {
    bottomLineHeight_ = height;
    setNeedsLayout();
}

void QMCommonFriendEntranceView::setBottomLineColor(const UIColor& color) { bottomLineView->setBackgroundColor(color); }

void QMCommonFriendEntranceView::updateRightIcons(const std::vector<std::string>& avatarUrls) {
    for (std::size_t i = 0; i < rightIcons.size(); ++i) {
        const bool shown = i < avatarUrls.size();
        rightIcons[i]->setHidden(!shown);
        if (shown)
            UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(rightIcons[i], avatarUrls[i],
                                                                                             rightIconSize_);
    }
    setNeedsLayout();
}
