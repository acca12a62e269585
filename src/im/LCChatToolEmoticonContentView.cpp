#include "src/im/LCChatToolEmoticonContentView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/categories/UIImage+Color.h"

namespace {
UIColor emoticonHex(unsigned rgb) {
    return UIColor::colorWithRed(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1);
}
constexpr double kEmoticonTabBarHeight = 37;
}  // namespace

std::shared_ptr<LCChatToolEmoticonContentView> LCChatToolEmoticonContentView::create(CGRect frame) {
    auto view = std::make_shared<LCChatToolEmoticonContentView>(frame);
    view->build();
    return view;
}

LCChatToolEmoticonContentView::LCChatToolEmoticonContentView(CGRect frame) : UIView(frame) {}

void LCChatToolEmoticonContentView::build() {
    const CGFloat width = frame().size.width, height = frame().size.height;
    setBackgroundColor(emoticonHex(0xFAFAFA));
    const CGFloat tabTop = height - kEmoticonTabBarHeight;

    // The send button's colour follows its enabled state.
    sendButton = UIButton::buttonWithType(UIButtonType::Custom);
    sendButton->setFrame({width - 60, tabTop, 60, kEmoticonTabBarHeight});
    sendButton->setTitle("发送");
    sendButton->setTitleColor(UIColor::whiteColor());
    sendButton->layer().cornerRadius = 0;
    sendButton->setBackgroundImage(UIImage_Color::imageWithColor(emoticonHex(0x007AFF)), UIControlStateNormal);
    sendButton->setBackgroundImage(UIImage_Color::imageWithColor(UIColor::colorWithRed(0.85, 0.85, 0.85, 1)),
                                   UIControlStateDisabled);
    sendButton->setEnabled(false);
    addSubview(sendButton);

    auto line = std::make_shared<UIView>(CGRect{0, tabTop - 1, width, 1});
    line->setBackgroundColor(emoticonHex(0xC8C8C8));
    addSubview(line);
}
