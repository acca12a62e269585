#include "src/albums/QMSpecialHeaderView.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/albums/api/QMSpecialDetailDataModel.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/FiveStarBar.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr CGFloat kStrategyHeight = 75;
constexpr CGFloat kExpandThreshold = 32;


}  // namespace

std::shared_ptr<QMSpecialHeaderView> QMSpecialHeaderView::create() {
    auto header = std::make_shared<QMSpecialHeaderView>();
    header->build();
    return header;
}

void QMSpecialHeaderView::build() {
    const auto style = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    coverImageView = std::make_shared<UIImageView>();
    coverImageView->setClipsToBounds(true);
    addSubview(coverImageView);
    titleLabel = QMAlbumsViewKit::label(style->fontOfH2, style->color_3);
    addSubview(titleLabel);
    descLabel = QMAlbumsViewKit::label(style->fontOfH3, style->color_4);
    descLabel->setNumberOfLines(0);
    // Collapsed, the introduction's last shown line ends in an ellipsis; the expand button shows
    // the rest.
    descLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingTail);
    addSubview(descLabel);
    expandButton = UIButton::buttonWithType(UIButtonType::Custom);
    expandButton->setImage(UIImage::imageNamed("dubbing_icon_Open"), UIControlStateNormal);
    expandButton->setImage(UIImage::imageNamed("dubbing_icon_Open"), UIControlStateHighlighted);
    expandButton->addTarget(self<QMSpecialHeaderView>(), &QMSpecialHeaderView::onExpandButton, UIControlEventTouchUpInside);
    addSubview(expandButton);
    markLabel = QMAlbumsViewKit::label(style->fontOfH5, UIColor::whiteColor());
    markLabel->setHidden(true);
    addSubview(markLabel);
    difficultBgView = std::make_shared<UIView>();
    addSubview(difficultBgView);
    difficultPreLabel = QMAlbumsViewKit::label(style->fontOfH5, style->color_3);
    difficultPreLabel->setText(std::string("难度："));
    difficultBgView->addSubview(difficultPreLabel);
    starBar = FiveStarBar::create();
    difficultBgView->addSubview(starBar);
    bottomGrayView = std::make_shared<UIView>();
    bottomGrayView->setBackgroundColor(style->color_9);
    addSubview(bottomGrayView);

    strategyContentView = std::make_shared<UIView>();
    strategyContentView->setBackgroundColor(UIColor::whiteColor());
    strategyContentView->setHidden(true);
    addSubview(strategyContentView);
    strategyTopLineView = std::make_shared<UIView>();
    strategyTopLineView->setBackgroundColor(style->color_9);
    strategyContentView->addSubview(strategyTopLineView);
    strategyTitleLabel = QMAlbumsViewKit::label(style->fontOfH1, style->color_10);
    strategyContentView->addSubview(strategyTitleLabel);
    strategyDescLabel = QMAlbumsViewKit::label(style->fontOfH4, style->color_4);
    strategyContentView->addSubview(strategyDescLabel);
    strategyEntranceButton = UIButton::buttonWithType(UIButtonType::Custom);
    strategyEntranceButton->userInteractionEnabled = false;
    strategyContentView->addSubview(strategyEntranceButton);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMSpecialHeaderView>(), [this](const std::shared_ptr<Object>&) {
        if (touchStrategyEntranceBlock) touchStrategyEntranceBlock();
    });
    strategyContentView->addGestureRecognizer(tap);
}

std::string QMSpecialHeaderView::displayStringForNumber(long long n) {
    char text[64];
    if (n <= 10000) std::snprintf(text, sizeof text, "%lld", n);
    else if (n < 100000000LL) std::snprintf(text, sizeof text, "%.2f万", static_cast<double>(static_cast<float>(n) / 10000.0f));
    else std::snprintf(text, sizeof text, "%.2f亿", static_cast<double>(n) / 1e8);
    return text;
}

CGFloat QMSpecialHeaderView::measureDescription(const std::string& text) {
    NSStringAttributes attributes;
    attributes.font = UIFont::systemFontOfSize(13);
    const CGFloat width = UIScreen::mainScreen()->bounds().size.width - 35;
    return NSAttributedString(text, attributes).boundingRectWithSize({width, 1e7}, NSStringDrawingUsesLineFragmentOrigin).size.height;
}

