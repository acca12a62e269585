#include "src/ads/QMTopAdvertView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "src/ads/QMAdvertService.h"
#include "src/ads/QMAdvertisementModel.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/web/QMCommonWebViewController.h"

std::shared_ptr<QMTopAdvertView> QMTopAdvertView::create() {
    auto view = std::make_shared<QMTopAdvertView>();
    view->build();
    return view;
}

QMTopAdvertView::QMTopAdvertView() : advertService(std::make_shared<QMAdvertService>()) { setHidden(true); }

void QMTopAdvertView::build() {
    advertImageView = std::make_shared<UIImageView>();
    advertImageView->userInteractionEnabled = true;
    advertImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    advertImageView->setClipsToBounds(true);
    advertImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMTopAdvertView& view, const std::shared_ptr<UIGestureRecognizer>&) { view.advertTapped(); })));
    addSubview(advertImageView);
    closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    closeButton->setImage(UIImage::imageNamed("common_banner_close"));
    closeButton->addTarget(self<QMTopAdvertView>(), &QMTopAdvertView::closeTapped, UIControlEventTouchUpInside);
    addSubview(closeButton);
}

void QMTopAdvertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    if (advertImageView) advertImageView->setFrame(b);
    if (closeButton) closeButton->setFrame({b.size.width - 30, 0, 30, 30});
}

void QMTopAdvertView::loadAdvertWithType(long type) { advertType_ = type; }

void QMTopAdvertView::showAdvert(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIImage>& image) {
    advertModel = model;
    advertImageView->setImage(image);
    setHidden(false);
    if (auto d = delegate()) d->topAdvertViewShowWithView(self<QMTopAdvertView>());
}

void QMTopAdvertView::advertTapped() {
    if (!advertModel) return;
    auto d = delegate();
    if (!d) return;
    if (advertModel->url.rfind("http", 0) == 0) d->topAdvertViewIntentUrl(advertModel->url, advertModel->title, advertModel);
}

void QMTopAdvertView::closeTapped() {
    setHidden(true);
    if (auto d = delegate()) d->topAdvertViewHideWithView(self<QMTopAdvertView>());
}

std::shared_ptr<QMCommonWebViewController> QMTopAdvertView::webPageForAdvert(const std::string& url, const std::string& title,
                                                                             const std::shared_ptr<QMAdvertModel>& model) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = title.empty() ? std::string("英语Tovimo") : title;
    web->urlString = url;
    if (model) {
        web->needShare = model->offersSharing();
        web->shareTitle = model->title;
        web->shareMessage = model->content;
        web->shareImageUrl = model->sharepicUrl;
    }
    return web;
}
