#include "src/studio/recording/RecordPrograssBar.h"

#include "platform/core/Log.h"
#include "platform/graphics/CGContext.h"
#include "src/foundation/style/QMStyleSheet.h"

void RecordPrograssBar::redraw() {
    lastFill_ = 0;
    const float length = endTime - beginTime;
    if (length == 0 || recordDuration < 0) {
        Log::debug("record progress: nothing to draw (length %f, take %f)", double(length), double(recordDuration));
        setNeedsDisplay();
        return;
    }
    float fraction = recordDuration / length;
    if (fraction < 0) {
        recordAudioFull = false;
        fraction = 0;
    } else if (fraction >= 1) {
        recordAudioFull = true;
        if (audioRecordCompleteBlock) {
            Log::debug("record progress: take complete over %f s", double(length));
            audioRecordCompleteBlock();
        }
        fraction = 1;
    }
    lastFill_ = double(fraction) * bounds().size.width;
    setNeedsDisplay();
}

void RecordPrograssBar::drawContent(CGContext& context) {
    UIView::drawContent(context);
    if (lastFill_ <= 0) return;
    const double h = bounds().size.height;
    context.setStrokeColor(QMStyleSheet::currentStyleSheet()->colorOfMainTint);
    context.setLineWidth(44);
    context.setLineCap(CGLineCap::Butt);
    context.moveToPoint(0, h / 2);
    context.addLineToPoint(lastFill_, h / 2);
    context.strokePath();
}
