#include "src/ads/QMAdsScreens.h"

#include "src/ads/QMForeignTeacherAdvertView.h"
#include "src/ads/QMInsertAdvertView.h"
#include "src/ads/QMTopAdvertView.h"
#include "src/ads/api/QMAdsOpeners.h"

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

}  // namespace

void registerAdsOpeners() {
    auto& openers = QMAdsOpeners::shared();
    openers.topAdvert = madeAdvertBanner<QMTopAdvertView>;
    openers.foreignTeacherAdvert = madeAdvertBanner<QMForeignTeacherAdvertView>;
    openers.hotGroupsAdvert = madeAdvertBanner<QMInsertAdvertView>;
}
