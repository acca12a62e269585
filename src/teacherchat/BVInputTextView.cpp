#include "src/teacherchat/BVInputTextView.h"

#include "platform/core/Dispatch.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextView.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace {

UIColor hex(const char* text) { return UIColor_Hex::colorWithHexString(text); }
UIColor white(CGFloat alpha) { return UIColor::colorWithWhite(1, alpha); }

}  // namespace

// ---- input bar

void BVInputTextView::createUI() {
    auto bar = self<BVInputTextView>();

    localPictureButton = std::make_shared<UIButton>();
    markView(*localPictureButton, BVInputTextViewIds::pictureButton);
    localPictureButton->translatesAutoresizingMaskIntoConstraints = false;
    addSubview(localPictureButton);
    localPictureButton->setImageEdgeInsets({11, 15, 11, 0});
    localPictureButton->addTarget(bar, &BVInputTextView::picture, UIControlEventTouchUpInside);

    sendButton = std::make_shared<UIButton>();
    markView(*sendButton, BVInputTextViewIds::sendButton);
    sendButton->translatesAutoresizingMaskIntoConstraints = false;
    addSubview(sendButton);

    layer().borderWidth = 1;
    setClipsToBounds(true);

    chatTextView = std::make_shared<UITextView>();
    markView(*chatTextView, BVInputTextViewIds::text);
    chatTextView->translatesAutoresizingMaskIntoConstraints = false;
    addSubview(chatTextView);
    chatTextView->textContainerInset = {5, 5, 5, 5};
    chatTextView->layer().cornerRadius = 4;
    chatTextView->setClipsToBounds(true);
    chatTextView->layer().borderWidth = 1;
    chatTextView->returnKeyType = UIReturnKeyType::Send;
    chatTextView->setFont(UIFont::systemFontOfSize(14));
    chatTextView->keyboardType = UIKeyboardType::Default;
    chatTextView->resignFirstResponder();

    NSLayoutConstraint::activateConstraints({
        leftAnchor(localPictureButton).constraintEqualToAnchor(leftAnchor(bar)),
        bottomAnchor(localPictureButton).constraintEqualToAnchor(bottomAnchor(bar)),
        widthAnchor(localPictureButton).constraintEqualToConstant(40),
        heightAnchor(localPictureButton).constraintEqualToConstant(44),
        rightAnchor(sendButton).constraintEqualToAnchor(rightAnchor(bar), -15),
        bottomAnchor(sendButton).constraintEqualToAnchor(bottomAnchor(bar), -7),
        widthAnchor(sendButton).constraintEqualToConstant(60),
        heightAnchor(sendButton).constraintEqualToConstant(30),
        leftAnchor(chatTextView).constraintEqualToAnchor(rightAnchor(localPictureButton), 15),
        rightAnchor(chatTextView).constraintEqualToAnchor(leftAnchor(sendButton), -15),
        topAnchor(chatTextView).constraintEqualToAnchor(topAnchor(bar), 7),
        bottomAnchor(chatTextView).constraintEqualToAnchor(bottomAnchor(bar), -7),
    });

    applyColorStyle();

    sendButton->layer().borderWidth = 1;
    sendButton->layer().cornerRadius = 4;
    sendButton->setClipsToBounds(true);
    sendButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
}

void BVInputTextView::applyColorStyle() {
    if (commonColorStyle == 0) {
        layer().borderColor = hex("cecece");
        setBackgroundColor(UIColor::whiteColor());
        sendButton->layer().borderColor = hex("cecece");
        sendButton->setTitleColor(hex("cecece"), UIControlStateNormal);
        chatTextView->layer().borderColor = hex("cecece");
        chatTextView->textColor = hex("333333");
        chatTextView->setBackgroundColor(UIColor::clearColor());
        localPictureButton->setImage(UIImage::imageNamed("msg_img"), UIControlStateNormal);
        localPictureButton->setImage(UIImage::imageNamed("msg_img_pre"), UIControlStateHighlighted);
        localPictureButton->setImage(UIImage::imageNamed("msg_img_pre"), UIControlStateSelected);
    } else if (commonColorStyle == 1) {
        layer().borderColor = white(0.2);
        setBackgroundColor(UIColor::clearColor());
        sendButton->layer().borderColor = white(0.2);
        sendButton->setTitleColor(white(0.6), UIControlStateNormal);
        chatTextView->layer().borderColor = white(0.2);
        chatTextView->textColor = UIColor::whiteColor();
        chatTextView->setBackgroundColor(white(0.2));
        localPictureButton->setBackgroundColor(UIColor::clearColor());
        localPictureButton->setImage(UIImage::imageNamed("img"), UIControlStateNormal);
        localPictureButton->setImage(UIImage::imageNamed("img_pre"), UIControlStateHighlighted);
        localPictureButton->setImage(UIImage::imageNamed("img_pre"), UIControlStateSelected);
    }
}

