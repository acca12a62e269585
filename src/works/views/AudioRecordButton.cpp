#include "src/works/views/AudioRecordButton.h"

void AudioRecordButton::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    if (currentTouchLocationChangeBlock) currentTouchLocationChangeBlock(true);
    if (!touches.empty() && touches.front()) lastLocation_ = touches.front()->locationInView(self<UIView>());
    UIButton::touchesBegan(touches, event);
}

void AudioRecordButton::touchesMoved(const UITouchSet& touches, UIEvent* event) {
    UIButton::touchesMoved(touches, event);
    if (touches.empty() || !touches.front()) return;
    const CGPoint now = touches.front()->locationInView(self<UIView>());
    const bool wasInside = pointInside(lastLocation_, event);
    const bool isInside = pointInside(now, event);
    if (wasInside && !isInside && currentTouchLocationChangeBlock) currentTouchLocationChangeBlock(false);
    if (!wasInside && isInside && currentTouchLocationChangeBlock) currentTouchLocationChangeBlock(true);
    lastLocation_ = now;
}
