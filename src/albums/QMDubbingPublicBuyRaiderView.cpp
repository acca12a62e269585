#include "src/albums/QMDubbingPublicBuyRaiderView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"

std::shared_ptr<QMDubbingPublicBuyRaiderView> QMDubbingPublicBuyRaiderView::create() {
    auto view = std::make_shared<QMDubbingPublicBuyRaiderView>();
    view->setBackgroundColor(UIColor::whiteColor());
    view->setClipsToBounds(true);
    view->coverImageView = std::make_shared<UIImageView>();
    view->coverImageView->setImage(UIImage::imageNamed("guide_img_leftbg"));
    view->addSubview(view->coverImageView);
    view->buyButton = UIButton::buttonWithType(UIButtonType::Custom);
    view->buyButton->userInteractionEnabled = false;
    view->addSubview(view->buyButton);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    std::weak_ptr<QMDubbingPublicBuyRaiderView> weak = view;
    tap->addTarget(view, [weak](const std::shared_ptr<Object>&) {
        if (auto v = weak.lock(); v && v->dubbingRaiderBlock) v->dubbingRaiderBlock();
    });
    view->addGestureRecognizer(tap);
    return view;
}

void QMDubbingPublicBuyRaiderView::layoutSubviews() {
    UIView::layoutSubviews();
    const double w = bounds().size.width, h = bounds().size.height;
    coverImageView->setFrame({0, 0, w, h});
    buyButton->setFrame({w - 95, (h - 30) / 2, 80, 30});
}

void QMDubbingPublicBuyRaiderView::updateViewWithBuyStatus(bool bought, const std::string& coverUrl,
                                                           const std::optional<std::string>& vipPrice) {
    (void)bought;
    UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(coverImageView, coverUrl, UIImage::imageNamed("guide_img_leftbg"), {});
    if (!vipPrice) buyButton->setImage(UIImage::imageNamed("guide_button_see"), UIControlStateNormal);
    else buyButton->setTitle(*vipPrice, UIControlStateNormal);
}
