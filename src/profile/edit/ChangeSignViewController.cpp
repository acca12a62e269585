#include "src/profile/edit/ChangeSignViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/StatusHUD.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/profile/api/QMProfileEndpoints.h"
#include "src/profile/api/QMPersonCenterService.h"

namespace {
constexpr long kSignSessionEnded = 403;   // the account is no longer valid: never a saved value
}

void ChangeSignViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::colorWithRed(246 / 255.0, 246 / 255.0, 246 / 255.0, 1));
    textObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](ChangeSignViewController& screen, const NSNotification&) { screen.textDidChange(); }));
    const CGFloat width = QMUtils::GetScreeWidth();
    auto band = std::make_shared<UIView>(CGRect{0, 20, width, 38});
    band->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(band);
    textField = std::make_shared<UITextField>(CGRect{0, 25, width, 38});
    markView(*textField, QMChangeSignIds::signField);
    textField->setBackgroundColor(UIColor::whiteColor());
    textField->textColor = UIColor::grayColor();
    textField->clearButtonMode = UITextFieldViewMode::WhileEditing;
    // The text keeps off the screen's edge, as the app's other single-line fields.
    textField->leftView = std::make_shared<UIView>(CGRect{0, 0, 15, 38});
    textField->leftViewMode = UITextFieldViewMode::Always;
    textField->returnKeyType = UIReturnKeyType::Done;
    oldStr = QMLoginUser::signature().value_or("");
    textField->setText(oldStr);
    textField->delegate = self<ChangeSignViewController>();
    view()->addSubview(textField);
    const CGRect field = textField->frame();
    limitNum = std::make_shared<UILabel>(CGRect{width - 5 - 30, field.origin.y + field.size.height + 20, 30, 20});
    markView(*limitNum, QMChangeSignIds::remaining);
    limitNum->setTextColor(UIColor::grayColor());
    limitNumStr = std::to_string(kMaxLength - long(Utf16::length(oldStr)));
    limitNum->setText(limitNumStr);
    view()->addSubview(limitNum);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        "保存", UIBarButtonItemStyle::Done, TargetAction::make(self<ChangeSignViewController>(), &ChangeSignViewController::sureBtnTapped)));
    textField->becomeFirstResponder();
}

void ChangeSignViewController::textDidChange() {
    const long length = long(Utf16::length(textField->text()));
    nowNum = std::to_string(length);
    const long left = std::max(0L, kMaxLength - length);
    if (length > kMaxLength) {
        dispatch_async(dispatch_get_main_queue(), guarded(this, [](ChangeSignViewController& screen) {
            screen.textField->setText(Utf16::prefixFittingUnits(screen.textField->text(), std::size_t(kMaxLength)));
            screen.textField->resignFirstResponder();
        }));
        showHUDHintWithText(QMLocalization::stringForKey("signCannotBeyondTwenty"));
    }
    dispatch_async(dispatch_get_main_queue(), guarded(this, [left](ChangeSignViewController& screen) {
        screen.limitNumStr = std::to_string(left);
        screen.limitNum->setText(screen.limitNumStr);
    }));
}

bool ChangeSignViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange, const std::string& string) {
    if (string != "\n") return true;
    field.resignFirstResponder();
    upDateUserInfo();
    return false;
}

bool ChangeSignViewController::textFieldShouldReturn(UITextField& field) {
    field.resignFirstResponder();
    upDateUserInfo();
    return false;
}

void ChangeSignViewController::sureBtnTapped() {
    textField->resignFirstResponder();
    upDateUserInfo();
}

void ChangeSignViewController::upDateUserInfo() {
    const std::string text = textField->text();
    if (text.empty()) {
        showHUDHintWithText(QMLocalization::stringForKey("signCannotBeNil"));
        return;
    }
    startProgressHUD();
    QMProfileEndpoints::editMember.send(
        QMProfileEndpoints::EditMemberParams{.signature = text},
        guarded(this, [text](ChangeSignViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (reply.status == kSignSessionEnded) return;
            if (reply.status == 0) {
                StatusHUD::showErrorWithStatus(reply.msg.value_or(""));
                return;
            }
            // A reply without the signature keeps the one that was sent rather than erasing it.
            const Json& stored = jsonAt(reply.json(), "signature");
            QMLoginUser::setSignature(stored.is_null() ? Json(text) : stored);
            if (auto nav = screen.navigationController()) nav->popViewControllerAnimated(true);
        }),
        guarded(this, [](ChangeSignViewController& screen, const QMNetReply&) {
            screen.stopProgressHUD();
            screen.showHUDError();
        }));
}
