#include "src/CommonLib/QMUserVideoTalkSDK/IMChatViewController.h"

#include "platform/core/Utf16.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "src/CommonLib/api/BVIMChatGetImage.h"
#include "src/CommonLib/api/QMVideoTalkSDKLocalization.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

namespace {
constexpr double kChatMaxTextHeight = 90, kChatBarPadding = 7;
void chatBorder(UIView& v, const char* hex, double radius) {
    v.layer().borderWidth = 1;
    v.layer().borderColor = UIColor_Hex::colorWithHexString(hex);
    if (radius > 0) {
        v.layer().cornerRadius = radius;
        v.setClipsToBounds(true);
    }
}
}  // namespace

void IMChatViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    createUI();
}

void IMChatViewController::createUI() {
    auto me = self<IMChatViewController>();
    bottomChatView = std::make_shared<UIView>(CGRect{});
    markView(*bottomChatView, IMChatIds::inputBar);
    chatBorder(*bottomChatView, "cecece", 0);
    bottomChatView->setBackgroundColor(UIColor::whiteColor());
    view()->addSubview(bottomChatView);

    localPictureButton = std::make_shared<UIButton>(CGRect{0, 0, 25, 22});
    markView(*localPictureButton, IMChatIds::pictureButton);
    localPictureButton->setBackgroundImage(UIImage::imageNamed("msg_img"));
    localPictureButton->addTarget(me, &IMChatViewController::picture, UIControlEventTouchUpInside);
    bottomChatView->addSubview(localPictureButton);

    sendButton = std::make_shared<UIButton>(CGRect{0, 0, 60, 30});
    markView(*sendButton, IMChatIds::sendButton);
    sendButton->setTitle(QMVideoTalkSDKLocalizedString(std::string("kSendText")), UIControlStateNormal);
    sendButton->setTitleColor(UIColor_Hex::colorWithHexString("439cf4"), UIControlStateNormal);
    sendButton->titleLabel()->setFont(UIFont::systemFontOfSize(14));
    chatBorder(*sendButton, "439cf4", 4);
    bottomChatView->addSubview(sendButton);

    chatTextView = std::make_shared<UITextView>();
    markView(*chatTextView, IMChatIds::text);
    chatTextView->setDelegate(me);
    chatBorder(*chatTextView, "cecece", 4);
    chatTextView->textColor = UIColor_Hex::colorWithHexString("333333");
    chatTextView->setFont(UIFont::systemFontOfSize(14));
    chatTextView->textContainerInset = UIEdgeInsets{5, 5, 5, 5};
    chatTextView->setContentOffset(CGPoint{0, 0});
    bottomChatView->addSubview(chatTextView);
    placeBar(30, 0);
}

void IMChatViewController::placeBar(double textHeight, double bottomInset) {
    textHeight_ = textHeight;
    const CGRect b = view()->bounds();
    const double barHeight = textHeight + 2 * kChatBarPadding;
    bottomChatView->setFrame(CGRect{0, b.size.height - bottomInset - barHeight, b.size.width, barHeight});
    localPictureButton->setFrame(CGRect{15, barHeight - 11 - 22, 25, 22});
    sendButton->setFrame(CGRect{b.size.width - 15 - 60, barHeight - 7 - 30, 60, 30});
    const double left = CGRectGetMaxX(localPictureButton->frame()) + 15;
    chatTextView->setFrame(CGRect{left, kChatBarPadding, sendButton->frame().origin.x - 15 - left, textHeight});
}

void IMChatViewController::picture() {
    auto picker = UIImagePickerController::create();
    picker->setDelegate(self<IMChatViewController>());
    picker->allowsEditing = true;
    picker->setSourceType(UIImagePickerControllerSourceTypePhotoLibrary);
    presentViewController(picker, true);
}

void IMChatViewController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    registerForKeyboardNotifications();
}

void IMChatViewController::registerForKeyboardNotifications() {
    auto& center = NSNotificationCenter::defaultCenter();
    keyboardObservers_.clear();
    keyboardObservers_.push_back(center.addObserver(UIKeyboardDidShowNotification, guarded(this, [](IMChatViewController& me, const NSNotification& n) {
        me.keyboardDidShown(n);
    })));
    keyboardObservers_.push_back(center.addObserver(UIKeyboardWillHideNotification, guarded(this, [](IMChatViewController& me, const NSNotification& n) {
        me.keyboardWillBeHidden(n);
    })));
}

void IMChatViewController::keyboardDidShown(const NSNotification& n) {
    const Json& frame = jsonAt(n.userInfo(), UIKeyboardFrameEndUserInfoKey);
    const double height = doubleValue(jsonAt(frame, 3));
    kbSizeHeight = height;
    UIView::animateWithDuration(0.5, guarded(this, [height](IMChatViewController& me) {
        me.placeBar(me.textHeight_, height);
    }));
}

void IMChatViewController::keyboardWillBeHidden(const NSNotification&) { placeBar(textHeight_, 0); }

void IMChatViewController::scrollToEnd() {
    chatTextView->scrollRangeToVisible(NSRange{Utf16::length(chatTextView->text()), 0});
}

void IMChatViewController::growText() {
    const double x = std::min<double>(chatTextView->contentSize().height, kChatMaxTextHeight);
    placeBar(std::max(x, 0.0), kbSizeHeight);
}

void IMChatViewController::textViewDidBeginEditing(UITextView&) { scrollToEnd(); }

void IMChatViewController::textViewDidChange(UITextView&) {
    if (!inControl) scrollToEnd();
}

void IMChatViewController::scrollViewDidScroll(UIScrollView&) {
    if (!chatTextView) return;
    growText();
    if (textHeight_ < kChatMaxTextHeight) {
        inControl = true;
        scrollToEnd();
    } else {
        inControl = false;
    }
}

bool IMChatViewController::textViewShouldChangeTextInRange(UITextView& textView, NSRange, const std::string& text) {
    if (text == "\n") {
        textView.resignFirstResponder();
        kbSizeHeight = 0;
        placeBar(textHeight_, 0);
        return true;   // the line break goes in all the same
    }
    growText();
    return true;
}

void IMChatViewController::imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker,
                                                                            const UIImagePickerMediaInfo& info) {
    if (picker.allowsEditing && info.editedImage) uploadPictureWithData(BVIMChatGetImage::rotateImage(info.editedImage));
    picker.dismissViewControllerAnimated(true);
}

bool IMChatViewController::imagePickerControllerDidCancel(UIImagePickerController& picker) {
    placeBar(textHeight_, 0);
    picker.dismissViewControllerAnimated(true);
    return true;
}

void IMChatViewController::uploadPictureWithData(const std::shared_ptr<UIImage>& picture) { lastPicture = picture; }
