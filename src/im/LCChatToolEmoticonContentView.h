#pragma once
// The emoticon keyboard in the panel area of the chat input bar: the packages' emoticons in
// pages of three rows with a delete key in the last slot, page dots, the package tabs (pictures,
// emoji) and the "发送" button over the right end of the tab bar. It hands the chosen text and
// delete presses to its delegate; the input bar wires the send button to its send action and
// enables it while its text field has text. Each tab comes back on the page it was left on.
#include "platform/ui/UIButton.h"
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingSwipeView.h"

#include <memory>
#include <string>

class ESEmoticonPackage;
class LCChatToolEmoticonContentView;
class UIPageControl;
class UIScrollView;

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

// A button whose touch area reaches beyond its frame by its (negative) hit-test insets.
class LCEmoticonButton : public UIButton {
public:
    // Starts with insets of -5 on every side.
    static std::shared_ptr<LCEmoticonButton> buttonWithType(UIButtonType type);
    UIEdgeInsets hitTestEdgeInsets{};
    bool pointInside(CGPoint point, UIEvent* event) const override;
};

struct LCChatToolEmoticonIds {
    static constexpr UIViewId<UIButton> sendButton{"emoticonKeyboard.sendButton"};
    static constexpr UIViewId<PagingSwipeView> pages{"emoticonKeyboard.pages"};
    static constexpr UIViewId<UIPageControl> pageDots{"emoticonKeyboard.pageDots"};
    static constexpr UIViewId<UIScrollView> packageTabs{"emoticonKeyboard.packageTabs"};
};

class LCChatToolEmoticonContentView : public UIView, public PagingSwipeViewDataSource, public PagingSwipeViewDelegate {
public:
    static std::shared_ptr<LCChatToolEmoticonContentView> create(CGRect frame);
    explicit LCChatToolEmoticonContentView(CGRect frame);
    ~LCChatToolEmoticonContentView() override;

    std::weak_ptr<LCChatToolEmoticonContentViewDelegate> delegate;
    std::shared_ptr<UIButton> sendButton;
    std::shared_ptr<PagingSwipeView> swipeView;
    std::shared_ptr<UIPageControl> pageControl;
    std::shared_ptr<UIScrollView> tabView;

    NSInteger tabViewSelectedIndex() const { return tabViewSelectedIndex_; }
    // 0 the picture package, 1 emoji; the tab being left remembers its page.
    void setTabViewSelectedIndex(NSInteger index);
    NSInteger lastIndexForQQExpression = 0, lastIndexForEmoji = 0;
    NSInteger numberOfColumn = 0, numberOfRow = 3, numberOfOnePage = 0, numberEmojiOfOnePage = 0;
    // The package of the selected tab.
    std::shared_ptr<ESEmoticonPackage> emoticonPackage() const;
    NSInteger numberOfPages() const;

    void emoticonButtonHandler(NSInteger tag);

    NSInteger numberOfItemsInSwipeView(PagingSwipeView& swipeView) override;
    std::shared_ptr<UIView> swipeViewViewForItemAtIndex(PagingSwipeView& swipeView, NSInteger index,
                                                        const std::shared_ptr<UIView>& reusingView) override;
    void swipeViewCurrentItemIndexDidChange(PagingSwipeView& swipeView) override;

private:
    void build();
    void updateTabColours();
    std::shared_ptr<UIView> newPageView();
    void fillPage(const std::shared_ptr<UIView>& page, NSInteger pageIndex);
    NSInteger tabViewSelectedIndex_ = 0;
};
