#pragma once
// Shows a view in the middle of a window (or any view) over a dimmed backdrop. A tap on the
// backdrop closes it unless the caller turns that off; the content view keeps its own
// touches. Showing and closing fade on the clock.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class ModalContainerView : public UIView {
public:
    static constexpr double kFadeDuration = 0.25;

    // Puts `content` centred over `host` (the key window when empty) and shows it.
    static std::shared_ptr<ModalContainerView> showView(const std::shared_ptr<UIView>& content,
                                                        const std::shared_ptr<UIView>& host = nullptr,
                                                        bool animated = true);
    // Closes every container shown over `host` (the key window when empty).
    static void dismissAll(const std::shared_ptr<UIView>& host = nullptr, bool animated = false);

    explicit ModalContainerView(std::shared_ptr<UIView> content);
    std::shared_ptr<UIView> contentView() const { return content_; }
    bool dismissOnBackgroundTouch = true;
    // Moves the content from the centre (points).
    CGPoint contentOffset{0, 0};
    void setDimAlpha(CGFloat alpha);
    bool isShowing() const { return showing_; }
    std::function<void()> didDismissBlock;

    void show(const std::shared_ptr<UIView>& host, bool animated);
    void dismiss(bool animated);

    void layoutSubviews() override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;

private:
    void finish();
    std::shared_ptr<UIView> content_;
    bool showing_ = false;
    std::uint64_t generation_ = 0;
};
