#pragma once
// A bar of ten segments that lights the first score / 10 of them in a colour of its type.
#include "platform/graphics/UIColor.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <vector>

class QMDubScoreProgressView : public UIView {
public:
    // Ten segments of `singleWidth` and the frame's height, evenly spaced, corner radius half
    // the width, grey 0xDCDCDC; a frame narrower than ten segments gets none.
    static std::shared_ptr<QMDubScoreProgressView> create(CGRect frame, CGFloat singleWidth);

    // A score under 10 changes nothing; otherwise the first score / 10 segments (one to ten)
    // take the type's colour: 0 the custom colour, 1 0x3FD47B, 2 0xFFAC0B, 3 0x3FA6FD, others
    // blue. Segments already lit stay lit.
    void setScore(long score, unsigned long colorType, const UIColor& customColor);
    static UIColor colorForType(unsigned long colorType, const UIColor& customColor);

    const std::vector<std::shared_ptr<UIView>>& segments() const { return segments_; }

private:
    void setupViewWithFrame(CGRect frame, CGFloat singleWidth);
    std::vector<std::shared_ptr<UIView>> segments_;
};
