#include "src/net/account/PhoneDisbindingViewController.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/net/account/ChangeBindPhoneViewController.h"
#include "src/net/QMLoginUser.h"

void PhoneDisbindingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    const CGFloat W = view()->bounds().size.width;
    auto phone = std::make_shared<UIImageView>();
    auto picture = UIImage::imageNamed("手机");
    phone->setImage(picture);
    const CGSize size = picture ? picture->size() : CGSize{};
    phone->setFrame({(W - size.width) / 2, 114, size.width, size.height});
    view()->addSubview(phone);
    auto label = std::make_shared<UILabel>(CGRect{(W - 100) / 2, 224, 100, 48});
    label->setNumberOfLines(0);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::boldSystemFontOfSize(14));
    label->setTextColor(UIColor::colorWithRed(100 / 255.0, 100 / 255.0, 100 / 255.0, 1));
    view()->addSubview(label);
    l = label;
    changeButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*changeButton, QMBoundPhoneIds::changeButton);
    auto background = UIImage::imageNamed("绑定解除-btn");
    changeButton->setBackgroundImage(background);
    changeButton->setFrame({20, 314, W - 40, background && background->size().height > 0 ? background->size().height : 44});
    changeButton->setTitle("更换手机号");
    changeButton->setTitleColor(UIColor::whiteColor());
    changeButton->addTarget(self<PhoneDisbindingViewController>(), &PhoneDisbindingViewController::bTapped, UIControlEventTouchUpInside);
    view()->addSubview(changeButton);
}

void PhoneDisbindingViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto label = l.lock()) label->setText("已绑定手机号:\n" + QMLoginUser::mobile().value_or(""));
}

void PhoneDisbindingViewController::bTapped() {
    MobClick::event("me_setting_accountmanagement", std::map<std::string, std::string>{{"click", "cellphone_change"}});
    if (!QMLoginUser::campus().value_or("").empty()) {
        auto alert = std::make_shared<UIAlertView>("", "pelmo学员不能解除绑定手机号", nullptr, std::nullopt,
                                                   std::vector<std::string>{"确定"});
        alert->show();
        return;
    }
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<ChangeBindPhoneViewController>(), true);
}
