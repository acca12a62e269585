#pragma once
// A full-screen notice over a dimmed background: a white card with a close button, a picture,
// a title, a text and one confirm button. Its content is the paid-album notice ("付费专辑",
// confirm "购买"). Close and confirm dismiss the dialog first and then run their blocks.
// Showing again after a dismissal (or after the card was hidden) shows it at full size.
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>

class UIButton;
class UIImage;
class UIImageView;
class UILabel;
class UITapGestureRecognizer;

class QMDialogView : public UIView {
public:
    // Every style gives the same dialog.
    static std::shared_ptr<QMDialogView> initWithStyle(long style);

    std::shared_ptr<UIView> contentView;
    std::shared_ptr<UIButton> closeButton;
    std::shared_ptr<UIImageView> imageView;
    std::shared_ptr<UILabel> titleLabel, subtitleLabel;
    std::shared_ptr<UIView> bottomSeperatorView;
    std::shared_ptr<UIButton> confirmButton;
    std::shared_ptr<UIImage> iconImage;
    std::function<void()> touchConfirmButtonBlock;
    std::function<void()> touchCloseButtonBlock;
    // When set, a tap on the dimmed area outside the card dismisses and runs the close block.
    bool tapBackgroundToClose() const { return tapBackgroundToClose_; }
    void setTapBackgroundToClose(bool close);
    std::shared_ptr<UITapGestureRecognizer> tapBgGesture;

    // Adds the dialog over the whole of `view` (nothing for no view).
    void showInView(const std::shared_ptr<UIView>& view);
    void dismissView();
    void layoutContentSubviews();

    void layoutSubviews() override;

private:
    void build();
    void onClose();
    void onConfirm();
    bool tapBackgroundToClose_ = false;
    std::shared_ptr<UIView> background_;
};
