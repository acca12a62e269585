#pragma once
// The bound-phone screen: the masked number bound to the account and a button to change it.
// Campus students (a stored campus) cannot give up their number and are told so instead.
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>

class UILabel;
class UIButton;

struct QMBoundPhoneIds {
    // "更换手机号".
    static constexpr UIViewId<UIButton> changeButton{"boundPhone.changeButton"};
};

class PhoneDisbindingViewController : public QMCommonViewController {
public:
    std::function<void()> disbindSuccessBlock;   // handed over by the opener; nothing here runs it
    std::weak_ptr<UILabel> l;
    std::shared_ptr<UIButton> changeButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bTapped();
};
