#include "src/people/friends/QMAddressBookNoAuthView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/foundation/categories/UIButton+QMGreenButton.h"
#include "src/foundation/style/QMStyleSheet.h"

std::shared_ptr<QMAddressBookNoAuthView> QMAddressBookNoAuthView::create(CGRect frame) {
    auto view = std::make_shared<QMAddressBookNoAuthView>(frame);
    view->awakeFromNib();
    return view;
}

void QMAddressBookNoAuthView::awakeFromNib() {
    auto css = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(css->color_9);
    iconImageView = std::make_shared<UIImageView>(UIImage::imageNamed("friend_icon_address_noauth"));
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFit;
    addSubview(iconImageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setFont(css->fontOfH3);
    titleLabel->setTextColor(css->color_5);
    titleLabel->setNumberOfLines(0);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    titleLabel->setText("英语Tovimo需要获得通讯录授权\n才能查看通讯录好友哦\n英语Tovimo会保护您的信息安全");
    addSubview(titleLabel);
    settingButton = std::make_shared<UIButton>(CGRect{0, 0, 160, 40});
    settingButton->setTitle(std::string("去设置"));
    markView(*settingButton, QMAddressBookNoAuthIds::settingButton);
    UIButton_QMGreenButton::applyGreenBackgroundColor(settingButton);
    settingButton->addAction(guarded(this, [](auto& view) { view.onSettingButtonAction(); }), UIControlEventTouchUpInside);
    addSubview(settingButton);
}

void QMAddressBookNoAuthView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat w = bounds().size.width;
    iconImageView->setFrame({(w - 90) / 2, 110, 90, 90});
    titleLabel->setFrame({20, 220, w - 40, 66});
    settingButton->setFrame({(w - 160) / 2, 310, 160, 40});
}

void QMAddressBookNoAuthView::onSettingButtonAction() {
    if (touchSettingButtonBlock) touchSettingButtonBlock(settingButton);
}
