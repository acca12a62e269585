#include "src/albums/QMDialogView.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
constexpr CGFloat kCardWidth = 260;
}

std::shared_ptr<QMDialogView> QMDialogView::initWithStyle(long) {
    auto dialog = std::make_shared<QMDialogView>();
    dialog->setFrame(UIScreen::mainScreen()->bounds());
    dialog->build();
    dialog->layoutContentSubviews();
    return dialog;
}

void QMDialogView::build() {
    const auto style = QMStyleSheet::currentStyleSheet();
    setBackgroundColor(UIColor::colorWithWhite(0, 0.5));
    // The dimmed area: a view under the card that the background tap is attached to when asked.
    background_ = std::make_shared<UIView>();
    addSubview(background_);
    contentView = std::make_shared<UIView>();
    contentView->setBackgroundColor(UIColor::whiteColor());
    contentView->layer().cornerRadius = 5;
    contentView->setClipsToBounds(true);
    addSubview(contentView);
    closeButton = UIButton::buttonWithType(UIButtonType::Custom);
    closeButton->setImage(UIImage::imageNamed("common_banner_close"), UIControlStateNormal);
    closeButton->addTarget(self<QMDialogView>(), &QMDialogView::onClose, UIControlEventTouchUpInside);
    contentView->addSubview(closeButton);
    iconImage = UIImage::imageNamed("album_img_pay_bg");
    imageView = std::make_shared<UIImageView>();
    imageView->contentMode = UIViewContentMode::ScaleAspectFit;
    imageView->setImage(iconImage);
    contentView->addSubview(imageView);
    titleLabel = std::make_shared<UILabel>();
    titleLabel->setText(std::string("付费专辑"));
    titleLabel->setFont(style->fontOfH1);
    titleLabel->setTextColor(style->color_3);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    contentView->addSubview(titleLabel);
    subtitleLabel = std::make_shared<UILabel>();
    subtitleLabel->setText(std::string("该专辑为付费专辑视频，\n请购买后观看并配音"));
    subtitleLabel->setFont(style->fontOfH3);
    subtitleLabel->setTextColor(style->color_4);
    subtitleLabel->setTextAlignment(NSTextAlignment::Center);
    subtitleLabel->setNumberOfLines(0);
    contentView->addSubview(subtitleLabel);
    bottomSeperatorView = std::make_shared<UIView>();
    bottomSeperatorView->setBackgroundColor(style->color_7);
    contentView->addSubview(bottomSeperatorView);
    confirmButton = UIButton::buttonWithType(UIButtonType::Custom);
    confirmButton->setTitle(std::string("购买"));
    confirmButton->setTitleColor(style->color_1, UIControlStateNormal);
    confirmButton->titleLabel()->setFont(style->fontOfH2);
    confirmButton->addTarget(self<QMDialogView>(), &QMDialogView::onConfirm, UIControlEventTouchUpInside);
    contentView->addSubview(confirmButton);
    tapBgGesture = std::make_shared<UITapGestureRecognizer>();
    tapBgGesture->addTarget(self<QMDialogView>(), [this](const std::shared_ptr<Object>&) { onClose(); });
}

void QMDialogView::setTapBackgroundToClose(bool close) {
    tapBackgroundToClose_ = close;
    if (close) background_->addGestureRecognizer(tapBgGesture);
    else background_->removeGestureRecognizer(tapBgGesture);
}

void QMDialogView::showInView(const std::shared_ptr<UIView>& view) {
    if (!view) return;
    view->addSubview(self<QMDialogView>());
    setFrame(view->bounds());
    setHidden(false);
    layoutContentSubviews();
}

void QMDialogView::dismissView() {
    setHidden(true);
    if (superview()) removeFromSuperview();
}

void QMDialogView::onClose() {
    dismissView();
    if (touchCloseButtonBlock) touchCloseButtonBlock();
}

void QMDialogView::onConfirm() {
    dismissView();
    if (touchConfirmButtonBlock) touchConfirmButtonBlock();
}

// The card's column from top to bottom; its height follows the content.
void QMDialogView::layoutContentSubviews() {
    const CGRect b = bounds();
    background_->setFrame(b);
    const CGFloat inner = kCardWidth - 30;
    closeButton->setFrame({kCardWidth - 10 - 22, 10, 22, 22});
    CGFloat y = iconImage ? 40 : 20;
    const CGFloat pictureHeight = iconImage ? 100 : 0;
    imageView->setFrame({15, y, inner, pictureHeight});
    y += pictureHeight + 20;
    titleLabel->setFrame({15, y, inner, 25});
    y += 25 + 10;
    const CGFloat textHeight = subtitleLabel->sizeThatFits({inner, 1e6}).height;
    subtitleLabel->setFrame({15, y, inner, textHeight});
    y += textHeight + 25;
    bottomSeperatorView->setFrame({0, y, kCardWidth, 0.5});
    y += 0.5;
    confirmButton->setFrame({0, y, kCardWidth, 50});
    y += 50;
    contentView->setFrame({(b.size.width - kCardWidth) / 2, (b.size.height - y) / 2, kCardWidth, y});
}

void QMDialogView::layoutSubviews() {
    UIView::layoutSubviews();
    layoutContentSubviews();
}
