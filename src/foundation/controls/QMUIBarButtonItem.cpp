#include "src/foundation/controls/QMUIBarButtonItem.h"

#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/kit/WebImage.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"

namespace {
// An image view that sends the action when tapped.
std::shared_ptr<UIImageView> tappableImageView(std::shared_ptr<UIImage> image, TargetAction action) {
    auto view = std::make_shared<UIImageView>(std::move(image));
    view->userInteractionEnabled = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(nullptr, [action](const std::shared_ptr<Object>& sender) { action.invoke(sender); });
    view->addGestureRecognizer(tap);
    return view;
}
}  // namespace

std::shared_ptr<QMUIBarButtonItem> QMUIBarButtonItem::imageWithImageUrl(const std::string& url, TargetAction action) {
    auto view = tappableImageView(nullptr, std::move(action));
    UIImageView_WebCache::setImageWithURL(view, url);
    const CGSize size = view->image() ? view->image()->size() : CGSizeZero;
    view->setFrame({0, 0, size.width, size.height});
    return std::make_shared<QMUIBarButtonItem>(std::static_pointer_cast<UIView>(view));
}

std::shared_ptr<QMUIBarButtonItem> QMUIBarButtonItem::imageWithName(const std::string& name, TargetAction action) {
    auto item = std::make_shared<QMUIBarButtonItem>(UIImage::imageNamed(name), UIBarButtonItemStyle::Plain, std::move(action));
    item->tintColor = UIColor::whiteColor();
    return item;
}

std::shared_ptr<QMUIBarButtonItem> QMUIBarButtonItem::customViewWithTitle(const std::string& title, TargetAction action) {
    auto item = std::make_shared<QMUIBarButtonItem>(title, UIBarButtonItemStyle::Plain, std::move(action));
    item->tintColor = UIColor_Hex::colorWithHex(0x3484e0);
    return item;
}

std::shared_ptr<QMUIBarButtonItem> QMUIBarButtonItem::backButtonItem(TargetAction action) {
    auto view = tappableImageView(UIImage::imageNamed("naviBack"), std::move(action));
    const CGSize size = view->image() ? view->image()->size() : CGSizeZero;
    view->setFrame({-10, 0, size.width, size.height});
    return std::make_shared<QMUIBarButtonItem>(std::static_pointer_cast<UIView>(view));
}

std::shared_ptr<QMUIBarButtonItem> QMUIBarButtonItem::customOrangeButtonWithTitle(const std::string& title, TargetAction action) {
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->setFrame({10, 0, 60, 30});
    button->setTintColor(UIColor::whiteColor());
    button->layer().cornerRadius = 4;
    button->setClipsToBounds(true);
    button->layer().borderColor = UIColor::clearColor();
    button->layer().borderWidth = 1;
    button->setTitle(title, UIControlStateNormal);
    button->titleLabel()->setFont(UIFont::fontWithName("Helvetica-Light", 16));
    button->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::colorWithRed(1, 0.4, 0, 1)), UIControlStateNormal);
    button->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::colorWithRed(1, 0.4, 0, 0.3)), UIControlStateDisabled);
    button->addTargetAction(std::move(action), UIControlEventTouchUpInside);
    return std::make_shared<QMUIBarButtonItem>(std::static_pointer_cast<UIView>(button));
}

void ARButtonBlock::setTouchUpInsideBlock(std::function<void(const std::shared_ptr<ARButtonBlock>&)> block) {
    block_ = std::move(block);
    auto me = self<ARButtonBlock>();
    if (registered_) removeTarget(this, UIControlEventTouchUpInside);
    addTargetAction(TargetAction::withSender(me, guarded(this, [](ARButtonBlock& button, const std::shared_ptr<Object>&) {
                        if (button.block_) button.block_(button.self<ARButtonBlock>());
                    })),
                    UIControlEventTouchUpInside);
    registered_ = true;
}
