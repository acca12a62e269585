#pragma once
// The button that shows how far a lesson's slide cards have downloaded: a blue fill grows
// from the left under the title, "正在下载卡片" until the cards are all there, then
// "卡片准备完毕开始上课".
#include "platform/ui/UIButton.h"

class BVChatButton : public UIButton {
public:
    using UIButton::UIButton;
    double progress() const { return progress_; }
    // 0 to 1, the share of the cards downloaded.
    void setProgress(double progress);

    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

private:
    double progress_ = 0;
};
