#include "src/people/QMCommonFriendEntranceView.h"

#include "platform/ui/CALayer.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMCommonFriendEntranceView> QMCommonFriendEntranceView::create(CGRect frame) {
    auto row = std::make_shared<QMCommonFriendEntranceView>(frame);
    row->setUp();
    return row;
}

void QMCommonFriendEntranceView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    leftIconView = std::make_shared<UIImageView>(UIImage::imageNamed("home_icon_addfriend"));
    addSubview(leftIconView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_3);
    addSubview(titleLabel);
    for (int i = 0; i < 3; ++i) {
        auto icon = std::make_shared<UIImageView>();
        icon->layer().cornerRadius = 12;
        icon->layer().setMasksToBounds(true);
        icon->setHidden(true);
        addSubview(icon);
        rightIcons.push_back(icon);
    }
    arrowView = std::make_shared<UIImageView>(UIImage::imageNamed("common_icon_arrow"));
    addSubview(arrowView);
    addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& row, const std::shared_ptr<UIGestureRecognizer>&) {
            if (row.touchContentViewBlock) row.touchContentViewBlock();
        })));
}

void QMCommonFriendEntranceView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    const CGFloat rowHeight = 45;
    leftIconView->setFrame({15, (rowHeight - 20) / 2, 20, 20});
    arrowView->setFrame({w - 23, (rowHeight - 12) / 2, 8, 12});
    for (std::size_t i = 0; i < rightIcons.size(); ++i)
        rightIcons[i]->setFrame({w - 55 - 28 * static_cast<CGFloat>(i), (rowHeight - 24) / 2, 24, 24});
    titleLabel->setFrame({45, 0, std::max<CGFloat>(w - 45 - 140, 0), rowHeight});
}

void QMCommonFriendEntranceView::setTitle(const std::string& title) { titleLabel->setText(title); }

void QMCommonFriendEntranceView::updateRightIcons(const std::vector<std::string>& avatarUrls) {
    for (std::size_t i = 0; i < rightIcons.size(); ++i) {
        const bool shown = i < avatarUrls.size();
        rightIcons[i]->setHidden(!shown);
        if (shown) UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(rightIcons[i], avatarUrls[i], {24, 24});
    }
}
