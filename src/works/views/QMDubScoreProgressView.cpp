#include "src/works/views/QMDubScoreProgressView.h"

#include "platform/ui/CALayer.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

std::shared_ptr<QMDubScoreProgressView> QMDubScoreProgressView::create(CGRect frame, CGFloat singleWidth) {
    auto bar = std::make_shared<QMDubScoreProgressView>();
    bar->setupViewWithFrame(frame, singleWidth);
    return bar;
}

void QMDubScoreProgressView::setupViewWithFrame(CGRect frame, CGFloat singleWidth) {
    setFrame(frame);
    if (frame.size.width < 10 * singleWidth) return;
    const CGFloat gap = (frame.size.width - 10 * singleWidth) / 9;
    for (int i = 0; i < 10; ++i) {
        auto segment = std::make_shared<UIView>();
        segment->setFrame({i * (singleWidth + gap), 0, singleWidth, frame.size.height});
        segment->layer().cornerRadius = singleWidth / 2;
        segment->setBackgroundColor(UIColor_Hex::colorWithHex(0xDCDCDC));
        addSubview(segment);
        segments_.push_back(segment);
    }
}

UIColor QMDubScoreProgressView::colorForType(unsigned long colorType, const UIColor& customColor) {
    switch (colorType) {
        case 0: return customColor;
        case 1: return UIColor_Hex::colorWithHex(0x3FD47B);
        case 2: return UIColor_Hex::colorWithHex(0xFFAC0B);
        case 3: return UIColor_Hex::colorWithHex(0x3FA6FD);
        default: return UIColor::blueColor();
    }
}

void QMDubScoreProgressView::setScore(long score, unsigned long colorType, const UIColor& customColor) {
    if (score < 10) return;
    const long lit = std::clamp(score / 10, 1L, 10L);
    const UIColor colour = colorForType(colorType, customColor);
    for (long i = 0; i < lit && std::size_t(i) < segments_.size(); ++i) segments_[std::size_t(i)]->setBackgroundColor(colour);
}
