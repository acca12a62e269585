#include "src/ads/QMInsertAdvertView.h"

#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/WebImage.h"
#include "src/ads/QMAdvertService.h"
#include "src/ads/QMAdvertisementModel.h"

std::shared_ptr<QMInsertAdvertView> QMInsertAdvertView::create() {
    auto view = std::make_shared<QMInsertAdvertView>();
    view->build();
    return view;
}

void QMInsertAdvertView::loadAdvertWithType(long type) {
    QMTopAdvertView::loadAdvertWithType(type);
    const long size = QMAdvertService::advertSizeForWidth(UIScreen::mainScreen()->bounds().size.width);
    QMAdvertService::queryAdvertWithType(
        type, size,
        guarded(this, [](QMInsertAdvertView& view, long status, const QMNetMessage&, const QMResponseData& data) {
            if (status == 1) view.advertArrived(data.modelAs<QMAdvertModel>());
        }),
        // No advert: the list simply goes without one.
        nullptr);
}

void QMInsertAdvertView::advertArrived(const std::shared_ptr<QMAdvertModel>& advert) {
    if (!advert || advert->advertId.empty() || advert->pic.empty()) return;
    pictureLoad_ = WebImageManager::sharedManager()->loadImageWithURL(
        advert->pic, 0, nullptr,
        guarded(this, [advert](QMInsertAdvertView& view, const std::shared_ptr<UIImage>& image, const std::optional<NSError>&,
                               ImageCacheType, const std::string&) {
            view.pictureLoad_.reset();
            if (image) view.showAdvert(advert, image);
        }));
}

void QMInsertAdvertView::didClickImageView() {
    if (!advertModel) return;
    auto d = delegate();
    if (!d) return;
    const bool web = advertModel->url.rfind("http", 0) == 0;
    d->topAdvertViewIntentUrl(web ? std::optional<std::string>(advertModel->url) : std::nullopt, advertModel->title, advertModel);
}
