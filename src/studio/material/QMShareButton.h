#pragma once
// A share channel button: its image fills a square of 40 % of the width at the left, centred
// vertically, and the title takes the other 60 %; title in the H4 font and color_7, the main
// tint while pressed.
#include "platform/ui/UIButton.h"

#include <memory>

class QMShareButton : public UIButton {
public:
    static std::shared_ptr<QMShareButton> create();
    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;
};
