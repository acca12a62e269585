#pragma once
// One round control of the call's action bar: a view holding a single button that fills it.
#include "platform/ui/UIButton.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class UILabel;

class CallActionView : public UIView {
public:
    explicit CallActionView(CGRect frame = {});
    // The image for the normal and highlighted states, and the action on a touch ending inside.
    void customButtonWithImage(const std::string& image, const std::shared_ptr<Object>& target, UIActionFn action);
    // Only the normal state's image.
    void setImage(const std::string& name);
    void setEnabled(bool enabled) { button->setEnabled(enabled); }
    void setSelected(bool selected) { button->setSelected(selected); }
    bool selected() const { return button->isSelected(); }
    // The caption slot: the view makes no label, so this shows nothing unless one is attached.
    void setText(const std::string& text);
    void layoutSubviews() override;

    std::shared_ptr<UIButton> button;
    std::shared_ptr<UILabel> label;
};
