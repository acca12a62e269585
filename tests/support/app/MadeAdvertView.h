#pragma once
// Registers the adverts' openers and keeps the advert view one of them makes, as its class, for
// tests that look at a list's advert before its row is on screen. Put back on destruction.
#include "src/ads/QMAdsScreens.h"
#include "src/ads/api/QMAdsOpeners.h"

#include <functional>
#include <memory>

template <class View> class MadeAdvertView {
public:
    using Opener = std::function<QMAdvertBanner(const std::weak_ptr<QMTopAdvertViewDelegate>&)>;
    explicit MadeAdvertView(Opener QMAdsOpeners::*opener) : opener_(opener) {
        registerAdsOpeners();
        Opener make = QMAdsOpeners::shared().*opener_;
        QMAdsOpeners::shared().*opener_ = [this, make](const std::weak_ptr<QMTopAdvertViewDelegate>& delegate) {
            QMAdvertBanner banner = make(delegate);
            view = std::dynamic_pointer_cast<View>(banner.view);
            return banner;
        };
    }
    ~MadeAdvertView() { registerAdsOpeners(); }
    MadeAdvertView(const MadeAdvertView&) = delete;
    MadeAdvertView& operator=(const MadeAdvertView&) = delete;

    std::shared_ptr<View> view;   // the last view made

private:
    Opener QMAdsOpeners::*opener_;
};
