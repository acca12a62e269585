#include "src/im/LCChatToolView.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Utf16.h"
#include "platform/device/UIPasteboard.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/categories/UIImage+Color.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/api/ESEmoticonManager.h"

#include <algorithm>
#include <cmath>

namespace {
CGFloat toolScreenWidth() { return UIScreen::mainScreen()->bounds().size.width; }
constexpr double kToolbarDefaultHeight = 44;

// Every touch event of the hold-to-talk button, each reported on its own.
constexpr UIControlEvents kRecorderButtonEvents[] = {
    UIControlEventTouchDown,      UIControlEventTouchDownRepeat, UIControlEventTouchDragInside,
    UIControlEventTouchDragOutside, UIControlEventTouchDragEnter, UIControlEventTouchDragExit,
    UIControlEventTouchUpInside,  UIControlEventTouchUpOutside,  UIControlEventTouchCancel,
};

void markItem(const UIBarButtonItem& item, const UIViewId<UIButton>& id) {
    if (auto button = std::dynamic_pointer_cast<UIButton>(item.customView)) markView(*button, id);
}
}  // namespace

// ---------------------------------------------------------------- parts

std::shared_ptr<LCChatRecorderButton> LCChatRecorderButton::button() {
    auto button = std::make_shared<LCChatRecorderButton>();
    auto style = QMStyleSheet::defaultStyleSheet();
    button->setTitle("按住 说话", UIControlStateNormal);
    button->setTitle("松开 结束", UIControlStateHighlighted);
    button->titleLabel()->setFont(style->fontOfH2);
    button->setTitleColor(style->color_3, UIControlStateNormal);
    button->layer().cornerRadius = 3;
    button->layer().setMasksToBounds(true);
    button->setClipsToBounds(true);
    button->layer().borderWidth = 1;
    button->layer().borderColor = style->colorOfGreenButtonDisabled;
    button->setBackgroundImage(UIImage_Color::imageWithColor(style->color_9), UIControlStateNormal);
    button->setBackgroundImage(UIImage_Color::imageWithColor(style->color_7), UIControlStateHighlighted);
    return button;
}

void LCCustomToolBar::drawContent(CGContext&) {
    // Cleared: the bar's own background shows through.
}

LCTextViewBarButtonItem::LCTextViewBarButtonItem() {
    textView = std::make_shared<GrowingTextView>(CGRect{0, 0, toolScreenWidth() - 120, 40});
    markView(*textView, LCChatToolIds::textView);
    textView->setBackgroundColor(UIColor::clearColor());
    textView->setFont(UIFont::systemFontOfSize(16));
    auto inner = textView->internalTextView();
    inner->returnKeyType = UIReturnKeyType::Send;
    inner->enablesReturnKeyAutomatically = true;
    inner->scrollIndicatorInsets = {5, 0, 5, 0};
    textView->setContentInset({0, 8, 0, 7});
    textView->setMinNumberOfLines(1);
    textView->setMaxNumberOfLines(4);
    auto background = std::make_shared<UIImageView>(CGRect{0, -3, textView->frame().size.width, 40});
    if (auto image = UIImage::imageNamed("toolbar_textview")) background->setImage(image->stretchableImageWithLeftCapWidth(24, 20));
    background->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    textView->insertSubview(background, 0);
    customView = textView;
}

std::shared_ptr<LCChatRecorderBarButtonItem> LCChatRecorderBarButtonItem::create(bool showAddMore) {
    auto item = std::make_shared<LCChatRecorderBarButtonItem>();
    item->build(showAddMore);
    return item;
}

void LCChatRecorderBarButtonItem::build(bool showAddMore) {
    const CGFloat width = toolScreenWidth() - 116 + (showAddMore ? 0 : 44);
    auto container = std::make_shared<UIView>(CGRect{0, 0, width, 34});
    container->setBackgroundColor(UIColor::clearColor());
    button = LCChatRecorderButton::button();
    markView(*button, LCChatToolIds::recorderButton);
    const CGFloat buttonWidth = width - 14, buttonHeight = 34;
    button->setFrame({std::floor((width - buttonWidth) / 2), std::floor((34 - buttonHeight) / 2), buttonWidth, buttonHeight});
    button->autoresizingMask = UIViewAutoresizingFlexibleHeight;
    container->addSubview(button);
    customView = container;
    // A release inside also reports a drag back in, so the chat puts the recording display
    // back to its normal look.
    std::weak_ptr<LCChatRecorderButton> weakButton = button;
    button->addAction([weakButton] {
        if (auto b = weakButton.lock()) buttonAction(*b);
    }, UIControlEventTouchUpInside);
}

