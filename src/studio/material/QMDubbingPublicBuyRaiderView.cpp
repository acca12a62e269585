#include "src/studio/material/QMDubbingPublicBuyRaiderView.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMDubbingPublicBuyRaiderView> QMDubbingPublicBuyRaiderView::create() {
    auto view = std::make_shared<QMDubbingPublicBuyRaiderView>();
    view->awakeFromNib();
    return view;
}

void QMDubbingPublicBuyRaiderView::awakeFromNib() {
    const auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    leftImageView = std::make_shared<UIImageView>();
    leftImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    leftImageView->setClipsToBounds(true);
    leftImageView->setImage(UIImage::imageNamed("guide_img_leftbg"));
    addSubview(leftImageView);
    showDetailButton = UIButton::buttonWithType(UIButtonType::Custom);
    showDetailButton->layer().cornerRadius = 12;
    showDetailButton->setClipsToBounds(true);
    showDetailButton->setBackgroundImage(UIImage_Color::imageWithColor(css->color_1), UIControlStateNormal);
    showDetailButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    showDetailButton->titleLabel()->setFont(css->fontOfH2);
    showDetailButton->userInteractionEnabled = false;
    addSubview(showDetailButton);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMDubbingPublicBuyRaiderView>(), [this](const std::shared_ptr<Object>&) { viewTapAction(); });
    addGestureRecognizer(tap);
}

void QMDubbingPublicBuyRaiderView::viewTapAction() {
    if (dubbingRaiderBlock) dubbingRaiderBlock();
}

void QMDubbingPublicBuyRaiderView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    leftImageView->setFrame({0, 0, w, h});
    showDetailButton->setFrame({w - 95, (h - 30) / 2, 80, 30});
}

void QMDubbingPublicBuyRaiderView::updateViewWithBuyStatus(bool, const std::string& coverUrl, const std::optional<std::string>&) {
    showDetailButton->setImage(UIImage::imageNamed("guide_button_see"), UIControlStateNormal);
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(leftImageView, coverUrl, UIImage::imageNamed("guide_img_leftbg"), {});
}
