#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMLoadingViewIds.h"

#include "platform/graphics/UIImage.h"
#include "platform/net/Reachability.h"
#include "platform/store/NSBundle.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/categories/FWGIFImageView.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>

namespace {
const char* const kReloadTitle = "重新加载";
const char* const kEmptyTitle = "还没有内容呢,";
const char* const kEmptySubTitle = "要不去其它页瞧瞧？";
const char* const kOnlineFailedTitle = "网络不给力，啥都刷不出来呢～";
const char* const kOfflineFailedTitle = "您的网络连接已关闭，请手动开启！";

std::optional<std::string> defaultGIFPath() { return NSBundle::mainBundle()->pathForResource("loading@3x", "gif"); }

CGFloat labelHeight(const std::shared_ptr<UILabel>& label, CGFloat width) {
    if (label->text().empty()) return 0;
    return label->sizeThatFits({width, 0}).height;
}
}  // namespace

QMLoadingView::QMLoadingView(CGRect frame) : UIView(frame) {}

std::shared_ptr<QMLoadingView> QMLoadingView::create(CGRect frame, const std::shared_ptr<UIView>& containerView) {
    auto view = std::make_shared<QMLoadingView>(frame);
    markView(*view, QMLoadingViewIds::loading);
    view->setUp(containerView);
    return view;
}

void QMLoadingView::setUp(const std::shared_ptr<UIView>& container) {
    css_ = QMStyleSheet::currentStyleSheet();
    UIView::setBackgroundColor(css_->colorOfBackground);
    autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    containerView_ = container;
    if (container) container->addSubview(sharedAs<UIView>());

    tapGesture_ = std::make_shared<UITapGestureRecognizer>(TargetAction::block(guarded(this, [](auto& view) { view.tapped(); })));
    tapGesture_->setEnabled(false);
    addGestureRecognizer(tapGesture_);

    contentView_ = std::make_shared<UIView>(CGRectMake(0, 0, bounds().size.width, 140));
    markView(*contentView_, QMLoadingViewIds::column);
    contentView_->setBackgroundColor(css_->colorOfBackground);
    addSubview(contentView_);

    gifImageView_ = std::make_shared<FWGIFImageView>();
    markView(*gifImageView_, QMLoadingViewIds::animation);
    gifImageView_->setBackgroundColor(UIColor::clearColor());
    gifImageView_->tag = kGIFTag;

    imageView = std::make_shared<UIImageView>();
    markView(*imageView, QMLoadingViewIds::picture);
    imageView->setBackgroundColor(UIColor::clearColor());
    imageView->tag = kImageTag;
    imageView->userInteractionEnabled = true;

    auto makeLabel = [this](NSInteger tag) {
        auto label = std::make_shared<UILabel>();
        label->setFont(css_->fontOfH3);
        label->setTextColor(css_->colorOfLessDarkText);
        label->setTextAlignment(NSTextAlignment::Center);
        label->setNumberOfLines(0);
        label->tag = tag;
        return label;
    };
    titleLabel = makeLabel(kTitleTag);
    markView(*titleLabel, QMLoadingViewIds::title);
    subTitleLabel = makeLabel(kSubTitleTag);
    markView(*subTitleLabel, QMLoadingViewIds::subtitle);

    button = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*button, QMLoadingViewIds::retryButton);
    button->layer().borderWidth = 1;
    button->layer().borderColor = css_->color_1;
    button->layer().cornerRadius = css_->borderedButtonBorderCornerRadius;
    button->setTitle(std::string(kReloadTitle), UIControlStateNormal);
    button->setTitleColor(css_->color_1, UIControlStateNormal);
    button->setTitleColor(css_->color_2, UIControlStateHighlighted);
    button->titleLabel()->setFont(css_->fontOfH2);
    button->addAction(guarded(this, [](auto& view) {
        if (view.clickButtonBlock) view.clickButtonBlock(view.button);
    }), UIControlEventTouchUpInside);

    contentView_->addSubview(gifImageView_);
    contentView_->addSubview(imageView);
    contentView_->addSubview(titleLabel);
    contentView_->addSubview(subTitleLabel);
    contentView_->addSubview(button);

    pictureView_ = imageView;
    setButtonHidden(true);
    status = kStatusLoading;
    setHidden(true);
    setNeedsLayout();
}

