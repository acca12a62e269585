#pragma once
// A multi-line text input that shows a grey hint while it has no text.
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITextView.h"

#include <memory>
#include <string>

class UILabel;

class PlaceholderTextView : public UITextView {
public:
    PlaceholderTextView();
    explicit PlaceholderTextView(CGRect frame);

    std::string placeholder() const;
    void setPlaceholder(const std::string& text);
    void setPlaceholderColor(const UIColor& color);
    std::shared_ptr<UILabel> placeholderLabel();
    // Sets the text and shows or hides the hint (plain setText does too once shown).
    void setTextAndUpdate(const std::string& text);
    bool isShowingPlaceholder() const;

    void layoutSubviews() override;
    void didMoveToSuperview() override;

private:
    void setUp();
    void update();
    std::shared_ptr<UILabel> label_;
    NSNotificationToken observer_;
};
