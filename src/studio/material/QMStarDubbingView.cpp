#include "src/studio/material/QMStarDubbingView.h"

#include "platform/graphics/CGContext.h"
#include "platform/ui/CALayer.h"
#include "src/studio/material/MaterialBottomLine.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/controls/FiveStarBar.h"
#include "src/foundation/controls/QMCollectionButton.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/studio/material/QMShareButton.h"

std::shared_ptr<QMStarDubbingView> QMStarDubbingView::create() {
    auto bar = std::make_shared<QMStarDubbingView>();
    const double screenWidth = QMUtils::GetScreeWidth();
    bar->setFrame({0, 0, screenWidth, 120});
    bar->setBackgroundColor(UIColor::whiteColor());
    bar->captionLabel = std::make_shared<UILabel>(CGRect{15, 15, 50, 20});
    bar->captionLabel->setText("难度:");
    bar->captionLabel->setTextColor(UIColor::blackColor());
    bar->captionLabel->setFont(UIFont::systemFontOfSize(15));
    bar->addSubview(bar->captionLabel);
    bar->fiveStarBar = FiveStarBar::create();
    bar->fiveStarBar->setFrame({15 + 50 - 2, 15 + 3, 66.67, 13.3});
    bar->fiveStarBar->setCurrentValue(2);
    bar->addSubview(bar->fiveStarBar);

    bar->dubbingButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*bar->dubbingButton, QMStarDubbingIds::dubbingButton);
    bar->dubbingButton->setTitle("开启配音", UIControlStateNormal);
    UIButton_QMGreenButton::applyGreenBackgroundColor(bar->dubbingButton);
    bar->dubbingButton->layer().cornerRadius = 22;
    bar->dubbingButton->setFrame({(screenWidth - 225) / 2, 120 - 15 - 44, 225, 44});
    bar->dubbingButton->userInteractionEnabled = false;
    std::weak_ptr<QMStarDubbingView> weak = bar;
    bar->dubbingButton->addAction([weak] {
        if (auto b = weak.lock(); b && b->startMyDubbingBlock) b->startMyDubbingBlock();
    }, UIControlEventTouchUpInside);
    bar->addSubview(bar->dubbingButton);

    bar->collectionbutton = std::make_shared<QMCollectionButton>(CGRect{screenWidth - 60, -3, 60, 44});
    markView(*bar->collectionbutton, QMStarDubbingIds::collectButton);
    bar->collectionbutton->setTitle("收藏", UIControlStateNormal);
    bar->collectionbutton->setImage(UIImage::imageNamed("video_favor"), UIControlStateNormal);
    bar->collectionbutton->setImage(UIImage::imageNamed("video_favor_sel"), UIControlStateSelected);
    bar->collectionbutton->addAction([weak] {
        if (auto b = weak.lock(); b && b->collectionButtonClickedBlock) b->collectionButtonClickedBlock(b->collectionbutton);
    }, UIControlEventTouchUpInside);
    bar->addSubview(bar->collectionbutton);
    bar->addSubview(bar->shareButton());
    return bar;
}

std::shared_ptr<QMShareButton> QMStarDubbingView::shareButton() {
    if (shareButton_) return shareButton_;
    shareButton_ = QMShareButton::create();
    const CGRect collect = collectionbutton ? collectionbutton->frame() : CGRect{QMUtils::GetScreeWidth() - 60.0, -3, 60, 44};
    shareButton_->setFrame({collect.origin.x - 60, collect.origin.y, 60, 44});
    markView(*shareButton_, QMStarDubbingIds::shareButton);
    shareButton_->setTitle("分享", UIControlStateNormal);
    shareButton_->setImage(UIImage::imageNamed("my_chathistory_btn_share"), UIControlStateNormal);
    shareButton_->setImage(UIImage::imageNamed("my_share"), UIControlStateHighlighted);
    std::weak_ptr<QMStarDubbingView> weak = sharedAs<QMStarDubbingView>();
    shareButton_->addAction([weak] {
        if (auto b = weak.lock(); b && b->shareVideo) b->shareVideo();
    }, UIControlEventTouchUpInside);
    return shareButton_;
}

void QMStarDubbingView::setStarBarValueWith(long value) { fiveStarBar->setCurrentValue(int(value)); }

void QMStarDubbingView::startDubbingButtonUse(bool use) { dubbingButton->userInteractionEnabled = use; }

void QMStarDubbingView::setCollectionButtonImageWithCollection(bool collected) { collectionbutton->setSelected(collected); }

void QMStarDubbingView::drawContent(CGContext& context) {
    UIView::drawContent(context);
    drawMaterialBottomLine(context, bounds().size);
}
