#pragma once
// The assistant chat's input bar: text (with the system keyboard), press-to-talk and an
// emoticon panel of four pages. 266 points tall; collapsed only its 50-point top row shows,
// expanded its 216-point lower area shows too (the panel, or the keyboard over it). The bar
// sends nothing itself: it hands typed text to its owner through the send callback and
// exposes its press-to-talk button for the owner's recorder.
#include "platform/core/JsonFwd.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class AudioRecordButton;
class QMCommonViewController;
class UIButton;
class UIPageControl;
class UIScrollView;

struct QMComposerBarIds {
    // Switches between typing and the hold-to-talk button.
    static constexpr UIViewId<UIButton> voiceButton{"composerBar.voiceButton"};
    static constexpr UIViewId<UIButton> faceButton{"composerBar.faceButton"};
    static constexpr UIViewId<UITextView> text{"composerBar.textFields"};
    static constexpr UIViewId<AudioRecordButton> holdToTalk{"composerBar.audioRecordButton"};
    // The emoticon panel and its pages.
    static constexpr UIViewId<UIView> facePanel{"composerBar.faceView"};
    static constexpr UIViewId<UIScrollView> facePages{"composerBar.faceScrollView"};
};

class MessageComposerBar : public UIView, public UITextViewDelegate {
public:
    static constexpr float kCollapsed = 50, kExpanded = 266, kPanelHeight = 216;
    static std::shared_ptr<MessageComposerBar> create();
    MessageComposerBar();

    // 0 text, 1 voice, 2 emoticon panel.
    long long stadus() const { return stadus_; }
    void setStadus(long long stadus);
    float currentPositionY = kCollapsed;
    float keyboardHeight = 0;
    std::map<std::string, std::string> faceMap;   // "001" -> "[微笑]"

    std::shared_ptr<UIButton> voiceButton;
    std::shared_ptr<UIButton> faceButton;
    std::shared_ptr<UITextView> textFields;
    std::shared_ptr<AudioRecordButton> audioRecordButton;
    std::shared_ptr<UIView> faceView;
    std::shared_ptr<UIScrollView> faceScrollView;
    std::shared_ptr<UIPageControl> pageControl;

    // {"message": text, "type": "text", "url": ""}
    std::function<void(const Json& message)> messageComposer_SendBlock;
    void setMessageComposer_SendBlock(std::function<void(const Json&)> block) { messageComposer_SendBlock = std::move(block); }
    std::weak_ptr<QMCommonViewController> belongToVC;
    void setBelongToVC(const std::shared_ptr<QMCommonViewController>& vc) { belongToVC = vc; }

    void didMoveToWindow() override;
    std::shared_ptr<UIView> hitTest(CGPoint point, UIEvent* event) override;

    void resetAllSubViews();
    void barStaduShouldChangFun(const std::shared_ptr<UIButton>& sender);
    void animationsMove(int move);
    void sendString(const std::optional<std::string>& text);
    void faceButtonTapped(int code);
    void deleteButtonTapped();
    void sendButtonTapped();

    bool textViewShouldBeginEditing(UITextView& textView) override;
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidChange(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    void scrollViewDidEndDecelerating(UIScrollView& scrollView) override;

private:
    void addFaceView();
    void observeKeyboard();
    void keyboardDidShow();
    void keyboardDidHide();
    void scrollTextToEnd();
    void placeFrame();
    long long stadus_ = 0;
    std::vector<NSNotificationToken> keyboardTokens_;
};
