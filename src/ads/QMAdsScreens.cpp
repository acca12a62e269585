#include "src/ads/QMAdsScreens.h"

#include "src/ads/QMForeignTeacherAdvertView.h"
#include "src/ads/QMInsertAdvertView.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAdsRoutes.h"

namespace {

template <class View> QMAdvertBanner madeAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
    std::shared_ptr<QMTopAdvertView> view = View::create();
    view->setDelegate(delegate);
    std::weak_ptr<QMTopAdvertView> weak = view;
    return {view,
            [weak](long type) {
                if (auto advert = weak.lock()) advert->loadAdvertWithType(type);
            },
            [weak] {
                if (auto advert = weak.lock()) advert->didClickImageView();
            }};
}

class AdsRoutes final : public QMAdsRoutes {
public:
    QMAdvertBanner topAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMTopAdvertView>(delegate);
    }
    QMAdvertBanner foreignTeacherAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMForeignTeacherAdvertView>(delegate);
    }
    QMAdvertBanner hotGroupsAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMInsertAdvertView>(delegate);
    }
};

}  // namespace

void registerAdsRoutes() { QMRouter::registerRoutes<QMAdsRoutes>(std::make_shared<AdsRoutes>()); }