void LCChatRecorderBarButtonItem::buttonAction(LCChatRecorderButton& sender) {
    sender.sendActionsForControlEvents(UIControlEventTouchDragEnter);
}

// ---------------------------------------------------------------- creation

std::shared_ptr<LCChatToolView> LCChatToolView::create(double width, const std::shared_ptr<LCChatToolViewDelegate>& delegate,
                                                       bool showAddMoreButton) {
    auto view = std::make_shared<LCChatToolView>(Token{});
    view->build(width, showAddMoreButton);
    view->delegate = delegate;
    return view;
}

LCChatToolView::~LCChatToolView() = default;

void LCChatToolView::build(double width, bool showAddMoreButton) {
    setFrame({0, 0, 0, 0});
    auto background = std::make_shared<UIImageView>(CGRect{0, 0, width, kToolbarDefaultHeight});
    background->setImage(UIImage::imageNamed("input_bg"));
    addSubview(background);
    showAddMoreButton_ = showAddMoreButton;

    toolbar = std::make_shared<LCCustomToolBar>(CGRect{0, 0, width, kToolbarDefaultHeight});
    toolbar->translucent = false;
    markView(*toolbar, LCChatToolIds::toolbar);
    toolbar->barStyle = UIBarStyle::Default;
    toolbar->setBarTintColor(UIColor_Hex::colorWithHexString("FAFAFA"));
    toolbarHeightForInputTextState = toolbarHeight();

    buildItems();
    textView()->delegate = sharedAs<LCChatToolView>();
    installPasteHooks();
    for (UIControlEvents event : kRecorderButtonEvents)
        recorderButton()->addTarget(sharedAs<LCChatToolView>(),
                                    guarded(this, [event](LCChatToolView& bar, const std::shared_ptr<Object>&) { bar.recorderButtonEvent(event); }),
                                    event);

    addSubview(toolbar);
    auto line = std::make_shared<UIView>(CGRect{0, toolbarHeight() - 1, toolbar->frame().size.width, 1});
    line->setBackgroundColor(UIColor_Hex::colorWithHexString("C8C8C8"));
    line->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin;
    toolbar->addSubview(line);

    contentView = std::make_shared<UIView>(CGRect{0, toolbarHeight(), width, kContentHeight});
    markView(*contentView, LCChatToolIds::contentView);
    contentView->setBackgroundColor(UIColor::clearColor());
    addSubview(contentView);
    contentView->setHidden(true);
    emoticonContentView = LCChatToolEmoticonContentView::create(contentView->bounds());
    markView(*emoticonContentView, LCChatToolIds::emoticons);
    emoticonContentView->sendButton->addTarget(sharedAs<LCChatToolView>(),
                                               guarded(this, [](LCChatToolView& bar, const std::shared_ptr<Object>&) { bar.notifyAction(0); }),
                                               UIControlEventTouchUpInside);
    contentView->addSubview(emoticonContentView);
    moreActionContentView = LCChatToolMoreActionContentView::create(contentView->bounds());
    markView(*moreActionContentView, LCChatToolIds::moreActions);
    emoticonContentView->delegate = sharedAs<LCChatToolView>();
    moreActionContentView->delegate = sharedAs<LCChatToolView>();

    setBackgroundColor(UIColor_Hex::colorWithHexString("FAFAFA"));
    isFirstShowing_ = true;
    willExpandContentView_ = false;
    setFrame({0, 0, width, toolbarHeight() + kContentHeight});
}

