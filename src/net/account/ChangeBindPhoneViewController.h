#pragma once
// Replaces the bound mobile number: the number bound now, the new number and a code sent to
// the new number (SMS through the code button or a call through the voice-code link), then
// "完成" ("user_change_mobile"). On success the user store keeps the new number and its
// masked form and the screen pops itself half a second later.
#include "platform/core/JsonFwd.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/net/account/CountdownButton.h"
#include "src/foundation/controls/QMSpeechVerificationView.h"

class UIButton;

struct QMChangePhoneIds {
    static constexpr UIViewId<UITableView> form{"changePhone.tableView"};
    static constexpr UIViewId<UITextField> oldPhoneField{"changePhone.oldPhoneNumTextfield"};
    static constexpr UIViewId<UITextField> newPhoneField{"changePhone.newphoneNumTextfield"};
    static constexpr UIViewId<UITextField> codeField{"changePhone.verficationTextfield"};
    static constexpr UIViewId<CountdownButton> codeButton{"changePhone.checkingButton"};
    static constexpr UIViewId<UIButton> doneButton{"changePhone.doneBtn"};
};

class ChangeBindPhoneViewController : public QMCommonViewController,
                                      public UITableViewDataSource,
                                      public UITableViewDelegate,
                                      public UITextFieldDelegate,
                                      public CountdoenButtonDelegate,
                                      public QMSpeechVerificationViewDelegate {
public:
    ~ChangeBindPhoneViewController() override;

    std::weak_ptr<UITextField> oldPhoneNumTextfield, newphoneNumTextfield, verficationTextfield;
    std::weak_ptr<UITableView> table;
    std::weak_ptr<UIButton> doneBtn;
    std::shared_ptr<CountdownButton> checkingButton;
    std::shared_ptr<QMSpeechVerificationView> sVerView;
    bool isUpdateSecond = false;

    // The masked form of a number: its first three characters, "****", then from the ninth on.
    static std::string maskedNumber(const std::string& number);
    static bool NSStringIsValidPhone(const std::string& number);

    void viewDidLoad() override;
    void textFieldChanged(const std::shared_ptr<UITextField>& field);
    void resignAllFirstResponder();
    void upOrDownTable(bool up);
    void checkingButtonTapped();   // checkingButton:
    void changeBindPhone();

    NSInteger tableViewNumberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    std::optional<CGFloat> tableViewHeightForRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) override;
    bool textFieldShouldReturn(UITextField& textField) override;
    void textFieldDidBeginEditing(UITextField& textField) override;
    void textFieldDidEndEditing(UITextField& textField) override;
    std::optional<bool> cdBtnUpdateTime(int seconds) override;
    std::optional<bool> updateDone() override;
    void sVerRemainTime(long seconds) override;
    void sVerStartProgress() override;
    void sVerStopProgress(const std::optional<std::string>& message) override;
    std::optional<Json> sVerParamas() override;

private:
    void setCodeButtonReady(bool ready);
    std::vector<std::shared_ptr<UITableViewCell>> rows_;
};
