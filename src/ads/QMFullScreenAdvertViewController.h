#pragma once
// The splash screen, made the window's root by every tab set-up: when it finishes it shows the
// status bar and makes the root tab bar the window's root on the main queue, unless
// "QMFullScreenAdsNoNeedSkipNotification" arrived meanwhile (a logout is showing the login
// screen instead).
// Least form: no advert yet, so it finishes as soon as it has appeared; completed by the
// advertising feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

inline constexpr const char* kQMFullScreenAdsNoNeedSkipNotification = "QMFullScreenAdsNoNeedSkipNotification";

class QMFullScreenAdvertViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool finished() const { return finished_; }

private:
    void finish();
    bool noNeedSkip_ = false;
    bool finished_ = false;
};
