#include "src/net/account/ChangePSWViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/account/api/QMAccountService.h"
#include "src/net/api/QMNetEndpoints.h"

void ChangePSWViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed(248 / 255.0, 248 / 255.0, 248 / 255.0, 1));
    auto me = self<ChangePSWViewController>();
    const CGFloat width = view()->bounds().size.width - 20;
    const char* placeholders[] = {"原密码", "6-18位字母数字组合密码", "确认新密码"};
    const CGFloat tops[] = {25, 70, 115};
    std::shared_ptr<UITextField>* fields[] = {&oldPsw, &newPsw, &newPswR};
    const UIViewId<UITextField> fieldIds[] = {QMChangePasswordIds::oldPassword, QMChangePasswordIds::newPassword, QMChangePasswordIds::repeated};
    for (int i = 0; i < 3; ++i) {
        auto field = std::make_shared<UITextField>(CGRect{10, tops[i], width, 40});
        markView(*field, fieldIds[i]);
        field->setBackgroundColor(UIColor::whiteColor());
        field->secureTextEntry = true;
        field->clearButtonMode = UITextFieldViewMode::WhileEditing;
        field->returnKeyType = UIReturnKeyType::Done;
        field->placeholder = placeholders[i];
        field->delegate = me;
        view()->addSubview(field);
        *fields[i] = field;
    }
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>("保存", UIBarButtonItemStyle::Done,
                                                            TargetAction::make(me, &ChangePSWViewController::confirmBtn)));
}

bool ChangePSWViewController::textFieldShouldReturn(UITextField&) {
    confirmBtn();
    return true;
}

bool ChangePSWViewController::textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range,
                                                                    const std::string& string) {
    if (&textField != newPsw.get() && &textField != newPswR.get()) return true;
    const bool lengthens = Utf16::length(string) > range.length;
    return !(lengthens && Utf16::length(textField.text()) >= kPasswordCap);
}

void ChangePSWViewController::confirmBtn() {
    MobClick::event("me_setting_accountmanagement", std::map<std::string, std::string>{{"click", "modifypassword_save"}});
    for (const auto& field : {oldPsw, newPsw, newPswR}) field->resignFirstResponder();
    if (newPsw->text() != newPswR->text()) {
        StatusHUD::showErrorWithStatus(QMLocalization::stringForKey("changePSW_notSame"));
        return;
    }
    if (!BVUtil::isValidatePassword(newPsw->text())) {
        StatusHUD::showErrorWithStatus(QMLocalization::stringForKey("changePSW_tooSimple"));
        return;
    }
    startProgressHUDWithText(QMLocalization::stringForKey("changePSW_wait"));
    const QMNetEndpoints::ChangePasswordParams parameters{
        QMLoginUser::mobile().value_or(""), oldPsw->text().empty() ? std::string() : BVUtil::md5HexString(oldPsw->text()),
        BVUtil::md5HexString(newPsw->text())};
    QMNetEndpoints::changePassword.send(
        parameters,
        guarded(this, [](ChangePSWViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            const long status = reply.status;
            // 403 ends the session (the shell logs the user out): no success.
            if (status == 403) return;
            if (status != 0) {
                auto alert = std::make_shared<UIAlertView>("提示", "密码修改成功！请退出重新登录！", nullptr, std::nullopt,
                                                           std::vector<std::string>{"确定"});
                alert->show();
                screen.logOutButton();
                return;
            }
            StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
        }),
        guarded(this, [](ChangePSWViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}

void ChangePSWViewController::logOutButton() {
    const std::string uid = QMLoginUser::userID().value_or("");
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setBool(false, "isAttendFreeChat" + uid);
    defaults->setBool(false, "isAttendFreeChatCallButton" + uid);
    defaults->synchronize();
    QMLoginManager::sharedManager().logout();
    QMLoginUser::setUserID(QMLoginUser::kGuestUserID);
    QMLoginManager::sharedManager().applicationLogoutAndRelogin(std::nullopt, false);
}
