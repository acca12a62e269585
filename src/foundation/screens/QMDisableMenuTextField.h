#pragma once
#include "platform/ui/UITextField.h"

#include <memory>
#include <string>

// A text field whose select, select-all, cut, copy and paste commands can be switched off.
class QMDisableMenuTextField : public UITextField {
public:
    QMDisableMenuTextField() { setDefaultEnables(); }
    explicit QMDisableMenuTextField(CGRect frame) : UITextField(frame) { setDefaultEnables(); }
    bool enableSelect = true, enableSelectAll = true, enableCut = true, enableCopy = true, enablePaste = true;
    void setDefaultEnables();
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
};
