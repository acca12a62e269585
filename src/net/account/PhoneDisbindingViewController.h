#pragma once
// The bound-phone screen: the masked number bound to the account and a button to change it.
// Campus students (a stored campus) cannot give up their number and are told so instead.
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>

class UILabel;
class UIButton;

class PhoneDisbindingViewController : public QMCommonViewController {
public:
    std::function<void()> disbindSuccessBlock;   // handed over by the opener; nothing here runs it
    std::weak_ptr<UILabel> l;
    std::shared_ptr<UIButton> changeButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void bTapped();
};
