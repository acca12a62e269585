#pragma once
// A label that offers to copy its text from the edit menu.
#include "platform/ui/UILabel.h"

class QMCopyLabel : public UILabel {
public:
    using UILabel::UILabel;
    // Labels laid out in interface files show the menu on a tap; labels made in code do not.
    void awakeFromNib();
    bool canBecomeFirstResponder() const override { return true; }
    bool canPerformAction(const std::string& action, const std::shared_ptr<Object>& sender) const override;
    void labelClick();
    void copy();
};
