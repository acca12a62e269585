#pragma once
// The leader sets an administrator's title (his own too): one field of at most 12 weighted
// units and a "确定" on the navigation bar that stays disabled until the text changes and
// while it is empty.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class UIButton;

struct ModifyNameIds {
    static constexpr UIViewId<UITextField> field{"modifyName.tf"};
    // On the navigation bar while the screen shows.
    static constexpr UIViewId<UIButton> saveButton{"modifyName.rightButtonItem"};
};

class ModifyNameViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr long kMaxWeight = 12;
    std::string groupid;
    std::string groupUid;
    std::string rank;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool textFieldShouldReturn(UITextField& textField) override;

private:
    void makesure();
    std::shared_ptr<UITextField> tf;
    std::shared_ptr<UIButton> rightButtonItem;
    void createName();
    void createNavigationItem();
    void textDidChange(const NSNotification& note);
    NSNotificationToken textObserver_;
};