std::shared_ptr<UIBarButtonItem> LCChatToolView::createBarItemWithImagePath(const std::string& imageName, NSInteger tag,
                                                                             std::function<void(LCChatToolView&)> handler) {
    auto item = createBarItemWithImage(UIImage::imageNamed(imageName), std::move(handler));
    item->tag = tag;
    item->customView->tag = tag;
    return item;
}

std::shared_ptr<UIBarButtonItem> LCChatToolView::createBarItemWithImage(const std::shared_ptr<UIImage>& image,
                                                                         std::function<void(LCChatToolView&)> handler) {
    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    const CGSize size = image ? image->size() : CGSize{0, 0};
    button->setFrame({0, 0, size.width, size.height});
    button->setImage(image, UIControlStateNormal);
    button->addTarget(sharedAs<LCChatToolView>(),
                      guarded(this, [handler](LCChatToolView& bar, const std::shared_ptr<Object>&) { if (handler) handler(bar); }),
                      UIControlEventTouchUpInside);
    return std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(button));
}

std::shared_ptr<UIBarButtonItem> LCChatToolView::createBarItemSpace() { return UIBarButtonItem::fixedSpace(-5); }
std::shared_ptr<UIBarButtonItem> LCChatToolView::createBarItemPadding() { return UIBarButtonItem::fixedSpace(-5); }

void LCChatToolView::buildItems() {
    barItemVoice = createBarItemWithImagePath("toolbar_voice", kVoiceSlotTag, [](LCChatToolView& bar) {
        bar.willExpandContentView_ = false;
        bar.setState(2);
    });
    barItemVoiceKeyboard = createBarItemWithImagePath("toolbar_keyboard", kVoiceSlotTag, [](LCChatToolView& bar) {
        bar.setState(0);
        bar.textView()->becomeFirstResponder();
    });
    barItemEmoticon = createBarItemWithImagePath("toolbar_emoticon", kEmoticonSlotTag, [](LCChatToolView& bar) {
        bar.willExpandContentView_ = true;
        bar.setState(1);
    });
    barItemEmoticonKeyboard = createBarItemWithImagePath("toolbar_keyboard", kEmoticonSlotTag, [](LCChatToolView& bar) {
        bar.setState(0);
        bar.textView()->becomeFirstResponder();
    });
    if (showAddMoreButton_)
        barItemMoreAction = createBarItemWithImagePath("toolbar_more", kMoreSlotTag, [](LCChatToolView& bar) {
            bar.willExpandContentView_ = true;
            bar.setState(3);
        });
    markItem(*barItemVoice, LCChatToolIds::voiceButton);
    markItem(*barItemVoiceKeyboard, LCChatToolIds::voiceKeyboardButton);
    markItem(*barItemEmoticon, LCChatToolIds::emoticonButton);
    markItem(*barItemEmoticonKeyboard, LCChatToolIds::emoticonKeyboardButton);
    if (barItemMoreAction) markItem(*barItemMoreAction, LCChatToolIds::moreButton);
    barItemTextView = std::make_shared<LCTextViewBarButtonItem>();
    barItemTextView->tag = kCentreSlotTag;
    if (!showAddMoreButton_) {
        CGRect frame = barItemTextView->textView->frame();
        frame.size.width = toolScreenWidth() - 100;
        barItemTextView->textView->setFrame(frame);
    }
    barItemRecorderButton = LCChatRecorderBarButtonItem::create(showAddMoreButton_);
    barItemRecorderButton->tag = kCentreSlotTag;

    if (showAddMoreButton_)
        toolbar->setItems({createBarItemPadding(), barItemVoice, createBarItemSpace(), barItemTextView, createBarItemSpace(),
                           barItemEmoticon, barItemMoreAction});
    else
        toolbar->setItems({createBarItemSpace(), barItemVoice, createBarItemSpace(), barItemTextView, createBarItemSpace(),
                           barItemEmoticon});
}

std::shared_ptr<GrowingTextView> LCChatToolView::textView() const { return barItemTextView->textView; }
std::shared_ptr<GrowingInternalTextView> LCChatToolView::innerTextView() const { return textView()->internalTextView(); }
std::shared_ptr<LCChatRecorderButton> LCChatToolView::recorderButton() const { return barItemRecorderButton->button; }