// ---- layout: the column stacks picture, title, subtitle and button, and is exactly as high
// as that stack, centred on the overlay.
void QMLoadingView::layoutSubviews() {
    UIView::layoutSubviews();
    const CGFloat width = bounds().size.width;
    auto picture = pictureView_.lock();
    CGFloat y = 0;
    if (picture) {
        picture->setFrame(CGRectMake((width - imageSize_.width) / 2, 0, imageSize_.width, imageSize_.height));
        y = imageSize_.height;
    }
    y += verticalSpace;
    titleLabel->setFrame(CGRectMake(0, y, width, labelHeight(titleLabel, width)));
    y += titleLabel->frame().size.height + verticalSpace;
    subTitleLabel->setFrame(CGRectMake(0, y, width, labelHeight(subTitleLabel, width)));
    y += subTitleLabel->frame().size.height + buttonTopSpace;
    // The button hugs its title but never gets narrower than the minimum width.
    const CGFloat buttonWidth = std::max(buttonSize_.width, button->intrinsicContentSize().width);
    const CGFloat buttonHeight = buttonHidden_ ? 0 : buttonSize_.height;
    button->setFrame(CGRectMake((width - buttonWidth) / 2, y, buttonWidth, buttonHeight));
    const CGFloat columnHeight = y + buttonHeight;
    contentView_->setFrame(CGRectMake(0, (bounds().size.height - columnHeight) / 2, width, columnHeight));
}

void QMLoadingView::layoutWithPicture(const std::shared_ptr<UIView>& picture) {
    pictureView_ = picture;
    setNeedsLayout();
    layoutIfNeeded();
}

// ---- setters

void QMLoadingView::setButtonHidden(bool hidden) {
    buttonHidden_ = hidden;
    button->setHidden(hidden);
    setNeedsLayout();
}

void QMLoadingView::setButtonSize(CGSize size) {
    buttonSize_ = size;
    setNeedsLayout();
}

void QMLoadingView::setTapGestureEnabled(bool enabled) {
    tapGesture_->setEnabled(enabled);
    emptyTapEnabled = enabled;
}

void QMLoadingView::setBackgroundColor(std::optional<UIColor> colour) {
    UIView::setBackgroundColor(colour);
    if (contentView_) contentView_->setBackgroundColor(colour);
}

void QMLoadingView::tapped() {
    if (tapViewBlock) tapViewBlock(nullptr);
}

void QMLoadingView::putInFront() {
    auto container = containerView_.lock();
    if (!container) return;
    if (!superview()) container->addSubview(sharedAs<UIView>());
    container->bringSubviewToFront(sharedAs<UIView>());
}

// ---- loading

void QMLoadingView::show() { showAnimated(false, FinishBlock{}); }
void QMLoadingView::showAnimated(FinishBlock completion) { showAnimated(true, std::move(completion)); }
void QMLoadingView::showAnimatedWithoutFinish(FinishBlock completion) { showAnimated(false, std::move(completion)); }
void QMLoadingView::showAnimated(bool animated, FinishBlock completion) {
    showAnimated(animated, std::optional<std::string>{}, std::move(completion));
}
void QMLoadingView::showAnimated(bool animated, const std::optional<std::string>& title, FinishBlock completion) {
    showAnimated(animated, title, defaultGIFPath(), std::move(completion));
}
void QMLoadingView::showAnimated(bool animated, const std::optional<std::string>& title,
                                 const std::optional<std::string>& gifPath, FinishBlock completion) {
    showAnimated(animated, title, std::nullopt, gifPath, std::move(completion));
}
void QMLoadingView::showAnimatedWithSubTitle(bool animated, const std::optional<std::string>& title,
                                             const std::optional<std::string>& subTitle, FinishBlock completion) {
    showAnimated(animated, title, subTitle, defaultGIFPath(), std::move(completion));
}

void QMLoadingView::showAnimated(bool animated, const std::optional<std::string>& title,
                                 const std::optional<std::string>& subTitle, const std::optional<std::string>& gifPath,
                                 FinishBlock completion) {
    (void)animated;   // the loading state always appears at once
    status = kStatusLoading;
    gifImageView_->setGIFPath(gifPath);
    if (adjustGIFSizeForWidth) {
        const CGFloat side = UIScreen::mainScreen()->bounds().size.width / 640.0 * 180.0;
        imageSize_ = {side, side};
    } else {
        auto first = gifImageView_->imageForFrameIndex(0);
        imageSize_ = first ? first->size() : CGSize{0, 0};
    }
    gifImageView_->setHidden(false);
    imageView->setHidden(true);
    titleLabel->setText(title.value_or(""));
    subTitleLabel->setText(subTitle.value_or(""));
    setButtonHidden(true);
    layoutWithPicture(gifImageView_);
    setHidden(false);
    putInFront();
    gifImageView_->startAnimating();
    if (completion) completion(true);
}

