#pragma once
// The check box of course tiles: its image always sits in the 25 x 25 square at (2, 2),
// whatever the button's size.
#include "platform/ui/UIButton.h"

#include <memory>

class QMMoreCourseSelectButton : public UIButton {
public:
    static std::shared_ptr<QMMoreCourseSelectButton> create() { return std::make_shared<QMMoreCourseSelectButton>(); }
    CGRect imageRectForContentRect(CGRect contentRect) const override;
};
