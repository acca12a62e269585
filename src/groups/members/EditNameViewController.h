#pragma once
// The user's nickname inside one group: one field holding at most 20 weighted units (ASCII
// letters and digits 1, every other character 2), saved with "group_edit_nickname" and
// handed back to the caller. "确定" lies on the navigation bar while the screen shows; it is
// disabled while the field is empty.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>

class editNameDelegate {
public:
    virtual ~editNameDelegate() = default;
    virtual void editNameSuccess(const std::string& name) = 0;
};

struct EditNameIds {
    static constexpr UIViewId<UITextField> field{"editName.tf"};
    // On the navigation bar while the screen shows.
    static constexpr UIViewId<UIButton> saveButton{"editName.rightButtonItem"};
};

class EditNameViewController : public QMCommonViewController, public UITextFieldDelegate {
public:
    static constexpr long kMaxWeight = 20;

    std::string name;
    std::string groupId;
    // Kept for the screen's lifetime.
    std::shared_ptr<editNameDelegate> editnameDelegate;
    std::shared_ptr<const Json> mydict;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void makesure();
    std::shared_ptr<UITextField> tf;
    std::shared_ptr<UIButton> rightButtonItem;
    void createName();
    void createNavigationItem();
    void textDidChange(const NSNotification& note);
    void updateButton();
    void postname(const std::string& text);
    NSNotificationToken textObserver_;
};