// ---- failed

void QMLoadingView::failed() {
    auto reachability = Reachability::sharedManager();
    if (reachability->isReachable()) failedWithTitle(std::string(kOnlineFailedTitle), std::nullopt);
    else failedWithTitle(std::string(kOfflineFailedTitle), std::nullopt, UIImage::imageNamed("common_nowifi"));
}

void QMLoadingView::failedWithTitle(const std::optional<std::string>& title) { failedWithTitle(title, std::nullopt); }

void QMLoadingView::failedWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle) {
    failedWithTitle(title, subTitle, UIImage::imageNamed("common_nowifi"));
}

void QMLoadingView::failedWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                                    std::shared_ptr<UIImage> image) {
    title_ = title;
    subTitle_ = subTitle;
    image_ = image;
    // Once failed, the overlay keeps the tighter gap above the button for good.
    buttonTopSpace = 1;
    status = kStatusFailed;
    setButtonHidden(false);

    button->layer().borderWidth = 1;
    button->setBackgroundImage(nullptr, UIControlStateNormal);
    button->setBackgroundImage(nullptr, UIControlStateHighlighted);
    button->setTitleColor(css_->colorOfGreenButtonNormal, UIControlStateNormal);
    button->setTitleColor(css_->colorOfGreenButtonHightlighted, UIControlStateHighlighted);
    button->setTitle(std::string(kReloadTitle), UIControlStateNormal);

    showStillState(title, subTitle, image);
    tapGesture_->setEnabled(true);
}

// ---- empty

void QMLoadingView::empty() { emptyWithTitle(std::string(kEmptyTitle), std::string(kEmptySubTitle)); }

void QMLoadingView::emptyWithButtonHidden(bool hidden) {
    emptyWithTitle(std::string(kEmptyTitle), std::string(kEmptySubTitle), UIImage::imageNamed("common_dataempty"), hidden);
}

void QMLoadingView::emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle) {
    emptyWithTitle(title, subTitle, UIImage::imageNamed("common_dataempty"));
}

void QMLoadingView::emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                                   std::shared_ptr<UIImage> image) {
    setButtonHidden(true);
    emptyWithTitle(title, subTitle, std::move(image), true);
}

void QMLoadingView::emptyWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                                   std::shared_ptr<UIImage> image, bool hidden) {
    title_ = title;
    subTitle_ = subTitle;
    image_ = image;
    status = kStatusEmpty;
    setButtonHidden(hidden);
    showStillState(title, subTitle, image);
    tapGesture_->setEnabled(emptyTapEnabled);
}

// Steps shared by the failed and empty states: the still picture, the texts, in front.
void QMLoadingView::showStillState(const std::optional<std::string>& title, const std::optional<std::string>& subTitle,
                                   const std::shared_ptr<UIImage>& image) {
    setHidden(false);
    gifImageView_->stopAnimating();
    imageSize_ = image ? image->size() : CGSize{0, 0};
    imageView->setImage(image);
    imageView->setHidden(false);
    gifImageView_->setHidden(true);
    titleLabel->setText(title.value_or(""));
    subTitleLabel->setText(subTitle.value_or(""));
    layoutWithPicture(imageView);
    putInFront();
    contentView_->layer().removeAllAnimations();
    contentView_->setAlpha(1);
}

// ---- hidden

void QMLoadingView::hide() { hideAnimated(true, FinishBlock{}); }
void QMLoadingView::hideAnimated(FinishBlock completion) { hideAnimated(true, std::move(completion)); }

void QMLoadingView::hideAnimated(bool animated, FinishBlock completion) {
    (void)animated;   // hiding is always immediate
    status = kStatusLoading;
    gifImageView_->stopAnimating();
    auto keep = sharedAs<QMLoadingView>();
    removeFromSuperview();
    setHidden(true);
    if (completion) completion(true);
}

void QMLoadingView::animatedHide() {
    status = kStatusLoading;
    UIView::animateWithDuration(0.01, guarded(this, [](auto& view) { view.imageView->setHidden(true); }),
                                guarded(this, [](auto& view, bool) {
                                    UIView::animateWithDuration(0.2, guarded(&view, [](auto& fading) { fading.setAlpha(0); }),
                                                                guarded(&view, [](auto& faded, bool) {
                                                                    faded.removeFromSuperview();
                                                                    faded.setHidden(true);
                                                                    faded.imageView->setHidden(false);
                                                                    faded.setAlpha(1);
                                                                }));
                                }));
}
