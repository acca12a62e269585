#pragma once
// The window-wide status HUD: one bezel in the middle of the key window with a spinner, a
// progress ring, a tick (success), a cross (error) or an "i" (info) above a status text.
// It takes no touches: the screen under it keeps working. Success, error and info HUDs
// hide by themselves after a time that grows with the length of their text.
#include "platform/core/RunLoop.h"
#include "platform/ui/UIView.h"

#include <memory>
#include <string>

class UILabel;

enum class StatusHUDStyle { Busy, Progress, Success, Error, Info };

class StatusHUD : public UIView {
public:
    static constexpr double kFadeDuration = 0.15;

    static void show();
    static void showWithStatus(const std::string& status);
    static void showProgress(float progress, const std::string& status = {});
    static void showSuccessWithStatus(const std::string& status);
    static void showErrorWithStatus(const std::string& status);
    static void showInfoWithStatus(const std::string& status);
    static void dismiss();
    static void dismissWithDelay(double delay);
    static bool isVisible();
    // The shared HUD view (made on first use); tests read its style and text.
    static std::shared_ptr<StatusHUD> sharedView();
    // How long a success, error or info HUD with this text stays: 0.06 s per character
    // plus 0.5 s, within the minimum and maximum below.
    static double displayDurationForString(const std::string& text);
    static void setMinimumDismissTimeInterval(double seconds);
    static void setMaximumDismissTimeInterval(double seconds);
    // Forgets the shared view and its settings (tests).
    static void resetForTests();

    StatusHUD();
    ~StatusHUD() override;
    StatusHUDStyle style() const { return style_; }
    const std::string& status() const { return status_; }
    float progress() const { return progress_; }
    std::shared_ptr<UILabel> statusLabel() const { return label_; }
    CGRect bezelRect() const { return bezel_; }

    void layoutSubviews() override;
    void drawRect(CGContext& context, CGRect rect) override;
    bool hasCustomDrawing() const override { return true; }

private:
    void present(StatusHUDStyle style, const std::string& status, float progress, double autoDismiss);
    void hideNow(double delay);
    StatusHUDStyle style_ = StatusHUDStyle::Busy;
    std::string status_;
    float progress_ = 0;
    bool visible_ = false;
    std::uint64_t generation_ = 0;
    RunLoop::TaskId dismissTask_ = 0;
    std::shared_ptr<UILabel> label_;
    CGRect bezel_{};
};
