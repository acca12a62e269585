#pragma once
// Single-line text input with its delegate (UTF-16 ranges), placeholder, clear button, left
// and right views, secure entry and the editing events and notifications.
#include "platform/graphics/NSAttributedString.h"
#include "platform/ui/UIControl.h"
#include "platform/ui/UITextInput.h"

class UITextField;
class UIButton;

class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField& textField) { (void)textField; return true; }
    virtual void textFieldDidBeginEditing(UITextField& textField) { (void)textField; }
    virtual bool textFieldShouldEndEditing(UITextField& textField) { (void)textField; return true; }
    virtual void textFieldDidEndEditing(UITextField& textField) { (void)textField; }
    // textField:shouldChangeCharactersInRange:replacementString: (range in UTF-16 units of the current text)
    virtual bool textFieldShouldChangeCharactersInRange(UITextField& textField, NSRange range, const std::string& string) {
        (void)textField; (void)range; (void)string; return true;
    }
    virtual bool textFieldShouldClear(UITextField& textField) { (void)textField; return true; }
    virtual bool textFieldShouldReturn(UITextField& textField) { (void)textField; return true; }
};

class UITextField : public UIControl, public UIKeyInput, public UITextInputTraits {
public:
    // Values every text field made afterwards starts with (the appearance proxy): the tint of
    // its cursor and selection.
    struct Appearance {
        std::optional<UIColor> tintColor;
    };
    static Appearance& appearance();
    UITextField();
    explicit UITextField(CGRect frame);

    const std::string& text() const { return text_; }
    // Setting the text in code tells no delegate and posts nothing, as on the platform.
    void setText(const std::string& text);
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(const std::optional<NSAttributedString>& text);
    std::string placeholder;
    std::optional<NSAttributedString> attributedPlaceholder;
    UIFontPtr font() const { return font_; }
    void setFont(UIFontPtr font) { font_ = font ? std::move(font) : UIFont::systemFontOfSize(17); setNeedsDisplay(); }
    UIColor textColor = UIColor::blackColor();
    NSTextAlignment textAlignment = NSTextAlignment::Natural;
    UITextBorderStyle borderStyle = UITextBorderStyle::None;
    UITextFieldViewMode clearButtonMode = UITextFieldViewMode::Never;
    std::shared_ptr<UIView> leftView;
    UITextFieldViewMode leftViewMode = UITextFieldViewMode::Never;
    std::shared_ptr<UIView> rightView;
    UITextFieldViewMode rightViewMode = UITextFieldViewMode::Never;
    bool clearsOnBeginEditing = false;
    bool adjustsFontSizeToFitWidth = false;
    CGFloat minimumFontSize = 0;
    std::shared_ptr<UIImage> background;
    std::weak_ptr<UITextFieldDelegate> delegate;

    bool isEditing() const { return editing_; }
    // Clears through the delegate, as the clear button does.
    void clearButtonTapped();
    // The clear button's view while shown.
    std::shared_ptr<UIButton> clearButton() const { return clearButton_; }

    // --- first responder ---
    bool canBecomeFirstResponder() const override { return isEnabled() && !isHidden(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;

    // --- typing ---
    bool hasText() const override { return !text_.empty(); }
    bool insertText(const std::string& text) override;
    bool deleteBackward() override;
    void returnKeyPressed() override;
    void setMarkedText(const std::string& text, NSRange selectedRange) override;
    void unmarkText() override;
    std::optional<NSRange> markedTextRange() const override { return marked_; }
    NSRange selectedRange() const override { return selection_; }
    void setSelectedRange(NSRange range) override;

    // --- layout and drawing ---
    virtual CGRect textRectForBounds(CGRect bounds) const;
    virtual CGRect editingRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }
    virtual CGRect placeholderRectForBounds(CGRect bounds) const { return textRectForBounds(bounds); }
    virtual CGRect leftViewRectForBounds(CGRect bounds) const;
    virtual CGRect rightViewRectForBounds(CGRect bounds) const;
    virtual CGRect clearButtonRectForBounds(CGRect bounds) const;
    void layoutSubviews() override;
    void drawContent(CGContext& context) override;
    CGSize sizeThatFits(CGSize size) const override;
    // A tap puts the cursor in the field.
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    bool replace(NSRange range, const std::string& with, bool askDelegate, bool keepMarked);
    bool showsMode(UITextFieldViewMode mode) const;
    void didChangeText();
    std::string text_;
    std::optional<NSAttributedString> attributed_;
    UIFontPtr font_;
    NSRange selection_{0, 0};
    std::optional<NSRange> marked_;
    bool editing_ = false;
    std::shared_ptr<UIButton> clearButton_;
};
