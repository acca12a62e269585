#pragma once
// A text field with a 10-point empty margin on its left that is always shown, and a hint
// label object.
#include "platform/ui/UITextField.h"

#include <memory>
#include <string>

class UILabel;

class QMPlaceholderTextField : public UITextField {
public:
    explicit QMPlaceholderTextField(CGRect frame);
    std::shared_ptr<UILabel> placeholderLabel;
    void setTextFieldText(const std::string& text);
};