void QMSpecialHeaderView::setSpecialDetailData(const std::shared_ptr<QMSpecialDetailDataModel>& data) {
    specialDetailData = data;
    if (!data) return;
    const auto style = QMStyleSheet::currentStyleSheet();
    if (!data->special_description.empty()) {
        const CGFloat measured = measureDescription(data->special_description);
        expandButton->setHidden(measured < kExpandThreshold);
        descHeight = std::ceil(static_cast<float>(measured));
        descLabel->setText(data->special_description);
    } else {
        descLabel->setText(std::string());
    }
    setShowStrategyEntrance(data->isStrategy != 0 && (data->strateIsBuy != 0 || data->isSupportStrateBuy != 0));
    if (showStrategyEntrance) {
        strategyEntranceButton->setImage(UIImage::imageNamed("guide_button_see"), UIControlStateNormal);
        strategyTitleLabel->setText(data->strateNickname.empty() ? std::string("英语大咖教你学配音") : "讲师：" + data->strateNickname);
    }
    if (data->isPaid()) {
        markLabel->setHidden(false);
        markLabel->setBackgroundColor(style->color_12);
        markLabel->setText(std::string(" 付费专辑 "));
    } else {
        markLabel->setHidden(true);
    }
    starBar->setCurrentValue(static_cast<int>(std::strtol(data->dif_level.c_str(), nullptr, 10)));
    UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(coverImageView, data->pic_url, {120, 120});
    titleLabel->setText(data->album_title);
    strategyDescLabel->setText("有" + displayStringForNumber(data->strateViews) + "人学习过");
    setNeedsLayout();
}

void QMSpecialHeaderView::setShowStrategyEntrance(bool show) {
    showStrategyEntrance = show;
    strategyHeightConstraint = show ? kStrategyHeight : 0;
    strategyContentView->setHidden(!show);
    setNeedsLayout();
}

void QMSpecialHeaderView::onExpandButton() {
    isExpand = !isExpand;
    const char* image = isExpand ? "dubbing_icon_close" : "dubbing_icon_Open";
    expandButton->setImage(UIImage::imageNamed(image), UIControlStateNormal);
    expandButton->setImage(UIImage::imageNamed(image), UIControlStateHighlighted);
    setNeedsLayout();
    if (expandButtonBlock) expandButtonBlock(isExpand, expandButton);
}

// Cover across the top half of the width, title and marks under it, then the introduction (its
// collapsed form two lines), the difficulty row, the strategy entrance and a grey rule.
void QMSpecialHeaderView::layoutSubviews() {
    UICollectionReusableView::layoutSubviews();
    const CGFloat W = bounds().size.width, H = bounds().size.height;
    const CGFloat coverH = std::floor(W * 0.5);
    coverImageView->setFrame({0, 0, W, coverH});
    CGFloat y = coverH + 8;
    const CGSize markSize = markLabel->isHidden() ? CGSize{0, 0} : markLabel->sizeThatFits({W, 20});
    titleLabel->setFrame({15, y, W - 30 - markSize.width - (markSize.width > 0 ? 6 : 0), 22});
    markLabel->setFrame({W - 15 - markSize.width, y + 2, markSize.width, 18});
    y += 26;
    difficultBgView->setFrame({15, y, W - 30, 14});
    const CGSize capSize = difficultPreLabel->sizeThatFits({W, 14});
    difficultPreLabel->setFrame({0, 0, capSize.width, 14});
    starBar->setFrame({capSize.width, 0, W - 30 - capSize.width, 14});
    y += 18;
    const CGFloat bottomRule = 10;
    const CGFloat descBottom = H - bottomRule - strategyHeightConstraint - (expandButton->isHidden() ? 4 : 24);
    descLabel->setFrame({15, y, W - 35, std::max<CGFloat>(0, descBottom - y)});
    expandButton->setFrame({W / 2 - 20, descBottom, 40, 20});
    strategyContentView->setFrame({0, H - bottomRule - strategyHeightConstraint, W, strategyHeightConstraint});
    strategyTopLineView->setFrame({15, 0, W - 30, 0.5});
    strategyTitleLabel->setFrame({15, 14, W - 120, 22});
    strategyDescLabel->setFrame({15, 42, W - 120, 18});
    strategyEntranceButton->setFrame({W - 15 - 80, 22, 80, 30});
    bottomGrayView->setFrame({0, H - bottomRule, W, bottomRule});
}
