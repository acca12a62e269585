#pragma once
// The collect button: a small square icon at the left and the title after it.
#include "platform/ui/UIButton.h"

class QMCollectionButton : public UIButton {
public:
    explicit QMCollectionButton(CGRect frame);
    CGRect imageRectForContentRect(CGRect contentRect) const override;
    CGRect titleRectForContentRect(CGRect contentRect) const override;
};
