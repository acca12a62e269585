#include "src/profile/centre/QMTextInviteCodeViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/categories/NSString+Enhanced.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/profile/api/QMProfileEndpoints.h"

namespace {
std::string trimmedCode(const std::string& text) { return NSString_Enhanced::stringToTrimWhiteSpace(text).value_or(""); }
}  // namespace

void QMTextInviteCodeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    setTitle("推荐人");
    confirmButton = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    markView(*confirmButton, QMInviteCodeIds::confirmButton);
    confirmButton->setTitle("确定", UIControlStateNormal);
    confirmButton->titleLabel()->setFont(css->fontOfH2);
    confirmButton->setTitleColor(css->colorOfGreenButtonNormal, UIControlStateNormal);
    confirmButton->setTitleColor(css->colorOfGreenButtonDisabled, UIControlStateDisabled);
    confirmButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    confirmButton->addTarget(self<QMTextInviteCodeViewController>(), &QMTextInviteCodeViewController::onRgihtButton,
                             UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(confirmButton));
    confirmButton->setEnabled(false);

    view()->setBackgroundColor(css->color_8);
    inviteCodeField = std::make_shared<UITextField>(CGRect{0, 15, view()->bounds().size.width, 44});
    markView(*inviteCodeField, QMInviteCodeIds::codeField);
    inviteCodeField->setBackgroundColor(UIColor::whiteColor());
    inviteCodeField->placeholder = "请输入推荐人的邀请码";
    inviteCodeField->keyboardType = UIKeyboardType::NumberPad;
    inviteCodeField->leftView = std::make_shared<UIView>(CGRect{0, 0, 15, 44});
    inviteCodeField->leftViewMode = UITextFieldViewMode::Always;
    inviteCodeField->setFont(css->fontOfH3);
    inviteCodeField->textColor = css->color_2;
    inviteCodeField->delegate = self<QMTextInviteCodeViewController>();
    view()->addSubview(inviteCodeField);

    textObservation_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](QMTextInviteCodeViewController& s, const NSNotification&) { s.textFieldTextDidChange(); }),
        inviteCodeField);
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->cancelsTouchesInView = false;
    tap->addAction(guarded(this, [](QMTextInviteCodeViewController& s) { s.hideKeyboard(); }));
    view()->addGestureRecognizer(tap);

    queryInviteCode();
}

void QMTextInviteCodeViewController::textFieldTextDidChange() {
    confirmButton->setEnabled(!trimmedCode(inviteCodeField->text()).empty());
}

void QMTextInviteCodeViewController::hideKeyboard() { inviteCodeField->resignFirstResponder(); }

void QMTextInviteCodeViewController::queryInviteCode() {
    startProgressHUD();
    QMProfileEndpoints::inviteInfo.send(
        QMNoParams{},
        guarded(this, [](QMTextInviteCodeViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (!reply.ok()) {
                if (reply.msg && !reply.msg->empty()) s.showHUDHintWithText(*reply.msg);
                return;
            }
            const std::string code = stringValue(jsonAt(reply.json(), "code"));
            if (code.empty()) return;
            // A referrer is recorded already: shown, locked, nothing to send.
            s.inviteCodeField->setText(code);
            s.inviteCodeField->setEnabled(false);
            s.confirmButton->setHidden(true);
        }),
        guarded(this, [](QMTextInviteCodeViewController& s, const QMNetReply&) { s.stopProgressHUD(); }));
}

void QMTextInviteCodeViewController::onRgihtButton() {
    hideKeyboard();
    sendInviteCode();
}

bool QMTextInviteCodeViewController::textFieldShouldReturn(UITextField&) {
    sendInviteCode();
    return true;
}

void QMTextInviteCodeViewController::sendInviteCode() {
    const std::string code = trimmedCode(inviteCodeField->text());
    if (long(Utf16::length(code)) < kMinimumLength) {
        showHUDErrorMessage("请填写6位数字邀请码");
        return;
    }
    startProgressHUD();
    QMProfileEndpoints::invite.send(
        QMProfileEndpoints::InviteParams{code},
        guarded(this, [](QMTextInviteCodeViewController& s, const QMReply<QMRawData>& reply) {
            s.stopProgressHUD();
            if (!reply.ok()) {
                s.showHUDHintWithText(reply.msg && !reply.msg->empty() ? *reply.msg : std::string("发送失败"));
                return;
            }
            s.showHUDHintWithText("发送成功");
            dispatch_after(0.3, dispatch_get_main_queue(), guarded(&s, [](QMTextInviteCodeViewController& screen) { screen.doBack(); }));
        }),
        guarded(this, [](QMTextInviteCodeViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            s.showHUDHintWithText("发送失败");
        }));
}
