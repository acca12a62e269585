#include "src/studio/material/QMDubbingPublicBottomView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

std::shared_ptr<QMDubbingPublicBottomView> QMDubbingPublicBottomView::create() {
    auto bar = std::make_shared<QMDubbingPublicBottomView>();
    auto css = QMStyleSheet::currentStyleSheet();
    bar->setClipsToBounds(true);
    bar->setBackgroundColor(css->color_9);

    bar->collectButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*bar->collectButton, QMMaterialBottomIds::collectButton);
    bar->collectButton->titleLabel()->setFont(css->fontOfH2);
    bar->collectButton->setTitleColor(css->color_1, UIControlStateNormal);
    bar->collectButton->setImageEdgeInsets({5, 0, 5, 5});
    bar->collectButton->setTitleEdgeInsets({0, 5, 0, 0});
    bar->collectButton->addAction(guarded(bar.get(), [](auto& b) { b.collectButtonClickAction(); }), UIControlEventTouchUpInside);
    bar->addSubview(bar->collectButton);

    bar->shareButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*bar->shareButton, QMMaterialBottomIds::shareButton);
    bar->shareButton->setImage(UIImage::imageNamed("dubbing_icon_share"), UIControlStateNormal);
    bar->shareButton->setTitle("分享", UIControlStateNormal);
    bar->shareButton->titleLabel()->setFont(css->fontOfH2);
    bar->shareButton->setTitleColor(css->color_1, UIControlStateNormal);
    // Image and title start at the button's left, so the icon stands just before "分享"
    // instead of floating towards the collect button.
    bar->shareButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    bar->shareButton->setImageEdgeInsets({5, 5, 5, 42});
    bar->shareButton->setTitleEdgeInsets({0, 2, 0, 0});
    bar->shareButton->addAction(guarded(bar.get(), [](auto& b) { b.shareButtonClickAction(); }), UIControlEventTouchUpInside);
    bar->addSubview(bar->shareButton);

    bar->startDubbingButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*bar->startDubbingButton, QMMaterialBottomIds::startDubbingButton);
    bar->startDubbingButton->setTitle("开启配音", UIControlStateNormal);
    bar->startDubbingButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    bar->startDubbingButton->titleLabel()->setFont(css->fontOfH1);
    bar->startDubbingButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1), UIControlStateNormal);
    bar->startDubbingButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_2), UIControlStateHighlighted);
    bar->startDubbingButton->layer().cornerRadius = 20;
    bar->startDubbingButton->setClipsToBounds(true);
    bar->startDubbingButton->addAction(guarded(bar.get(), [](auto& b) { b.startDubbingButtonClickAction(); }),
                                       UIControlEventTouchUpInside);
    bar->addSubview(bar->startDubbingButton);

    bar->seperatorView = std::make_shared<UIView>();
    bar->seperatorView->setBackgroundColor(css->color_7);
    bar->addSubview(bar->seperatorView);
    bar->setCollected(false);
    return bar;
}

void QMDubbingPublicBottomView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width;
    seperatorView->setFrame({0, 0, w, 0.5});
    collectButton->setFrame({10, 2, 80, 41});
    shareButton->setFrame({95, 2, 80, 41});
    // 150 wide at the right edge where there is room; on a narrow screen it starts 10 right of
    // the share button instead, so "分享" never runs into it.
    const double startX = std::max(w - 15 - 150, CGRectGetMaxX(shareButton->frame()) + 10);
    startDubbingButton->setFrame({startX, 2.5, std::max(0.0, w - 15 - startX), 40});
}

void QMDubbingPublicBottomView::setCollected(bool collected) {
    collected_ = collected;
    collectButton->setImage(UIImage::imageNamed(collected ? "dubbing_icon_collection_pressed" : "dubbing_icon_collection"),
                            UIControlStateNormal);
    collectButton->setTitle(collected ? "已收藏" : "收藏", UIControlStateNormal);
}

void QMDubbingPublicBottomView::collectButtonClickAction() {
    if (buttonClickBlock) buttonClickBlock(0);
}
void QMDubbingPublicBottomView::shareButtonClickAction() {
    if (buttonClickBlock) buttonClickBlock(1);
}
void QMDubbingPublicBottomView::startDubbingButtonClickAction() {
    if (buttonClickBlock) buttonClickBlock(2);
}
