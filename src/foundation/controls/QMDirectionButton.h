#pragma once
// A button that lays out its image and title in one of four directions with a fixed gap.
#include "platform/ui/UIButton.h"

class QMDirectionButton : public UIButton {
public:
    enum : long { None = 0, ImageAboveTitle = 1, TitleAboveImage = 2, ImageLeftOfTitle = 3, TitleLeftOfImage = 4 };
    QMDirectionButton();
    explicit QMDirectionButton(CGRect frame);
    long layoutDirection() const { return layoutDirection_; }
    void setLayoutDirection(long direction);
    double betweenSpace() const { return betweenSpace_; }
    void setBetweenSpace(double space);
    // Content insets that make the natural size fit the arrangement.
    void updateInsets();
    void layoutSubviews() override;
    static UIEdgeInsets edgeInsetsWithXOffset(double x, double y) { return {y, x, -y, -x}; }

private:
    void setup();
    bool arranges() const;
    long layoutDirection_ = ImageLeftOfTitle;
    double betweenSpace_ = 5;
};
