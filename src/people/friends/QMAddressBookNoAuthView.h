#pragma once
// Covers the address-book friends when the address book may not be read: a picture, the
// reason in three lines and a button to the application's page in the system settings.
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>

class UIButton;
class UIImageView;
class UILabel;

struct QMAddressBookNoAuthIds {
    static constexpr UIViewId<UIButton> settingButton{"addressNoPermission.settingButton"};
};

class QMAddressBookNoAuthView : public UIView {
public:
    static std::shared_ptr<QMAddressBookNoAuthView> create(CGRect frame);
    using UIView::UIView;

    std::shared_ptr<UIImageView> iconImageView;
    std::shared_ptr<UILabel> titleLabel;
    std::shared_ptr<UIButton> settingButton;
    std::function<void(const std::shared_ptr<UIButton>&)> touchSettingButtonBlock;

    void onSettingButtonAction();
    void layoutSubviews() override;

private:
    void awakeFromNib();
};
