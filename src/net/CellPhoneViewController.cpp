#include "src/net/CellPhoneViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"
#include "src/net/QMLoginUser.h"

void CellPhoneViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("绑定手机号");
}

void CellPhoneViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    NSNotificationCenter::defaultCenter().post("Refresh");
}

void CellPhoneViewController::bindingSucceeded(const Json& data) {
    if (data.is_object()) {
        // The number just bound is what the rest of the app reads back.
        if (data.contains("mobile")) QMLoginUser::setMobile(jsonAt(data, "mobile"));
        if (data.contains("phone")) QMLoginUser::setPhone(jsonAt(data, "phone"));
    }
    NSNotificationCenter::defaultCenter().post(QMBindCellPhoneSucessNotification);
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (successBlock) successBlock();
}
