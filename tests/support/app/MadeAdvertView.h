#pragma once
// Registers the adverts' routes and keeps the advert view one of them makes, as its class, for
// tests that look at a list's advert before its row is on screen. Put back on destruction.
#include "src/ads/QMAdsScreens.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/routes/QMRouter.h"

#include <memory>

template <class View> class MadeAdvertView {
public:
    using Banner = std::shared_ptr<QMAdvertBanner> (QMAdsRoutes::*)(const std::weak_ptr<QMTopAdvertViewDelegate>&);
    explicit MadeAdvertView(Banner banner) {
        registerAdsRoutes();
        QMRouter::registerRoutes<QMAdsRoutes>(std::make_shared<Keeping>(QMRouter::to<QMAdsRoutes>(), banner, this));
    }
    ~MadeAdvertView() { registerAdsRoutes(); }
    MadeAdvertView(const MadeAdvertView&) = delete;
    MadeAdvertView& operator=(const MadeAdvertView&) = delete;

    std::shared_ptr<View> view;   // the last view made

private:
    // The registered routes, keeping the view of the banner asked for.
    class Keeping final : public QMAdsRoutes {
    public:
        Keeping(std::shared_ptr<QMAdsRoutes> routes, Banner kept, MadeAdvertView* owner)
            : routes_(std::move(routes)), kept_(kept), owner_(owner) {}
        std::shared_ptr<QMAdvertBanner> topAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
            return made(&QMAdsRoutes::topAdvert, delegate);
        }
        std::shared_ptr<QMAdvertBanner> foreignTeacherAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
            return made(&QMAdsRoutes::foreignTeacherAdvert, delegate);
        }
        std::shared_ptr<QMAdvertBanner> hotGroupsAdvert(const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) override {
            return made(&QMAdsRoutes::hotGroupsAdvert, delegate);
        }

    private:
        std::shared_ptr<QMAdvertBanner> made(Banner banner, const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
            auto made = ((*routes_).*banner)(delegate);
            if (banner == kept_) owner_->view = made ? std::dynamic_pointer_cast<View>(made->view()) : nullptr;
            return made;
        }
        std::shared_ptr<QMAdsRoutes> routes_;
        Banner kept_;
        MadeAdvertView* owner_;
    };
};
