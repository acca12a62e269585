#pragma once
// The input bar at the bottom of the teacher chat: a picture button on the left, a multi-line
// text input in the middle and a send button on the right, in a light look for the ordinary
// chat and a dark see-through look for the chat over a running call. The bar only builds and
// styles its controls and passes a tap on the picture button on; the chat screen sets the
// texts, watches the text input and sends.
//
// JKPromptView, beside it, is a small self-hiding notice (an image and a message) in a window
// of its own just above the status bar; one notice is current in the process at a time.
#include "platform/ui/UIViewId.h"
#include "platform/ui/UIWindow.h"

#include <memory>
#include <string>

class UIButton;
class UIImageView;
class UILabel;
class UITextView;

struct BVInputTextViewIds {
    static constexpr UIViewId<UIButton> pictureButton{"chatInputBar.localPictureButton"};
    static constexpr UIViewId<UITextView> text{"chatInputBar.chatTextView"};
    static constexpr UIViewId<UIButton> sendButton{"chatInputBar.sendButton"};
};

struct JKPromptViewIds {
    static constexpr UIViewId<UIImageView> image{"promptView.imageView"};
    static constexpr UIViewId<UILabel> message{"promptView.messageLabel"};
};

class InputViewDelegate {
public:
    virtual ~InputViewDelegate() = default;
    // The picture button was tapped.
    virtual void showpicture() = 0;
};

class BVInputTextView : public UIView {
public:
    using UIView::UIView;

    // Builds and styles the controls, once, after commonColorStyle is set.
    void createUI();
    // The picture button's action.
    void picture();

    std::shared_ptr<UIButton> localPictureButton;
    std::shared_ptr<UITextView> chatTextView;
    std::shared_ptr<UIButton> sendButton;   // its title is the chat screen's
    std::weak_ptr<InputViewDelegate> inputViewDelegate;
    // 0 light, 1 dark over a call; any other value leaves the controls' own colours.
    long commonColorStyle = 0;

private:
    void applyColorStyle();
};

class JKPromptView : public UIWindow {
public:
    // Builds a notice without showing it. An image name that names no picture gives a notice
    // of the message alone.
    JKPromptView(const std::string& imageName, const std::string& message);

    // Shows a notice: it replaces the current one, fades in over 0.3 s and, 2 s later, the
    // current notice fades out.
    static std::shared_ptr<JKPromptView> showWithImageName(const std::string& imageName, const std::string& message);
    // Fades the current notice out over 0.3 s, then lets it go.
    void animationHide();
    static std::shared_ptr<JKPromptView> current();
    static void resetForTests();

    std::shared_ptr<UIImageView> imageView;   // none without a picture
    std::shared_ptr<UILabel> messageLabel;
};
