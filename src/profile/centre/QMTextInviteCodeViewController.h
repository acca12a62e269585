#pragma once
// "推荐人": the logged-in user enters the invite code of the person who recommended the app
// to him and sends it once ("member_invite"). When the server already holds a referrer's code
// ("member_invite_info"), the field shows it locked and there is nothing to send.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/QMEndpoint.h"

#include <memory>

class UIButton;

struct QMInviteCodeIds {
    static constexpr UIViewId<UITextField> codeField{"inviteCode.inviteCodeField"};
    // "确定" in the navigation bar.
    static constexpr UIViewId<UIButton> confirmButton{"inviteCode.confirmButton"};
};

class QMTextInviteCodeViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    // The referrer's code the server holds ("code"), and sending one.
    static constexpr long kMinimumLength = 6;

    std::shared_ptr<UITextField> inviteCodeField;
    std::shared_ptr<UIButton> confirmButton;

    void viewDidLoad() override;
    void queryInviteCode();
    void sendInviteCode();
    void onRgihtButton();
    void hideKeyboard();
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void textFieldTextDidChange();
    NSNotificationToken textObservation_;
};