void BVInputTextView::picture() {
    if (auto d = inputViewDelegate.lock()) d->showpicture();
}

// ---- prompt window

namespace {

std::shared_ptr<JKPromptView>& currentPrompt() {
    static std::shared_ptr<JKPromptView> prompt;
    return prompt;
}

constexpr double kFadeSeconds = 0.3;
constexpr double kShownSeconds = 2;

}  // namespace

JKPromptView::JKPromptView(const std::string& imageName, const std::string& message) {
    windowLevel = UIWindowLevelStatusBar + 1;
    setAlpha(1);
    setBackgroundColor(UIColor::colorWithRed(23 / 255.0, 23 / 255.0, 23 / 255.0, 0.9));
    layer().cornerRadius = 4;
    setClipsToBounds(true);

    auto image = UIImage::imageNamed(imageName);
    if (image && !image->isBlank()) {
        imageView = std::make_shared<UIImageView>(image);
        markView(*imageView, JKPromptViewIds::image);
        imageView->setBackgroundColor(UIColor::clearColor());
        imageView->sizeToFit();
    }
    messageLabel = std::make_shared<UILabel>();
    markView(*messageLabel, JKPromptViewIds::message);
    messageLabel->setFont(UIFont::systemFontOfSize(14));
    messageLabel->setBackgroundColor(UIColor::clearColor());
    messageLabel->setTextColor(UIColor::whiteColor());
    messageLabel->setTextAlignment(NSTextAlignment::Center);
    messageLabel->setNumberOfLines(0);
    messageLabel->setText(message);
    messageLabel->sizeToFit();

    const CGSize label = messageLabel->frame().size;
    const CGSize picture = imageView ? imageView->frame().size : CGSize{0, 0};
    const CGFloat width = std::max(picture.width, label.width) + 20;
    const CGFloat height = imageView ? label.height + picture.height + 40 : label.height + 20;
    const CGRect screen = UIScreen::mainScreen()->bounds();
    setFrame({(screen.size.width - width) / 2, (screen.size.height - height) / 2, width, height});

    if (imageView) {
        imageView->setFrame({(width - picture.width) / 2, 15, picture.width, picture.height});
        messageLabel->setFrame({(width - label.width) / 2, 15 + picture.height + 10, label.width, label.height});
    } else {
        messageLabel->setFrame({(width - label.width) / 2, 10, label.width, label.height});
    }
}

std::shared_ptr<JKPromptView> JKPromptView::showWithImageName(const std::string& imageName, const std::string& message) {
    auto prompt = std::make_shared<JKPromptView>(imageName, message);
    if (prompt->imageView) prompt->addSubview(prompt->imageView);
    prompt->addSubview(prompt->messageLabel);
    if (auto previous = currentPrompt()) previous->setHidden(true);
    currentPrompt() = prompt;
    // Visible above the status bar without taking the key window from the screens.
    auto key = UIApplication::sharedApplication().keyWindow();
    prompt->makeKeyAndVisible();
    if (key && key != prompt) key->makeKeyWindow();
    prompt->setAlpha(0);
    UIView::animateWithDuration(kFadeSeconds, [prompt] { prompt->setAlpha(1); });
    dispatch_after(kShownSeconds, dispatch_get_main_queue(), [] {
        // The hide acts on whichever notice is current by then.
        if (auto shown = currentPrompt()) shown->animationHide();
    });
    return prompt;
}

void JKPromptView::animationHide() {
    auto prompt = currentPrompt();
    if (!prompt) return;
    UIView::animateWithDuration(
        kFadeSeconds, [prompt] { prompt->setAlpha(0); },
        [prompt](bool) {
            prompt->setHidden(true);
            if (currentPrompt() == prompt) currentPrompt().reset();
        });
}

std::shared_ptr<JKPromptView> JKPromptView::current() { return currentPrompt(); }

void JKPromptView::resetForTests() {
    if (auto prompt = currentPrompt()) prompt->setHidden(true);
    currentPrompt().reset();
}
