#pragma once
// The input bar at the bottom of a chat: a toolbar row (voice/keyboard toggle, a growing text
// field or, in voice mode, the hold-to-talk button, emoticon/keyboard toggle and optionally a
// more button) over a 216-point panel area showing the emoticon keyboard or the more panel.
// The bar never places itself: it works out how much of it should be on screen (toolbar
// only, toolbar + system keyboard, toolbar + panel) and reports that height to its delegate,
// which moves the bar and insets its list. It turns return into send, deletes a whole
// emoticon name with one backspace, takes pasted pictures and passes every touch event of the
// hold-to-talk button to its delegate (which drives the voice recorder).
//
// States: 0 text, 1 emoticon panel, 2 voice, 3 more panel. Actions: 0 send, 1 pasted picture
// (the object is the picture), 2 photos, 3 camera, 5 my works.
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSRange.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/GrowingTextView.h"
#include "src/im/LCChatToolEmoticonContentView.h"
#include "src/im/LCChatToolMoreActionContentView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LCChatRecorderButton;
class LCChatToolView;
class LCCustomToolBar;
class UIImageView;

struct LCChatToolIds {
    static constexpr UIViewId<LCCustomToolBar> toolbar{"chatTool.toolbar"};
    static constexpr UIViewId<UIButton> voiceButton{"chatTool.voiceButton"};
    static constexpr UIViewId<UIButton> voiceKeyboardButton{"chatTool.voiceKeyboardButton"};
    static constexpr UIViewId<GrowingTextView> textView{"chatTool.textView"};
    static constexpr UIViewId<LCChatRecorderButton> recorderButton{"chatTool.recorderButton"};
    static constexpr UIViewId<UIButton> emoticonButton{"chatTool.emoticonButton"};
    static constexpr UIViewId<UIButton> emoticonKeyboardButton{"chatTool.emoticonKeyboardButton"};
    static constexpr UIViewId<UIButton> moreButton{"chatTool.moreButton"};
    static constexpr UIViewId<UIView> contentView{"chatTool.contentView"};
    static constexpr UIViewId<LCChatToolEmoticonContentView> emoticons{"chatTool.emoticonContentView"};
    static constexpr UIViewId<LCChatToolMoreActionContentView> moreActions{"chatTool.moreActionContentView"};
};

// The hold-to-talk button: "按住 说话", "松开 结束" while held.
class LCChatRecorderButton : public UIButton {
public:
    static std::shared_ptr<LCChatRecorderButton> button();
};

// Every operation is optional; the bar skips what a delegate does not answer.
class LCChatToolViewDelegate {
public:
    virtual ~LCChatToolViewDelegate() = default;
    virtual void toolViewStateChanged(LCChatToolView& view, unsigned long state, unsigned long from) {
        (void)view; (void)state; (void)from;
    }
    // Called inside the running animation, so the delegate's frame changes animate with it.
    virtual void toolViewVisibleHeightWillChangeTo(LCChatToolView& view, double height) { (void)view; (void)height; }
    virtual void toolViewAction(LCChatToolView& view, unsigned long action, const std::shared_ptr<Object>& object) {
        (void)view; (void)action; (void)object;
    }
    // One touch event of the hold-to-talk button (a single UIControlEvents bit).
    virtual void toolViewRecorderButtonTouchEventsHandler(LCChatToolView& view, LCChatRecorderButton& button, UIControlEvents event) {
        (void)view; (void)button; (void)event;
    }
    // Declared for delegates; the bar never sends it.
    virtual void toolViewRecorderButtonMoveToOut(LCChatToolView& view, LCChatRecorderButton& button, bool out) {
        (void)view; (void)button; (void)out;
    }
    // Before every text change of the text field; false refuses it. Not answered: allowed.
    virtual std::optional<bool> toolViewShouldChangeTextInRange(GrowingTextView& textView, NSRange range, const std::string& text) {
        (void)textView; (void)range; (void)text;
        return std::nullopt;
    }
};

// A toolbar that lets the bar's own background show through.
class LCCustomToolBar : public UIToolbar {
public:
    using UIToolbar::UIToolbar;
    void drawContent(CGContext& context) override;
};

// The item carrying the growing text field.
class LCTextViewBarButtonItem : public UIBarButtonItem {
public:
    LCTextViewBarButtonItem();
    std::shared_ptr<GrowingTextView> textView;
};

// The item carrying the hold-to-talk button in a clear container.
class LCChatRecorderBarButtonItem : public UIBarButtonItem {
public:
    static std::shared_ptr<LCChatRecorderBarButtonItem> create(bool showAddMore);
    std::shared_ptr<LCChatRecorderButton> button;
    // A release inside the button also reports a drag back in.
    static void buttonAction(LCChatRecorderButton& sender);

private:
    void build(bool showAddMore);
};

