#pragma once
// What text fields and text views share: keyboard traits, typing through UIKeyInput, the
// UTF-16 selection and marked (composing) text.
#include "platform/ui/UIKitTypes.h"

#include <optional>
#include <string>

struct UITextInputTraits {
    UIKeyboardType keyboardType = UIKeyboardType::Default;
    UIReturnKeyType returnKeyType = UIReturnKeyType::Default;
    UIKeyboardAppearance keyboardAppearance = UIKeyboardAppearance::Default;
    UITextAutocapitalizationType autocapitalizationType = UITextAutocapitalizationType::Sentences;
    UITextAutocorrectionType autocorrectionType = UITextAutocorrectionType::Default;
    bool enablesReturnKeyAutomatically = false;
    bool secureTextEntry = false;
};

// Typing: what the keyboard (and the test driver) sends to the first responder.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    // Replaces the selection (or marked text) with `text` if the delegate agrees; false
    // when it refused.
    virtual bool insertText(const std::string& text) = 0;
    // Deletes the selection, or the character before the cursor; false when refused or empty.
    virtual bool deleteBackward() = 0;
    // The return key.
    virtual void returnKeyPressed() = 0;
    // Composing text of an input method: replaces the marked range (or selection) and stays
    // marked until unmarkText.
    virtual void setMarkedText(const std::string& text, NSRange selectedRange) = 0;
    virtual void unmarkText() = 0;
    virtual std::optional<NSRange> markedTextRange() const = 0;
    virtual NSRange selectedRange() const = 0;
    virtual void setSelectedRange(NSRange range) = 0;
};
