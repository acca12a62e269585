#pragma once
// A text input that grows with its text from a minimum to a maximum number of lines, then
// scrolls. Before its height changes it tells its delegate the new height (so the owner can
// move the bar it sits in), and after. The inner text view offers two paste hooks: a test
// that adds the paste command when it answers yes, and a hook that can take the paste over.
#include "platform/ui/UITextView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GrowingTextView;
class UILabel;

class GrowingTextViewDelegate {
public:
    virtual ~GrowingTextViewDelegate() = default;
    virtual bool growingTextViewShouldBeginEditing(GrowingTextView& view) { (void)view; return true; }
    virtual bool growingTextViewShouldChangeTextInRange(GrowingTextView& view, NSRange range, const std::string& text) {
        (void)view; (void)range; (void)text; return true;
    }
    virtual void growingTextViewDidChange(GrowingTextView& view) { (void)view; }
    virtual void growingTextViewWillChangeHeight(GrowingTextView& view, CGFloat height) { (void)view; (void)height; }
    virtual void growingTextViewDidChangeHeight(GrowingTextView& view, CGFloat height) { (void)view; (void)height; }
    virtual void growingTextViewDidBeginEditing(GrowingTextView& view) { (void)view; }
    virtual void growingTextViewDidEndEditing(GrowingTextView& view) { (void)view; }
};

// The text view inside: the paste hooks live here, since the edit menu asks the responder.
class GrowingInternalTextView : public UITextView {
public:
    using UITextView::UITextView;
    // Offered paste even without text on the pasteboard when this answers yes.
    std::function<bool()> canPasteHook;
    // Called on paste; when it answers yes the ordinary paste is skipped.
    std::function<bool()> pasteHook;
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
    // The edit menu's paste: the hook first, then the plain text (if any) at the selection.
    void paste(const std::optional<std::string>& pasteboardText);
};

class GrowingTextView : public UIView, public UITextViewDelegate {
public:
    explicit GrowingTextView(CGRect frame);

    std::weak_ptr<GrowingTextViewDelegate> delegate;
    std::shared_ptr<GrowingInternalTextView> internalTextView();

    NSInteger minNumberOfLines() const { return minLines_; }
    void setMinNumberOfLines(NSInteger lines);
    NSInteger maxNumberOfLines() const { return maxLines_; }
    void setMaxNumberOfLines(NSInteger lines);
    // Heights of the inner text for the minimum and maximum number of lines.
    CGFloat minHeight();
    CGFloat maxHeight();
    bool animateHeightChange = true;
    double animationDuration = 0.1;
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets insets);

    std::string text();
    void setText(const std::string& text);
    void setFont(UIFontPtr font);
    // A grey hint shown while there is no text.
    void setPlaceholder(const std::string& placeholder);
    std::string placeholder() const;
    bool hasText();
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool isEditing();

    // Fits the height to the text now (the view does this after every change).
    void refreshHeight();

    void layoutSubviews() override;

    // --- inner text view delegate ---
    bool textViewShouldBeginEditing(UITextView& textView) override;
    void textViewDidBeginEditing(UITextView& textView) override;
    void textViewDidEndEditing(UITextView& textView) override;
    bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) override;
    void textViewDidChange(UITextView& textView) override;

private:
    void ensureSetUp();
    CGFloat heightForLines(NSInteger lines);
    void updatePlaceholder();
    std::shared_ptr<GrowingInternalTextView> inner_;
    std::shared_ptr<UILabel> placeholder_;
    NSInteger minLines_ = 1, maxLines_ = 3;
    UIEdgeInsets contentInset_{};
    bool setUp_ = false;
};
