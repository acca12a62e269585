#pragma once
// The emoticon keyboard in the panel area of the chat input bar: the packages' emoticons in
// pages with a delete key, the package tabs and the "发送" button. It hands the chosen text
// and delete presses to its delegate; the input bar wires the send button to its send action
// and enables it while its text field has text.
//
// Least form: the tab bar line and the "发送" button (disabled at first, blue while enabled,
// grey while not) over the panel's background; the emoticon pages, page dots and package
// tabs are completed by the emoticon work of the messages feature.
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class LCChatToolEmoticonContentView;
class UIButton;

// Both operations are optional.
class LCChatToolEmoticonContentViewDelegate {
public:
    virtual ~LCChatToolEmoticonContentViewDelegate() = default;
    // The text to insert: an emoji string or an emoticon's bracketed name.
    virtual void emoticonContentViewDidSelectEmoticon(LCChatToolEmoticonContentView& view, const std::string& emoticon) {
        (void)view; (void)emoticon;
    }
    virtual void emoticonContentViewDeleteBackward(LCChatToolEmoticonContentView& view) { (void)view; }
};

class LCChatToolEmoticonContentView : public UIView {
public:
    static std::shared_ptr<LCChatToolEmoticonContentView> create(CGRect frame);
    explicit LCChatToolEmoticonContentView(CGRect frame);

    std::weak_ptr<LCChatToolEmoticonContentViewDelegate> delegate;
    std::shared_ptr<UIButton> sendButton;

private:
    void build();
};
