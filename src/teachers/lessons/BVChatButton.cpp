#include "src/teachers/lessons/BVChatButton.h"

#include "platform/graphics/CGContext.h"
#include "src/foundation/categories/UIColor+Hex.h"

#include <algorithm>

void BVChatButton::setProgress(double progress) {
    progress_ = progress;
    setTitle(progress < 1 ? "正在下载卡片" : "卡片准备完毕开始上课", UIControlStateNormal);
    setNeedsDisplay();
}

void BVChatButton::drawRect(CGContext& context, CGRect) {
    const CGSize size = bounds().size;
    const CGFloat width = size.width * CGFloat(std::clamp(progress_, 0.0, 1.0));
    if (width <= 0) return;
    context.setFillColor(UIColor_Hex::colorWithHex(0x439cf4));
    context.fillRect({0, 0, width, size.height});
}
