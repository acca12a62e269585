#include "src/foundation/screens/QMBaseViewController.h"

void QMBaseViewController::clearKeyboard() { view()->endEditing(true); }

void QMBaseViewController::showHudWithString(const std::string& text) {
    auto h = std::make_shared<ProgressHUD>(view());
    view()->addSubview(h);
    h->setLabelText(text);
    h->show(true);
    h->hide(true, 10);
}

void QMBaseViewController::showText(const std::string& text) {
    auto h = ProgressHUD::showHUDAddedTo(view(), true);
    h->setMode(ProgressHUDMode::Text);
    h->setLabelText(text);
    h->setMargin(10);
    h->setYOffset(10);
    h->removeFromSuperViewOnHide = true;
    h->hide(true, 1.5);
}

void QMBaseViewController::hideHud() { ProgressHUD::hideAllHUDsForView(view(), true); }