class LCChatToolView : public UIView,
                       public GrowingTextViewDelegate,
                       public LCChatToolEmoticonContentViewDelegate,
                       public LCChatToolMoreActionContentViewDelegate {
public:
    // The only way to make a bar: there is no plain frame constructor.
    static std::shared_ptr<LCChatToolView> create(double width, const std::shared_ptr<LCChatToolViewDelegate>& delegate,
                                                  bool showAddMoreButton);
    struct Token {};
    explicit LCChatToolView(Token) {}
    ~LCChatToolView() override;

    static constexpr NSInteger kCentreSlotTag = 100, kEmoticonSlotTag = 101, kVoiceSlotTag = 102, kMoreSlotTag = 103;
    static constexpr double kContentHeight = 216;

    std::weak_ptr<LCChatToolViewDelegate> delegate;
    std::shared_ptr<LCCustomToolBar> toolbar;
    bool showAddMoreButton() const { return showAddMoreButton_; }

    std::shared_ptr<UIBarButtonItem> barItemVoice, barItemVoiceKeyboard, barItemEmoticon, barItemEmoticonKeyboard, barItemMoreAction;
    std::shared_ptr<LCTextViewBarButtonItem> barItemTextView;
    std::shared_ptr<LCChatRecorderBarButtonItem> barItemRecorderButton;
    std::shared_ptr<LCChatToolMoreActionContentView> moreActionContentView;
    double toolbarHeightForInputTextState = 44;

    std::shared_ptr<GrowingTextView> textView() const;
    std::shared_ptr<LCChatRecorderButton> recorderButton() const;
    double toolbarHeight() const;
    void setToolbarHeight(double height);
    double visibleHeight() const { return visibleHeight_; }
    void setVisibleHeight(double height);
    unsigned long state() const { return state_; }
    void setState(unsigned long state);
    bool isExpanded() const { return visibleHeight_ > toolbarHeight(); }
    bool isKeyboardVisible() const { return keyboardVisible_; }
    bool resign();
    // Only 2 (voice) is honoured.
    void switchStateTo(unsigned long state);
    void replaceStringInTextView(const std::string& text);
    void replaceStringInTextView(const std::string& text, NSRange range);
    void deleteBackwardInTextView();
    void notifyAction(unsigned long action);

    // Item factories: a button as large as its image, wrapped as a bar item's custom view.
    std::shared_ptr<UIBarButtonItem> createBarItemWithImagePath(const std::string& imageName, NSInteger tag,
                                                                std::function<void(LCChatToolView&)> handler);
    std::shared_ptr<UIBarButtonItem> createBarItemWithImage(const std::shared_ptr<UIImage>& image,
                                                            std::function<void(LCChatToolView&)> handler);
    static std::shared_ptr<UIBarButtonItem> createBarItemSpace();
    static std::shared_ptr<UIBarButtonItem> createBarItemPadding();

    // --- growing text view ---
    void growingTextViewWillChangeHeight(GrowingTextView& view, CGFloat height) override;
    bool growingTextViewShouldChangeTextInRange(GrowingTextView& view, NSRange range, const std::string& text) override;
    void growingTextViewDidChange(GrowingTextView& view) override;
    // --- panels ---
    void emoticonContentViewDidSelectEmoticon(LCChatToolEmoticonContentView& view, const std::string& emoticon) override;
    void emoticonContentViewDeleteBackward(LCChatToolEmoticonContentView& view) override;
    void moreActionContentViewDidSelectAction(LCChatToolMoreActionContentView& view, unsigned long action) override;

    void willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) override;
    void didMoveToWindow() override;
    void willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) override;

    // The picture types a paste takes, in order of preference.
    static const std::vector<std::string>& pasteboardImageTypes();

private:
    // The panel area under the toolbar and the emoticon keyboard in it, identified as
    // "chatTool.contentView" and "chatTool.emoticonContentView".
    std::shared_ptr<UIView> contentView;
    std::shared_ptr<LCChatToolEmoticonContentView> emoticonContentView;

    void build(double width, bool showAddMoreButton);
    void buildItems();
    void installPasteHooks();
    bool pasteHook();
    void keyboardWillChangeFrame(const Json& userInfo);
    void recorderButtonEvent(UIControlEvents event);
    void showPanelArea();
    void setItemInSlot(NSInteger tag, const std::shared_ptr<UIBarButtonItem>& item);
    void setBarItemsEnabled(bool enabled);
    void updateSendButton();
    std::shared_ptr<GrowingInternalTextView> innerTextView() const;

    bool showAddMoreButton_ = false;
    double visibleHeight_ = 0;
    unsigned long state_ = 0;
    bool willExpandContentView_ = false;
    bool keyboardVisible_ = false;
    bool isFirstShowing_ = true;
    bool plainDeleteBackward_ = false;   // an ordinary backspace we started ourselves
    NSNotificationToken keyboardObservation_;
};
