#include "src/ads/QMFullScreenAdvertViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/screens/QMAppRoutes.h"

void QMFullScreenAdvertViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kQMFullScreenAdsNoNeedSkipNotification,
                                                      [this](const NSNotification&) { noNeedSkip_ = true; });
}

void QMFullScreenAdvertViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    finish();
}

void QMFullScreenAdvertViewController::finish() {
    if (finished_) return;
    finished_ = true;
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](QMFullScreenAdvertViewController& splash) {
        if (splash.noNeedSkip_) return;
        UIApplication::sharedApplication().setStatusBarHidden(false);
        if (auto& show = QMAppRoutes::shared().showRootTabBar) show();
    }));
}