// ---------------------------------------------------------------- heights and states

double LCChatToolView::toolbarHeight() const { return toolbar->frame().size.height; }

void LCChatToolView::setToolbarHeight(double height) {
    if (height == toolbarHeight()) return;
    CGRect bar = toolbar->frame();
    bar.size.height = height;
    toolbar->setFrame(bar);
    CGRect content = contentView->frame();
    content.origin.y = height;
    contentView->setFrame(content);
    CGRect own = frame();
    own.size.height = height + content.size.height;
    setFrame(own);
}

void LCChatToolView::setVisibleHeight(double height) {
    if (height == visibleHeight_) return;
    visibleHeight_ = height;
    if (auto d = delegate.lock()) d->toolViewVisibleHeightWillChangeTo(*this, height);
}

void LCChatToolView::setItemInSlot(NSInteger tag, const std::shared_ptr<UIBarButtonItem>& item) {
    auto items = toolbar->items();
    for (auto& existing : items)
        if (existing && !existing->isSpace() && existing->tag == tag) existing = item;
    toolbar->setItems(items);
}

void LCChatToolView::setState(unsigned long state) {
    const unsigned long old = state_;
    if (state == old) return;
    state_ = state;
    if (state == 2) {
        setItemInSlot(kVoiceSlotTag, barItemVoiceKeyboard);
        setItemInSlot(kEmoticonSlotTag, barItemEmoticon);
        setItemInSlot(kCentreSlotTag, barItemRecorderButton);
    } else {
        setItemInSlot(kVoiceSlotTag, barItemVoice);
        setItemInSlot(kEmoticonSlotTag, state == 1 ? barItemEmoticonKeyboard : barItemEmoticon);
        setItemInSlot(kCentreSlotTag, barItemTextView);
    }
    const auto& items = toolbar->items();
    const bool hasTextField = std::find(items.begin(), items.end(), barItemTextView) != items.end();
    setToolbarHeight(hasTextField ? toolbarHeightForInputTextState : kToolbarDefaultHeight);

    if (state == 1) moreActionContentView->removeFromSuperview();
    else if (state == 3) contentView->addSubview(moreActionContentView);
    showPanelArea();

    if (willExpandContentView_ && state != 0) {
        // With the keyboard up, it goes down first and its notification opens the panel.
        if (keyboardVisible_) textView()->resignFirstResponder();
        else setVisibleHeight(frame().size.height);
    } else if (isExpanded()) {
        UIView::animateWithDuration(0.2, guarded(this, [](LCChatToolView& bar) { bar.setVisibleHeight(bar.toolbarHeight()); }));
    }
    if (auto d = delegate.lock()) d->toolViewStateChanged(*this, state, old);
}

void LCChatToolView::showPanelArea() {
    // The panels show only in their own states: below the text field the system keyboard's
    // place is the keyboard's, and nothing of the emoticon keyboard may show through there.
    contentView->setHidden(state_ != 1 && state_ != 3);
}

void LCChatToolView::switchStateTo(unsigned long state) {
    if (state != 2 || state_ == 2) return;
    willExpandContentView_ = false;
    setState(2);
}

bool LCChatToolView::resign() {
    willExpandContentView_ = false;
    bool resigned = false;
    if (textView()->isEditing()) resigned = textView()->resignFirstResponder();
    if (isExpanded()) {
        setState(0);
        return true;
    }
    return resigned;
}

void LCChatToolView::notifyAction(unsigned long action) {
    if (auto d = delegate.lock()) d->toolViewAction(*this, action, nullptr);
}

// ---------------------------------------------------------------- the keyboard

void LCChatToolView::willMoveToWindow(const std::shared_ptr<UIWindow>& newWindow) {
    UIView::willMoveToWindow(newWindow);
    if (newWindow) {
        keyboardObservation_ = NSNotificationCenter::defaultCenter().addObserver(
            UIKeyboardWillChangeFrameNotification,
            guarded(this, [](LCChatToolView& bar, const NSNotification& note) { bar.keyboardWillChangeFrame(note.userInfo()); }));
    } else {
        keyboardObservation_.reset();
    }
}

