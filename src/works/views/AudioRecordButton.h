#pragma once
// The press-and-hold button of voice input bars (the comment bar of the work detail screen, the
// assistant chat). It tells its owner whenever the finger leaves the button (NO) or comes back
// (YES); a touch always begins with YES. The owner attaches its own actions for touch down,
// touch up inside and touch up outside.
#include "platform/ui/UIButton.h"

#include <functional>
#include <memory>

class AudioRecordButton : public UIButton {
public:
    static std::shared_ptr<AudioRecordButton> create() { return std::make_shared<AudioRecordButton>(); }

    std::function<void(bool inside)> currentTouchLocationChangeBlock;
    void setCurrentTouchLocationChangeBlock(std::function<void(bool inside)> block) {
        currentTouchLocationChangeBlock = std::move(block);
    }

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;

private:
    CGPoint lastLocation_{0, 0};
};
