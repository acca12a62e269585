#pragma once
// The bar of a sentence cell that shows how much of the sentence the take covers: the elapsed
// time while recording, the take's length otherwise. It keeps no history: each redraw
// recomputes the fraction and calls back while the take covers the whole sentence.
#include "platform/ui/UIView.h"

#include <functional>

class RecordPrograssBar : public UIView {
public:
    float beginTime = 0;
    float endTime = 0;
    float recordDuration = 0;
    bool recordAudioFull = false;
    std::function<void()> audioRecordCompleteBlock;
    // The fill's width of the last redraw (0 when nothing is drawn).
    double lastFillWidth() const { return lastFill_; }
    // A redraw: recomputes the fraction from the three times (calling back when the take is
    // complete) and asks for the bar to be drawn again.
    void redraw();
    void drawContent(CGContext& context) override;

private:
    double lastFill_ = 0;
};
