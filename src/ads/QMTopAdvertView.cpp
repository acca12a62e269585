#include "src/ads/QMTopAdvertView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/core/Utf16.h"
#include "platform/graphics/UIFont.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/ads/api/QMAdvertService.h"
#include "src/model/QMAdvertisementModel.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/activities/api/QMActivityService.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/routes/QMRouter.h"

std::shared_ptr<QMTopAdvertView> QMTopAdvertView::create() {
    auto view = std::make_shared<QMTopAdvertView>();
    view->build();
    markView(*view, QMTopAdvertViewIds::banner);
    return view;
}

QMTopAdvertView::QMTopAdvertView() : advertService(std::make_shared<QMAdvertService>()) { setHidden(true); }

void QMTopAdvertView::build() {
    advertImageView = std::make_shared<UIImageView>();
    markView(*advertImageView, QMTopAdvertViewIds::picture);
    advertImageView->userInteractionEnabled = true;
    advertImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    advertImageView->setClipsToBounds(true);
    advertImageView->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](QMTopAdvertView& view, const std::shared_ptr<UIGestureRecognizer>&) { view.advertTapped(); })));
    addSubview(advertImageView);
    closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*closeButton, QMTopAdvertViewIds::closeButton);
    closeButton->setImage(UIImage::imageNamed("common_banner_close"));
    closeButton->addTarget(self<QMTopAdvertView>(), &QMTopAdvertView::closeTapped, UIControlEventTouchUpInside);
    addSubview(closeButton);
}

void QMTopAdvertView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGRect b = bounds();
    if (advertImageView) advertImageView->setFrame(b);
    if (closeButton) closeButton->setFrame({b.size.width - 44, 0, 44, b.size.height});
}

void QMTopAdvertView::loadAdvertWithType(long type) {
    advertType_ = type;
    advertService->loadTopAdvertWithResultBlock(
        guarded(this, [](QMTopAdvertView& me, long status, const std::shared_ptr<UIImage>& image, const std::shared_ptr<QMAdvertLocalModel>& record) {
            if (status != 1 || !image) return;   // nothing to show: the popup stays as it was
            me.showAdvert(me.advertService->advertModel, image, record);
        }),
        type);
}

void QMTopAdvertView::showAdvert(const std::shared_ptr<QMAdvertModel>& model, const std::shared_ptr<UIImage>& image,
                                 const std::shared_ptr<QMAdvertLocalModel>& record) {
    advertModel = model;
    localModel = record;
    if (model) fillTexts(*model);
    advertImageView->setImage(image);
    setHidden(false);
    if (auto d = delegate()) d->topAdvertViewShowWithView(self<QMTopAdvertView>());
}

void QMTopAdvertView::advertTapped() {
    auto advert = advertService->advertModel ? advertService->advertModel : advertModel;
    if (!advert) return;
    auto d = delegate();
    if (advert->type == "app") {
        QMActivityService::activityPushController(QMRouter::to<QMAppRoutes>()->selectedTabNavigationController(), advert->url);
        if (d) d->topAdvertViewIntentUrl(std::nullopt, advert->title, advert);
        return;
    }
    if (d && advert->url.rfind("http", 0) == 0) d->topAdvertViewIntentUrl(advert->url, advert->title, advert);
}

void QMTopAdvertView::closeTapped() {
    if (localModel) {
        localModel->needShow = false;
        advertService->saveAdvertLocalModel(localModel);
    }
    setHidden(true);
    if (auto d = delegate()) d->topAdvertViewHideWithView(self<QMTopAdvertView>());
}

void QMTopAdvertView::buildListRow() {
    auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = std::make_shared<UILabel>();
    markView(*titleLabel, QMTopAdvertViewIds::title);
    titleLabel->setTextColor(css->color_3);
    titleLabel->setFont(UIFont::systemFontOfSize(15));
    addSubview(titleLabel);
    infoLabel = std::make_shared<UILabel>();
    markView(*infoLabel, QMTopAdvertViewIds::info);
    infoLabel->setTextColor(css->color_5);
    infoLabel->setFont(UIFont::systemFontOfSize(11));
    addSubview(infoLabel);
    activityLabel = std::make_shared<UILabel>();
    markView(*activityLabel, QMTopAdvertViewIds::tag);
    activityLabel->setTextColor(UIColor::lightGrayColor());
    activityLabel->setTextAlignment(NSTextAlignment::Center);
    activityLabel->setFont(UIFont::systemFontOfSize(11));
    activityLabel->layer().borderColor = css->color_5;
    activityLabel->layer().borderWidth = 0.2;
    activityLabel->layer().cornerRadius = 2;
    activityLabel->setClipsToBounds(true);
    addSubview(activityLabel);
    closeButton->setImage(UIImage::imageNamed("弹窗-叉叉-btn"));
    bringSubviewToFront(closeButton);
}

void QMTopAdvertView::fillTexts(const QMAdvertModel& model) {
    if (titleLabel) titleLabel->setText(model.title);
    if (infoLabel) infoLabel->setText(model.content);
    if (!activityLabel) return;
    if (Utf16::length(model.tag) < 2) {
        activityLabel->setHidden(true);
    } else {
        activityLabel->setHidden(false);
        activityLabel->setText(model.tag);
    }
}
