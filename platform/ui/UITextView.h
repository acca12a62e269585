#pragma once
// Multi-line text input: a scroll view whose content is its text, with the text view
// delegate (UTF-16 ranges), editing notifications and a content size that follows the text.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextInput.h"

class UITextView;

class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView& textView) { (void)textView; return true; }
    virtual void textViewDidBeginEditing(UITextView& textView) { (void)textView; }
    virtual bool textViewShouldEndEditing(UITextView& textView) { (void)textView; return true; }
    virtual void textViewDidEndEditing(UITextView& textView) { (void)textView; }
    // textView:shouldChangeTextInRange:replacementText:
    virtual bool textViewShouldChangeTextInRange(UITextView& textView, NSRange range, const std::string& text) {
        (void)textView; (void)range; (void)text; return true;
    }
    virtual void textViewDidChange(UITextView& textView) { (void)textView; }
    virtual void textViewDidChangeSelection(UITextView& textView) { (void)textView; }
};

class UITextView : public UIScrollView, public UIKeyInput, public UITextInputTraits {
public:
    UITextView();
    explicit UITextView(CGRect frame);
    const char* className() const override { return "UITextView"; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(const std::optional<NSAttributedString>& text);
    UIFontPtr font() const { return font_; }
    void setFont(UIFontPtr font);
    UIColor textColor = UIColor::blackColor();
    NSTextAlignment textAlignment = NSTextAlignment::Natural;
    bool editable = true;
    bool selectable = true;
    UIEdgeInsets textContainerInset{8, 0, 8, 0};
    CGFloat lineFragmentPadding = 5;
    std::shared_ptr<UITextViewDelegate> textViewDelegate() const;

    bool isEditing() const { return editing_; }
    bool canBecomeFirstResponder() const override { return editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    bool hasText() const override { return !text_.empty(); }
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    // A text view takes the return key as a line break.
    void returnKeyPressed() override { insertText("\n"); }
    void setMarkedText(const std::string& text, NSRange selectedRange) override;
    void unmarkText() override;
    std::optional<NSRange> markedTextRange() const override { return marked_; }
    NSRange selectedRange() const override { return selection_; }
    void setSelectedRange(NSRange range) override;
    void scrollRangeToVisible(NSRange range);

    // Text height for a width (insets and padding included).
    CGSize sizeThatFits(CGSize size) const override;
    void drawContent(CGContext& context) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

protected:
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    NSAttributedString displayText() const;
    bool replace(NSRange range, const std::string& with, bool keepMarked);
    void updateContentSize();
    std::string text_;
    std::optional<NSAttributedString> attributed_;
    UIFontPtr font_;
    NSRange selection_{0, 0};
    std::optional<NSRange> marked_;
    bool editing_ = false;
};
