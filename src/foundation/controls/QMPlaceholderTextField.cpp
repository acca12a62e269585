#include "src/foundation/controls/QMPlaceholderTextField.h"

#include "platform/ui/UILabel.h"

QMPlaceholderTextField::QMPlaceholderTextField(CGRect frame) : UITextField(frame) {
    leftView = std::make_shared<UIView>(CGRect{0, 0, 10, 40});
    leftViewMode = UITextFieldViewMode::Always;
    placeholderLabel = std::make_shared<UILabel>();
}

void QMPlaceholderTextField::setTextFieldText(const std::string& text) { setText(text); }
