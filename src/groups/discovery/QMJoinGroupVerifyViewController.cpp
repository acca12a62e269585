#include "src/groups/discovery/QMJoinGroupVerifyViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/groups/api/QMGroupMemberService.h"
#include "src/net/QMLoginUser.h"
#include "src/groups/api/QMGroupEndpoints.h"

void QMJoinGroupVerifyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto sheet = QMStyleSheet::currentStyleSheet();
    service = std::make_shared<QMGroupMemberService>();
    view()->setBackgroundColor(sheet->colorOfBackground);
    const CGFloat width = view()->bounds().size.width;
    tintLabel = std::make_shared<UILabel>(CGRectMake(10, 10, width - 20, 44));
    tintLabel->setText(QMLocalization::stringForKey("need_admin_verify"));
    tintLabel->setTextColor(sheet->colorOfDarkerText);
    tintLabel->setFont(sheet->fontOfH5);
    view()->addSubview(tintLabel);
    textField = std::make_shared<UITextField>(CGRectMake(0, 64, width, 44));
    markView(*textField, QMJoinGroupVerifyIds::nickname);
    textField->setFont(sheet->fontOfH3);
    textField->textColor = sheet->colorOfDarkerText;
    textField->setBackgroundColor(sheet->colorOfLighterText);
    textField->leftView = std::make_shared<UIView>(CGRectMake(0, 0, 10, 10));
    textField->leftViewMode = UITextFieldViewMode::Always;
    textField->clearButtonMode = UITextFieldViewMode::Always;
    textField->placeholder = "填写加组理由，更加容易进入小组";
    textField->delegate = self<QMJoinGroupVerifyViewController>();
    view()->addSubview(textField);
    leftLabel = std::make_shared<UILabel>(CGRectMake(width - 15 - 40, 118, 40, 20));
    markView(*leftLabel, QMJoinGroupVerifyIds::charactersLeft);
    leftLabel->setTextColor(sheet->colorOfDarkerText);
    leftLabel->setBackgroundColor(UIColor::clearColor());
    leftLabel->setFont(sheet->fontOfH5);
    leftLabel->setTextAlignment(NSTextAlignment::Right);
    view()->addSubview(leftLabel);
    // The prefilled reason keeps to the limit too, and the counter tells what is left of it.
    textField->setText(format("我是%@，我想加入你们一起学习,求通过", QMLoginUser::nickname().value_or("")));
    holdToLimit(false);
    textObserver_ = NSNotificationCenter::defaultCenter().addObserver(
        UITextFieldTextDidChangeNotification,
        guarded(this, [](QMJoinGroupVerifyViewController& screen, const NSNotification& note) { screen.textDidChange(note); }));
}

void QMJoinGroupVerifyViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    setTitle(QMLocalization::stringForKey("verify_title"));
    auto sheet = QMStyleSheet::currentStyleSheet();
    sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*sendButton, QMJoinGroupVerifyIds::sendButton);
    sendButton->setFrame(CGRectMake(0, 0, 44, 44));
    sendButton->setTitle(QMLocalization::stringForKey("send"));
    sendButton->setTitleColor(sheet->colorOfMainTint);
    sendButton->setTitleColor(sheet->colorOfGreenButtonDisabled, UIControlStateDisabled);
    sendButton->titleLabel()->setFont(sheet->fontOfBoldH3);
    sendButton->addTarget(self<QMJoinGroupVerifyViewController>(), &QMJoinGroupVerifyViewController::sendButtonClickAction,
                          UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(sendButton));
    updateSendButton();
}

void QMJoinGroupVerifyViewController::updateSendButton() {
    if (sendButton) sendButton->setEnabled(!textField->text().empty() && !sending_ && !sent_);
}

void QMJoinGroupVerifyViewController::holdToLimit(bool alert) {
    std::string text = textField->text();
    if (Utf16::length(text) > kMaxLength) {
        text = Utf16::substringToIndex(text, kMaxLength);
        textField->setText(text);
        if (alert) {
            auto box = std::make_shared<UIAlertView>("提示", "超过最大字数50不能输入了", nullptr, std::string("确定"));
            box->show();
        }
    }
    leftLabel->setText(format("%lu", (unsigned long)(kMaxLength - Utf16::length(text))));
}

void QMJoinGroupVerifyViewController::textDidChange(const NSNotification& note) {
    if (note.object.get() != textField.get()) return;
    updateSendButton();
    if (textField->text().empty()) return;
    holdToLimit(true);
}

bool QMJoinGroupVerifyViewController::textFieldShouldChangeCharactersInRange(UITextField& field, NSRange, const std::string& string) {
    if (string == "\n") field.resignFirstResponder();
    return true;
}

bool QMJoinGroupVerifyViewController::textFieldShouldClear(UITextField&) {
    if (sendButton) sendButton->setEnabled(false);
    return true;
}

void QMJoinGroupVerifyViewController::sendButtonClickAction() {
    if (sending_ || sent_) return;
    textField->resignFirstResponder();
    MobClick::event("click_apply_join_group_send");
    sending_ = true;
    updateSendButton();
    service->queryGroupMemberInvitationWithParams(
        QMGroupEndpoints::JoinRequestParams{1, targetGroupId, textField->text()},
        guarded(this, [](QMJoinGroupVerifyViewController& screen, const QMReply<QMRawData>& reply) {
            screen.sending_ = false;
            if (reply.ok()) {
                screen.sent_ = true;
                screen.updateSendButton();
                screen.showHUDHintWithText(QMLocalization::stringForKey("send_request_success"));
                dispatch_after(2.0, dispatch_get_main_queue(), guarded(&screen, [](QMJoinGroupVerifyViewController& s) {
                    if (auto nav = s.navigationController()) nav->popViewControllerAnimated(true);
                }));
                return;
            }
            screen.updateSendButton();
            screen.showHUDHintWithText(reply.msg.value_or(""));
        }),
        guarded(this, [](QMJoinGroupVerifyViewController& screen, const QMNetReply&) {
            screen.sending_ = false;
            screen.updateSendButton();
            screen.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}
