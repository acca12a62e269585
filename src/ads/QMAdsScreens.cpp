#include "src/ads/QMAdsScreens.h"

#include "src/ads/QMForeignTeacherAdvertView.h"
#include "src/ads/QMInsertAdvertView.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAdsRoutes.h"

namespace {

// An advert view as the banner its host holds.
class AdvertBanner final : public QMAdvertBanner {
public:
    explicit AdvertBanner(std::shared_ptr<QMTopAdvertView> view) : view_(std::move(view)) {}
    std::shared_ptr<UIView> view() const override { return view_; }
    void loadAdvertWithType(long type) override { view_->loadAdvertWithType(type); }
    void didClickImageView() override { view_->didClickImageView(); }

private:
    std::shared_ptr<QMTopAdvertView> view_;
};

template <class View> std::shared_ptr<QMAdvertBanner> madeAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
    std::shared_ptr<QMTopAdvertView> view = View::create();
    view->setDelegate(delegate);
    return std::make_shared<AdvertBanner>(std::move(view));
}

class AdsRoutes final : public QMAdsRoutes {
public:
    std::shared_ptr<QMAdvertBanner> topAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMTopAdvertView>(delegate);
    }
    std::shared_ptr<QMAdvertBanner> foreignTeacherAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMForeignTeacherAdvertView>(delegate);
    }
    std::shared_ptr<QMAdvertBanner> hotGroupsAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
        return madeAdvertBanner<QMInsertAdvertView>(delegate);
    }
};

}  // namespace

void registerAdsRoutes() { QMRouter::registerRoutes<QMAdsRoutes>(std::make_shared<AdsRoutes>()); }
