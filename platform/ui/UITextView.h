#pragma once
// Multi-line text input: a scroll view whose content is its text, with the text view
// delegate (UTF-16 ranges), editing notifications and a content size that follows the text.
#include "platform/graphics/NSAttributedString.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITextInput.h"

#include <vector>

class UITextView;

// Text units the geometry queries work in.
enum class UITextGranularity { Character, Word, Sentence, Paragraph, Line, Document };
enum class UITextStorageDirection { Forward, Backward };

// Positions are UTF-16 offsets from the beginning of the document, 0 ... length; a range
// runs from `start` to `end` (start <= end).
struct UITextRange {
    unsigned long start = 0;
    unsigned long end = 0;
    bool isEmpty() const { return start == end; }
    bool operator==(const UITextRange&) const = default;
};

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
    // Typed setter: any shared_ptr whose class adopts UITextViewDelegate, held weakly in the
    // scroll view's `delegate` through that protocol, so an object that is also another
    // scroll view's delegate needs no casts.
    template <class T>
        requires std::is_base_of_v<UITextViewDelegate, T>
    void setDelegate(const std::shared_ptr<T>& newDelegate) {
        UIScrollView::setDelegate<UITextViewDelegate>(newDelegate);
    }
    // The same with the object named by `this`: `textView->setDelegate(this)`.
    template <class T>
        requires std::is_base_of_v<UITextViewDelegate, T> && std::is_base_of_v<Object, T>
    void setDelegate(T* newDelegate) {
        setDelegate(sharedFromThis(newDelegate));
    }
    void setDelegate(std::nullptr_t) { delegate.reset(); }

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

    // --- text geometry (points in the view's own coordinates, which scroll with the text) ---
    unsigned long beginningOfDocument() const { return 0; }
    unsigned long endOfDocument() const;
    // The position `offset` units from `position`; nothing outside 0 ... length.
    std::optional<unsigned long> positionFromPosition(unsigned long position, long offset) const;
    // The caret boundary nearest the point (0 for empty text).
    unsigned long closestPositionToPoint(CGPoint point) const;
    // The caret before the character at `position` (after the last one at the end), one
    // line high and two points wide; CGRectNull when the position is past the end.
    CGRect caretRectForPosition(unsigned long position) const;
    // One rectangle per line the range covers; none for an empty range.
    std::vector<CGRect> selectionRectsForRange(UITextRange range) const;

    // The tokenizer: text units and their boundaries.
    // The unit holding `position` (forward: the unit starting at or running on after it;
    // backward: the unit ending at or running on before it); nothing between units.
    std::optional<UITextRange> rangeEnclosingPosition(unsigned long position, UITextGranularity granularity,
                                                      UITextStorageDirection direction) const;
    // The nearest unit boundary strictly beyond `position` in the direction.
    std::optional<unsigned long> positionFromPositionToBoundary(unsigned long position, UITextGranularity granularity,
                                                                UITextStorageDirection direction) const;
    bool isPositionAtBoundary(unsigned long position, UITextGranularity granularity,
                              UITextStorageDirection direction) const;
    bool isPositionWithinTextUnit(unsigned long position, UITextGranularity granularity,
                                  UITextStorageDirection direction) const;

protected:
    void boundsSizeDidChange(CGSize oldSize) override;

private:
    NSAttributedString displayText() const;
    // Where the text is laid out inside the view, and the options it is laid out with.
    CGPoint textOrigin() const;
    TextLayoutOptions textLayoutOptions() const;
    // Every unit of a granularity, in order.
    std::vector<UITextRange> textUnits(UITextGranularity granularity) const;
    bool replace(NSRange range, const std::string& with, bool keepMarked);
    void updateContentSize();
    std::string text_;
    std::optional<NSAttributedString> attributed_;
    UIFontPtr font_;
    NSRange selection_{0, 0};
    std::optional<NSRange> marked_;
    bool editing_ = false;
};
