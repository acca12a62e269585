#include "src/ranks/QMRankBottomView.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMDirectionButton.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginUser.h"
#include "src/ranks/api/QMRankModels.h"

std::shared_ptr<QMRankBottomView> QMRankBottomView::create() {
    auto bar = std::make_shared<QMRankBottomView>();
    bar->setUp();
    return bar;
}

void QMRankBottomView::setUp() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->color_1.colorWithAlphaComponent(0.7));
    topLineView = std::make_shared<UIView>();
    topLineView->setBackgroundColor(css->color_1);
    addSubview(topLineView);
    iconImageView = QMIconImageView::create({15, 10, 40, 40}, QMIconImageView::Circle);
    markView(*iconImageView, QMRankBottomIds::avatar);
    iconImageView->setBorderWidth(0);
    addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMRankBottomIds::title);
    titleLabel->setTextColor(UIColor::whiteColor());
    titleLabel->setFont(css->fontOfH3);
    addSubview(titleLabel);
    moreButton = std::make_shared<QMDirectionButton>();
    markView(*moreButton, QMRankBottomIds::moreButton);
    moreButton->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
    moreButton->titleLabel()->setFont(css->fontOfH3);
    moreButton->setTitle(std::string());
    moreButton->setImage(UIImage::imageNamed("list_icon_arrow"));
    moreButton->setBetweenSpace(2);
    moreButton->setTitleColor(css->color_1);
    moreButton->addAction(guarded(this, [](auto& bar) { bar.onMoreButton(); }), UIControlEventTouchUpInside);
    addSubview(moreButton);
    for (const std::shared_ptr<UIView>& tappable : {std::static_pointer_cast<UIView>(iconImageView),
                                                    std::static_pointer_cast<UIView>(titleLabel)}) {
        tappable->userInteractionEnabled = true;
        tappable->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
            guarded(this, [](auto& bar, const std::shared_ptr<UIGestureRecognizer>&) { bar.onUserIcon(); })));
    }
}

void QMRankBottomView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    topLineView->setFrame({0, 0, b.size.width, 0.5});
    iconImageView->setFrame({15, (b.size.height - 40) / 2, 40, 40});
    const CGFloat buttonWidth = 90;
    moreButton->setFrame({b.size.width - moreButtonTrailingOffset - buttonWidth, 0, buttonWidth, b.size.height});
    titleLabel->setFrame({65, 0, b.size.width - 65 - buttonWidth - moreButtonTrailingOffset - 5, b.size.height});
}

void QMRankBottomView::showAction(const std::string& word, CGFloat trailing) {
    auto css = QMStyleSheet::currentStyleSheet();
    moreButtonTrailingOffset = trailing;
    moreButton->setAttributedTitle(NSAttributedString(word, {.font = css->fontOfH2, .foregroundColor = UIColor::whiteColor()}));
    moreButton->setTitle(word);
    moreButton->setLayoutDirection(QMDirectionButton::TitleLeftOfImage);
    moreButton->setImage(UIImage::imageNamed("list_icon_arrow"));
    moreButton->setImage(UIImage::imageNamed("list_icon_arrow"), UIControlStateDisabled);
    setNeedsLayout();
}

void QMRankBottomView::updateBottomInfo(const std::shared_ptr<QMRankTopInfoModel>& standing) {
    auto css = QMStyleSheet::currentStyleSheet();
    UIImageView_QMDefaultPlaceholder::qm_setImageWithAvatarDefaultPlaceholderWithURL(
        iconImageView, QMLoginUser::avatar().value_or(""), iconImageView->bounds().size);
    if (!standing) {
        titleLabel->setText("你还未上榜，加油配音吧");
        showAction("去配音", 20);
        // A bar that shows an invitation always takes it up.
        moreButton->setEnabled(true);
        return;
    }
    topInfoModel = standing;
    titleLabel->setText(standing->tips);
    moreButton->setEnabled(true);
    const long place = standing->rankingPlace();
    const NSStringAttributes number{.font = css->fontOfH2, .foregroundColor = UIColor::whiteColor()};
    const NSStringAttributes unit{.font = css->fontOfH4, .foregroundColor = UIColor::whiteColor()};
    auto valueWithUnit = [&](const char* unitText) {
        NSAttributedString title(std::to_string(longLongValue(standing->rankingValue)), number);
        title.appendAttributedString(NSAttributedString(unitText, unit));
        moreButtonTrailingOffset = 0;
        moreButton->setAttributedTitle(title);
        moreButton->setLayoutDirection(QMDirectionButton::None);
        moreButton->setImage(nullptr);
        moreButton->setImage(nullptr, UIControlStateDisabled);
        moreButton->setEnabled(false);
    };
    if (rankType == 0 && place >= 1) {
        moreButtonTrailingOffset = 0;
        moreButton->setAttributedTitle(NSAttributedString(stringValue(standing->rankingValue), number));
        moreButton->setLayoutDirection(QMDirectionButton::ImageAboveTitle);
        moreButton->setImage(UIImage::imageNamed("list_icon_like_white"));
        moreButton->setImage(UIImage::imageNamed("list_icon_like_white"), UIControlStateDisabled);
        moreButton->setEnabled(false);
    } else if ((rankType == 0 || rankType == 1) && place < 1) {
        showAction("去配音", 10);
    } else if (rankType == 1) {
        valueWithUnit("分");
    } else if (rankType == 2 && place >= 1) {
        valueWithUnit("天");
    } else if (rankType == 2) {
        showAction("去打卡", 10);
    }
    setNeedsLayout();
}

void QMRankBottomView::onUserIcon() {
    if (rankType != 0 && rankType != 1) return;
    if (!touchUserIconBlock) return;
    if (!topInfoModel || !topInfoModel->show_id) {
        touchUserIconBlock(std::nullopt);
        return;
    }
    touchUserIconBlock(std::to_string(*topInfoModel->show_id));
}

void QMRankBottomView::onMoreButton() {
    if (touchMoreBlock) touchMoreBlock();
}
