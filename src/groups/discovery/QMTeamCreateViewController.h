#pragma once
// The first step of the older way of creating a group: the group's name (at most 16
// characters; a name of digits alone, with or without spaces around it, is refused) and the
// line that opens the group agreement. The next step is the category grid, which gets the
// trimmed name in the flow's shared creation info. The next button waits for a name.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class QMStyleSheet;
class UIButton;

struct QMTeamCreateIds {
    static constexpr UIViewId<UITextField> nameField{"groupName.nameField"};
    static constexpr UIViewId<UIButton> nextButton{"groupName.nextButton"};
};

class QMTeamCreateViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr std::size_t kMaxNameLength = 16;   // UTF-16 units
    // The agreement's resource in the bundle.
    static constexpr const char* kProtocolResource = "QMTeamCreateViewController";

    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<UIButton> rightButton;
    std::shared_ptr<UITextField> textField;
    std::shared_ptr<UIButton> groupProtocolBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void nextStep();
    // Whether anything but digits (at both ends) and white space is left of the name.
    static bool isPureNumAndCharacters(const std::string& text);
    void dismissKeyboard();
    // Opens the agreement page.
    void groupProtocolBtnTapped();
    // The group agreement ("" when the bundle lacks it).
    static std::string protocolString();

    void textFieldDidBeginEditing(UITextField& field) override;
    bool textFieldShouldClear(UITextField& field) override;

private:
    void textDidChange();
    NSNotificationToken textChangeObservation_;
};
