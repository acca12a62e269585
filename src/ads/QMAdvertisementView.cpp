#include "src/ads/QMAdvertisementView.h"

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/model/QMResponseData.h"

std::shared_ptr<QMAdvertisementView> QMAdvertisementView::create(CGRect frame, unsigned long type) {
    auto view = std::make_shared<QMAdvertisementView>();
    view->setFrame(frame);
    view->type = type;
    view->setUp();
    return view;
}

void QMAdvertisementView::setUp() {
    imageView = std::make_shared<UIImageView>(bounds());
    imageView->userInteractionEnabled = true;
    markView(*imageView, QMAdvertisementViewIds::picture);
    imageView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    imageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMAdvertisementView& view, const std::shared_ptr<UIGestureRecognizer>&) { view.tapAction(); })));
    addSubview(imageView);
    service = std::make_shared<QMAdvertisementService>();
}

void QMAdvertisementView::layoutSubviews() {
    UIView::layoutSubviews();
    imageView->setFrame(bounds());
}

void QMAdvertisementView::didMoveToSuperview() {
    UIView::didMoveToSuperview();
    if (superview()) requestAdsData();
}

void QMAdvertisementView::requestAdsData() {
    service->getAdsWithType(
        type,
        guarded(this, [](QMAdvertisementView& view, const QMReply<QMList<QMAdvertisementModel>>& reply) {
            if (!reply.ok()) return;
            auto list = reply.rows();
            if (list.empty() || !list.front()) return;
            view.model = list.front();
            UIImageView_QMDefaultPlaceholder::qm_setImageWithURL(view.imageView, view.model->imageUrlString, nullptr, nullptr);
        }),
        nullptr);
}

void QMAdvertisementView::tapAction() {
    auto keep = self<QMAdvertisementView>();   // the block runs after the view left its superview
    dismiss();
    if (!tapAdsBlock) return;
    const std::string title = model ? model->title : "";
    const bool share = model && model->isShare.value_or(0) != 0;
    const std::string shareImage = model ? model->shareImageUrlString : "";
    const std::string content = model ? model->content : "";
    if (model && !model->tintUrlString.empty()) tapAdsBlock(true, model->tintUrlString, title, share, shareImage, content);
    else tapAdsBlock(false, model ? model->html : "", title, share, shareImage, content);
}

void QMAdvertisementView::showInView(const std::shared_ptr<UIView>& view) {
    if (view) view->addSubview(self<UIView>());
}

void QMAdvertisementView::dismiss() { removeFromSuperview(); }