void LCChatToolView::didMoveToWindow() {
    UIView::didMoveToWindow();
    if (window() && superview() && isFirstShowing_) {
        isFirstShowing_ = false;
        setVisibleHeight(toolbarHeight());
    }
}

void LCChatToolView::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    if (newSuperview) return;
    keyboardObservation_.reset();
    textView()->delegate.reset();
    moreActionContentView->delegate.reset();
}

void LCChatToolView::keyboardWillChangeFrame(const Json& userInfo) {
    const CGRect begin = UIKeyboard::frameFromUserInfo(userInfo, UIKeyboardFrameBeginUserInfoKey);
    const CGRect end = UIKeyboard::frameFromUserInfo(userInfo, UIKeyboardFrameEndUserInfoKey);
    const bool showing = (begin.origin.x != 0 && end.origin.x == 0) || (begin.origin.x == end.origin.x && begin.origin.y >= end.origin.y);
    const bool hiding = (begin.origin.x == 0 && end.origin.x != 0) || (begin.origin.x == end.origin.x && end.origin.y - begin.origin.y > 44);
    if (showing) {
        keyboardVisible_ = true;
        setState(0);
    } else if (hiding) {
        keyboardVisible_ = false;
    }
    double keyboardHeight = end.size.height;
    if (auto parent = superview())
        if (auto w = window()) keyboardHeight = parent->convertRectFrom(end, w).size.height;

    const double duration = UIKeyboard::durationFromUserInfo(userInfo);
    const long curve = userInfo.is_object() && userInfo.contains(UIKeyboardAnimationCurveUserInfoKey)
                           ? userInfo[UIKeyboardAnimationCurveUserInfoKey].get<long>()
                           : 7;
    UIView::animateWithDuration(duration, 0, UIViewAnimationOptionBeginFromCurrentState | (UIViewAnimationOptions(curve) << 16),
                                guarded(this, [keyboardHeight](LCChatToolView& bar) {
                                    if (bar.keyboardVisible_) {
                                        bar.setVisibleHeight(keyboardHeight + bar.toolbarHeight());
                                    } else if (bar.willExpandContentView_ && bar.state_ != 0) {
                                        if (bar.state_ == 1) bar.moreActionContentView->removeFromSuperview();
                                        else if (bar.state_ == 3) bar.contentView->addSubview(bar.moreActionContentView);
                                        bar.setVisibleHeight(bar.frame().size.height);
                                    } else {
                                        bar.setVisibleHeight(bar.toolbarHeight());
                                    }
                                }),
                                nullptr);
}

// ---------------------------------------------------------------- text

void LCChatToolView::growingTextViewWillChangeHeight(GrowingTextView& view, CGFloat height) {
    const double delta = height - view.frame().size.height;
    setToolbarHeight(toolbarHeight() + delta);
    toolbarHeightForInputTextState = toolbarHeight();
    setVisibleHeight(visibleHeight_ + delta);
    for (const auto& item : toolbar->items()) {
        auto button = std::dynamic_pointer_cast<UIButton>(item->customView);
        if (!button) continue;
        CGRect frame = button->frame();
        const auto image = button->currentImage();
        frame.size.height = std::max(frame.size.height + delta, image ? image->size().height : 0.0);
        button->setFrame(frame);
    }
}

bool LCChatToolView::growingTextViewShouldChangeTextInRange(GrowingTextView& view, NSRange range, const std::string& text) {
    if (plainDeleteBackward_) return true;
    if (auto d = delegate.lock())
        if (auto answer = d->toolViewShouldChangeTextInRange(view, range, text); answer && !*answer) return false;
    if (text == "\n") {
        notifyAction(0);
        return false;
    }
    if (text.empty() && range.length == 1 && !innerTextView()->markedTextRange()) {
        deleteBackwardInTextView();
        return false;
    }
    return true;
}

void LCChatToolView::growingTextViewDidChange(GrowingTextView&) { updateSendButton(); }

void LCChatToolView::updateSendButton() { emoticonContentView->sendButton->setEnabled(textView()->hasText()); }

void LCChatToolView::replaceStringInTextView(const std::string& text) { replaceStringInTextView(text, innerTextView()->selectedRange()); }

