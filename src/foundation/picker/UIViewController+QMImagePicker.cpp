#include "src/foundation/picker/UIViewController+QMImagePicker.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "src/foundation/categories/UIColor+Hex.h"

namespace UIViewController_QMImagePicker {
namespace {
void place(UIViewController& vc, NSInteger position, const std::shared_ptr<UIButton>& button) {
    auto item = std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(button));
    if (position == 0)
        vc.navigationItem()->setLeftBarButtonItem(item);
    else if (position == 1)
        vc.navigationItem()->setRightBarButtonItem(item);
}
}  // namespace

std::shared_ptr<UIButton> createQMBarButtonItemAtPosition(UIViewController& vc, NSInteger position, std::shared_ptr<UIImage> normalImage,
                                                          std::shared_ptr<UIImage> highlightImage, TargetAction action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({0, 0, 44, 44});
    button->setImage(std::move(normalImage), UIControlStateNormal);
    button->setImage(std::move(highlightImage), UIControlStateHighlighted);
    button->setImageEdgeInsets(position == 0 ? UIEdgeInsets{0, -20, 0, 20} : UIEdgeInsets{0, 13, 0, -13});
    button->addTargetAction(std::move(action), UIControlEventTouchUpInside);
    place(vc, position, button);
    return button;
}

std::shared_ptr<UIButton> createQMBarButtonItemAtPosition(UIViewController& vc, NSInteger position, const std::string& text,
                                                          TargetAction action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({0, 0, 64, 30});
    button->setTitle(text, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setTitleColor(UIColor_Hex::colorWithHexString("#2bc329"), UIControlStateNormal);
    button->setTitleEdgeInsets(position == 0 ? UIEdgeInsets{0, -23, 0, 19} : UIEdgeInsets{0, 23, 0, -19});
    button->addTargetAction(std::move(action), UIControlEventTouchUpInside);
    place(vc, position, button);
    return button;
}

std::shared_ptr<UIButton> createQMBackBarButtonItemStatusNormalImage(UIViewController& vc, std::shared_ptr<UIImage> normalImage,
                                                                     std::shared_ptr<UIImage> highlightImage, const std::string& title,
                                                                     TargetAction action) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame({0, 0, 84, 44});
    button->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Left;
    button->setImage(std::move(normalImage), UIControlStateNormal);
    button->setImage(std::move(highlightImage), UIControlStateHighlighted);
    button->setTitle(title, UIControlStateNormal);
    button->setTitle(title, UIControlStateHighlighted);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    button->setTitleColor(UIColor_Hex::colorWithHexString("#2bc329"), UIControlStateNormal);
    button->setTitleColor(UIColor_Hex::colorWithHexString("#808080"), UIControlStateHighlighted);
    button->setImageEdgeInsets({0, -20, 0, 60});
    button->setTitleEdgeInsets({0, -45, 0, -15});
    button->addTargetAction(std::move(action), UIControlEventTouchUpInside);
    place(vc, 0, button);
    return button;
}
}  // namespace UIViewController_QMImagePicker
