#pragma once
// A ring-shaped progress view: a track of `totalSteps` of which `completedSteps` are drawn in
// the completed colour, the rest in the track colour, either way round, with optional thin
// dividers between slices, a centre fill and a number label in the middle that can hide.
#include "platform/ui/UIView.h"

#include <memory>

class UILabel;

class RingProgressView : public UIView {
public:
    explicit RingProgressView(CGRect frame);

    unsigned long totalSteps() const { return total_; }
    void setTotalSteps(unsigned long total);
    unsigned long completedSteps() const { return completed_; }
    // Kept within the total; the number label shows the completed steps.
    void setCompletedSteps(unsigned long completed);

    CGFloat thickness = 10;
    UIColor completedColor = UIColor::colorWithRed(0.33, 0.78, 0.33, 1);
    UIColor trackColor = UIColor::colorWithWhite(0.85, 1);
    UIColor centerColor = UIColor::clearColor();
    bool clockwise = true;
    CGFloat sliceDividerThickness = 0;
    UIColor sliceDividerColor = UIColor::whiteColor();
    // Draws the track even while nothing is completed.
    bool showsEmptyTrack = true;
    std::shared_ptr<UILabel> numberLabel() const { return numberLabel_; }
    bool numberLabelHidden() const;
    void setNumberLabelHidden(bool hidden);

    // The share of the ring completed, 0 to 1.
    double fraction() const { return total_ ? double(completed_) / double(total_) : 0; }

    void layoutSubviews() override;
    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

private:
    unsigned long total_ = 100, completed_ = 0;
    std::shared_ptr<UILabel> numberLabel_;
};