void LCChatToolView::replaceStringInTextView(const std::string& text, NSRange range) {
    const std::string old = textView()->text();
    const std::size_t length = Utf16::length(old);
    range.location = std::min(range.location, length);
    range.length = std::min(range.length, length - range.location);
    const std::string updated = Utf16::substringToIndex(old, range.location) + text + Utf16::substringFromIndex(old, range.location + range.length);
    textView()->setText(updated);
    innerTextView()->setSelectedRange({range.location + Utf16::length(text), 0});
    updateSendButton();
}

void LCChatToolView::deleteBackwardInTextView() {
    auto inner = innerTextView();
    const NSRange selection = inner->selectedRange();
    if (selection.length > 0) {
        replaceStringInTextView("");
        return;
    }
    const std::string text = textView()->text();
    const NSRange name = ESEmoticonManager::sharedManager()->rangeOfLastMatchedEmoticonInString(text, {0, selection.location});
    if (name.location != NSNotFound && name.location + name.length == selection.location) {
        replaceStringInTextView("", name);
        return;
    }
    plainDeleteBackward_ = true;
    inner->deleteBackward();
    plainDeleteBackward_ = false;
}

void LCChatToolView::emoticonContentViewDidSelectEmoticon(LCChatToolEmoticonContentView&, const std::string& emoticon) {
    replaceStringInTextView(emoticon);
}

void LCChatToolView::emoticonContentViewDeleteBackward(LCChatToolEmoticonContentView&) { deleteBackwardInTextView(); }

void LCChatToolView::moreActionContentViewDidSelectAction(LCChatToolMoreActionContentView&, unsigned long action) { notifyAction(action); }

// ---------------------------------------------------------------- pasted pictures

const std::vector<std::string>& LCChatToolView::pasteboardImageTypes() {
    static const std::vector<std::string> types{"public.image", "public.jpeg", "public.jpeg-2000", "public.tiff",
                                                "com.compuserve.gif", "public.png", "com.microsoft.bmp", "com.apple.uikit.image"};
    return types;
}

void LCChatToolView::installPasteHooks() {
    auto inner = innerTextView();
    inner->canPasteHook = [] { return UIPasteboard::generalPasteboard()->containsPasteboardTypes(pasteboardImageTypes()); };
    std::weak_ptr<LCChatToolView> weak = sharedAs<LCChatToolView>();
    inner->pasteHook = [weak] {
        auto bar = weak.lock();
        return bar && bar->pasteHook();
    };
}

bool LCChatToolView::pasteHook() {
    auto board = UIPasteboard::generalPasteboard();
    const auto& accepted = pasteboardImageTypes();
    for (const auto& type : board->pasteboardTypes()) {
        if (std::find(accepted.begin(), accepted.end(), type) == accepted.end()) continue;
        auto value = board->valueForPasteboardType(type);
        if (!value) return false;
        std::weak_ptr<LCChatToolView> weak = sharedAs<LCChatToolView>();
        dispatch_async(dispatch_get_global_queue(), [weak, value] {
            dispatch_async(dispatch_get_main_queue(), [weak, value] {
                if (auto bar = weak.lock())
                    if (auto d = bar->delegate.lock()) d->toolViewAction(*bar, 1, value);
            });
        });
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- hold-to-talk

void LCChatToolView::recorderButtonEvent(UIControlEvents event) {
    if (auto d = delegate.lock()) d->toolViewRecorderButtonTouchEventsHandler(*this, *recorderButton(), event);
    if (event == UIControlEventTouchDown) setBarItemsEnabled(false);
    else if (event == UIControlEventTouchUpInside || event == UIControlEventTouchUpOutside || event == UIControlEventTouchCancel)
        setBarItemsEnabled(true);
}

void LCChatToolView::setBarItemsEnabled(bool enabled) {
    for (const auto& item : {barItemVoiceKeyboard, barItemEmoticon, barItemMoreAction}) {
        if (!item) continue;
        item->setEnabled(enabled);
        if (auto control = std::dynamic_pointer_cast<UIControl>(item->customView)) control->setEnabled(enabled);
    }
}
