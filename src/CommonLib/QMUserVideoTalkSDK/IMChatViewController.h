#pragma once
// A chat input screen: a bottom bar with a picture button, a text field that grows with its
// text up to 90 points and a send button, following the keyboard. The library presents it
// nowhere (in-call chat goes through the host's chat screen); its send button does nothing and
// a picked picture is made ready but not sent.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/kit/UIImagePickerController.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <vector>

class UIButton;
class UIImage;

struct IMChatIds {
    static constexpr UIViewId<UIView> inputBar{"imChat.bottomChatView"};
    static constexpr UIViewId<UIButton> pictureButton{"imChat.localPictureButton"};
    static constexpr UIViewId<UIButton> sendButton{"imChat.sendButton"};
    static constexpr UIViewId<UITextView> text{"imChat.chatTextView"};
};

class IMChatViewController : public UIViewController, public UITextViewDelegate, public UIImagePickerControllerDelegate {
public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void createUI();
    void picture();
    void registerForKeyboardNotifications();
    void keyboardDidShown(const NSNotification& notification);
    void keyboardWillBeHidden(const NSNotification& notification);

    // UITextViewDelegate
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    void scrollViewDidScroll(UIScrollView& scrollView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    // UIImagePickerControllerDelegate
    void imagePickerControllerDidFinishPickingMediaWithInfo(UIImagePickerController& picker, const UIImagePickerMediaInfo& info) override;
    bool imagePickerControllerDidCancel(UIImagePickerController& picker) override;
    // The picture to send (nothing is sent).
    void uploadPictureWithData(const std::shared_ptr<UIImage>& picture);

    std::shared_ptr<UIView> bottomChatView;
    std::shared_ptr<UIButton> localPictureButton, sendButton;
    std::shared_ptr<UITextView> chatTextView;
    double kbSizeHeight = 0;
    bool inControl = false;
    std::shared_ptr<UIImage> lastPicture;   // what uploadPictureWithData was given last

private:
    // The bar's height follows the text up to 90 points; its bottom sits `bottomInset` above the screen's.
    void growText();
    void placeBar(double textHeight, double bottomInset);
    void scrollToEnd();
    double textHeight_ = 30;
    std::vector<NSNotificationToken> keyboardObservers_;
};
