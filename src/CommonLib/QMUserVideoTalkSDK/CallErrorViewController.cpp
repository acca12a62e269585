#include "src/CommonLib/QMUserVideoTalkSDK/CallErrorViewController.h"

#include "platform/graphics/UIFont.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIColor+Hex.h"

void CallErrorViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor_Hex::colorWithHexString("000000", 0.6));
    errorButton = std::make_shared<UIButton>();
    errorButton->setTitleColor(UIColor::whiteColor());
    errorButton->accessibilityIdentifier = "callError";
    cancelButton = std::make_shared<UIButton>();
    cancelButton->setTitle(std::string("×"));
    cancelButton->setTitleColor(UIColor::whiteColor());
    cancelButton->accessibilityIdentifier = "callErrorClose";
    auto weak = std::weak_ptr<CallErrorViewController>(self<CallErrorViewController>());
    cancelButton->addTarget(self<CallErrorViewController>(), [weak](const std::shared_ptr<Object>&) {
        if (auto me = weak.lock(); me && me->cancelAction) me->cancelAction();
    }, UIControlEventTouchUpInside);
    view()->addSubview(errorButton);
    view()->addSubview(cancelButton);
    viewDidLayoutSubviews();
}

void CallErrorViewController::viewDidLayoutSubviews() {
    if (!errorButton) return;
    const CGRect b = view()->bounds();
    errorButton->setFrame(CGRect{30, 0, b.size.width - 60, b.size.height});
    cancelButton->setFrame(CGRect{b.size.width - 30, 0, 30, b.size.height});
}

void CallErrorViewController::setErrorText(const std::string& text) {
    view();
    errorButton->setTitle(text);
}
