#pragma once
// A multi-line text input that shows a grey hint while it is empty.
#include "platform/ui/UITextView.h"
#include "platform/ui/UIViewId.h"

#include <memory>
#include <string>

class UILabel;

struct QMPlaceholderTextIds {
    static constexpr UIViewId<UILabel> placeholder{"placeholderText.placeholderLabel"};
};

class QMPlaceholderTextView : public UITextView {
public:
    static std::shared_ptr<QMPlaceholderTextView> create(CGRect frame);
    explicit QMPlaceholderTextView(CGRect frame);
    std::shared_ptr<UILabel> placeholderLabel;
    std::string placeholder() const;
    void setPlaceholder(const std::string& text);
    void setPlaceholderColor(const UIColor& color);
    // Sets the text and shows or hides the hint at once.
    void setTextViewText(const std::string& text);
    void updateText();

private:
    void setup();
};
