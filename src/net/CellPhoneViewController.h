#pragma once
// The phone-binding screen, as far as the rest of the app relies on it: it can lay itself out
// under the bar of the stack it is pushed on, titles itself "绑定手机号", and after a number
// is bound refreshes the stored user, tells the app, pops itself and calls the success
// callback. Each time it disappears it posts "Refresh" so live web pages reload.
#include "platform/core/JsonFwd.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>

inline constexpr const char* QMBindCellPhoneSucessNotification = "QMBindCellPhoneSucessNotification";

class CellPhoneViewController : public QMCommonViewController {
public:
    bool hideCustomNavigationView() const { return hideCustomNavigationView_; }
    void setHideCustomNavigationView(bool hide) { hideCustomNavigationView_ = hide; }
    std::function<void()> successBlock;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // A successful binding with the reply's "data": the stored user is refreshed from it, the
    // app is told, the screen pops itself and then the success callback runs.
    void bindingSucceeded(const Json& data);

private:
    bool hideCustomNavigationView_ = false;
};
