#include "src/albums/QMAlbumStrategyCells.h"
#include "src/albums/QMAlbumsViewKit.h"

#include "platform/graphics/UIColor.h"
#include "platform/graphics/UIFont.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "src/albums/api/QMAlbumStrategyModels.h"
#include "src/foundation/categories/NSAttributedString+Height.h"
#include "src/foundation/categories/UIImageView+QMDefaultPlaceholder.h"
#include "src/foundation/controls/QMCircleProgressView.h"
#include "src/foundation/controls/QMLineView.h"
#include "src/foundation/style/QMStyleSheet.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CGFloat kStrategyPlaySize = 46;

}  // namespace

// --- the audio item row ---

std::shared_ptr<QMAlbumStrategyItemTableViewCell> QMAlbumStrategyItemTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMAlbumStrategyItemTableViewCell>(reuseIdentifier);
}

QMAlbumStrategyItemTableViewCell::QMAlbumStrategyItemTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const auto css = QMStyleSheet::currentStyleSheet();
    playContentView = std::make_shared<QMCircleBackgroundView>(CGRect{15, 17, kStrategyPlaySize, kStrategyPlaySize});
    playContentView->backgroundTintColor = css->color_7;
    contentView()->addSubview(playContentView);
    playIconImageView = std::make_shared<UIImageView>();
    playIconImageView->setImage(UIImage::imageNamed("guide_icon_bigplay"));
    playIconImageView->contentMode = UIViewContentMode::Center;
    playContentView->addSubview(playIconImageView);
    progressView = std::make_shared<QMCircleProgressView>();
    progressView->setProgressTintColor(css->color_1);
    progressView->setAnnular(true);
    progressView->progressRingWidth = 3;
    progressView->setBackgroundColor(UIColor::clearColor());
    progressView->userInteractionEnabled = false;
    playContentView->insertSubview(progressView, 0);

    strategyNameLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    contentView()->addSubview(strategyNameLabel);
    courseNameLabel = QMAlbumsViewKit::label(css->fontOfH4, css->color_5);
    contentView()->addSubview(courseNameLabel);
    courseButton = UIButton::buttonWithType(UIButtonType::Custom);
    contentView()->addSubview(courseButton);
    entranceDetailButton = UIButton::buttonWithType(UIButtonType::Custom);
    entranceDetailButton->setTitleColor(css->color_10, UIControlStateNormal);
    entranceDetailButton->titleLabel()->setFont(css->fontOfH2);
    entranceDetailButton->setTintColor(css->color_1);
    entranceDetailButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    entranceDetailButton->setHidden(true);
    contentView()->addSubview(entranceDetailButton);
}

void QMAlbumStrategyItemTableViewCell::wire() {
    if (wired_) return;
    wired_ = true;
    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMAlbumStrategyItemTableViewCell>(), [this](const std::shared_ptr<Object>&) { onPlayIconButton(); });
    playContentView->addGestureRecognizer(tap);
    entranceDetailButton->addTarget(self<QMAlbumStrategyItemTableViewCell>(), &QMAlbumStrategyItemTableViewCell::onEntranceDetailButton,
                                    UIControlEventTouchUpInside);
    courseButton->addTarget(self<QMAlbumStrategyItemTableViewCell>(), &QMAlbumStrategyItemTableViewCell::didSelectCourseButton,
                            UIControlEventTouchUpInside);
}

void QMAlbumStrategyItemTableViewCell::updateCellInfo(const std::shared_ptr<QMAlbumStrategyItemModel>& item) {
    wire();
    if (!item) return;
    model = item;
    strategyNameLabel->setText(item->strateTitle);
    courseNameLabel->setText(item->title);
}

void QMAlbumStrategyItemTableViewCell::setDetailIsLocked(bool locked) {
    detailIsLocked = locked;
    entranceDetailButton->setTitle(std::string(), UIControlStateNormal);
    if (locked) {
        entranceDetailButton->setImage(UIImage::imageNamed("guide_icon_lock"), UIControlStateNormal);
        entranceDetailButton->setHidden(false);
        entranceButtonWidthConstraint = kEntranceWidth;
    } else {
        entranceDetailButton->setImage(nullptr, UIControlStateNormal);
        entranceDetailButton->setHidden(true);
        entranceButtonWidthConstraint = 0;
    }
    setNeedsLayout();
}

void QMAlbumStrategyItemTableViewCell::setIsFirstTryListen(bool tryListen) {
    isFirstTryListen = tryListen;
    if (!tryListen) return;
    entranceDetailButton->setImage(nullptr, UIControlStateNormal);
    entranceDetailButton->setTitle(std::string("免费试听"), UIControlStateNormal);
    entranceDetailButton->setHidden(false);
    entranceButtonWidthConstraint = kEntranceWidth;
    setNeedsLayout();
}

void QMAlbumStrategyItemTableViewCell::setPlayStatus(long long status) {
    playStatus = status;
    playIconImageView->layer().removeAllAnimations();
    switch (status) {
        case 1: {
            playIconImageView->setImage(UIImage::imageNamed("guide_icon_bigloading"));
            auto spin = CABasicAnimation::animationWithKeyPath("transform.rotation.z");
            spin->fromValue = 0.0;
            spin->toValue = 2 * M_PI;
            playIconImageView->layer().addAnimation(spin, "rotationAnimation");
            break;
        }
        case 3: playIconImageView->setImage(UIImage::imageNamed("guide_icon_bigpause")); break;
        case 4: playIconImageView->setImage(UIImage::imageNamed("guide_icon_bigplay")); break;
        case 5:
            progressView->setProgress(0);
            playIconImageView->setImage(UIImage::imageNamed("guide_icon_bigplay"));
            break;
        default: break;
    }
}

void QMAlbumStrategyItemTableViewCell::updatePlayerProgress(double progress) { progressView->setProgress(static_cast<float>(progress)); }

void QMAlbumStrategyItemTableViewCell::onPlayIconButton() {
    if (detailIsLocked) {
        if (touchBuyButtonBlock) touchBuyButtonBlock(model);
    } else if (touchPlayIconButtonBlock) {
        touchPlayIconButtonBlock(model, indexPath);
    }
}

void QMAlbumStrategyItemTableViewCell::onEntranceDetailButton() {
    if (detailIsLocked) {
        if (touchBuyButtonBlock) touchBuyButtonBlock(model);
    } else if (touchDetailButtonBlock) {
        touchDetailButtonBlock(model);
    }
}

void QMAlbumStrategyItemTableViewCell::didSelectCourseButton() {
    if (detailIsLocked) {
        if (touchBuyButtonBlock) touchBuyButtonBlock(model);
    } else if (touchCourseButtonBlock) {
        touchCourseButtonBlock(model);
    }
}

void QMAlbumStrategyItemTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    playContentView->setFrame({15, (b.size.height - kStrategyPlaySize) / 2, kStrategyPlaySize, kStrategyPlaySize});
    playIconImageView->setFrame(playContentView->bounds());
    progressView->setFrame(CGRectInset(playContentView->bounds(), 2, 2));
    const CGFloat x = 15 + kStrategyPlaySize + 12;
    const CGFloat end = b.size.width - 15 - entranceButtonWidthConstraint;
    const CGFloat w = std::max<CGFloat>(end - x - 8, 0);
    strategyNameLabel->setFrame({x, b.size.height / 2 - 22, w, 22});
    courseNameLabel->setFrame({x, b.size.height / 2 + 4, w, 18});
    courseButton->setFrame({x, b.size.height / 2 + 2, w, 22});
    entranceDetailButton->setFrame({end, (b.size.height - 40) / 2, entranceButtonWidthConstraint, 40});
}

// --- the description row ---

std::shared_ptr<QMAlbumStrategyDescTableViewCell> QMAlbumStrategyDescTableViewCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<QMAlbumStrategyDescTableViewCell>(reuseIdentifier);
}

QMAlbumStrategyDescTableViewCell::QMAlbumStrategyDescTableViewCell(std::string reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, std::move(reuseIdentifier)) {
    const auto css = QMStyleSheet::currentStyleSheet();
    titleLabel = QMAlbumsViewKit::label(css->fontOfH2, css->color_3);
    titleLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(titleLabel);
    subtitleLabel = QMAlbumsViewKit::label(css->fontOfBoldH3, css->color_4);
    subtitleLabel->setNumberOfLines(0);
    contentView()->addSubview(subtitleLabel);
    descLabel = QMAlbumsViewKit::label(css->fontOfH3, css->color_5);
    descLabel->setNumberOfLines(0);
    contentView()->addSubview(descLabel);
    iconImageView = std::make_shared<UIImageView>();
    iconImageView->contentMode = UIViewContentMode::ScaleAspectFill;
    iconImageView->setClipsToBounds(true);
    contentView()->addSubview(iconImageView);
    bottomSeperatorView = std::make_shared<UIView>();
    bottomSeperatorView->setBackgroundColor(css->color_9);
    contentView()->addSubview(bottomSeperatorView);
    leftLinewView = std::make_shared<UIView>();
    leftLinewView->setBackgroundColor(css->color_7);
    contentView()->addSubview(leftLinewView);
    rightLineView = std::make_shared<UIView>();
    rightLineView->setBackgroundColor(css->color_7);
    contentView()->addSubview(rightLineView);
}

void QMAlbumStrategyDescTableViewCell::updateCellInfo(const std::shared_ptr<QMAlbumStrategyDescItemModel>& item) {
    if (!item) return;
    model = item;
    titleLabel->setText(item->title);
    subtitleLabel->setText(item->subtitle.value_or(""));
    descLabel->setText(item->desc.value_or(""));
    subtitleTopConstraint = item->subtitle ? 15 : 0;
    descTopConstraint = item->desc ? 10 : 0;
    if (item->pic) {
        UIImageView_QMDefaultPlaceholder::qm_setImageWithDefaultPlaceholderWithURL(iconImageView, *item->pic, {0, 0});
        iconImageView->setHidden(false);
        imageHeightConstraint = item->imageHeight;
    } else {
        iconImageView->setImage(nullptr);
        iconImageView->setHidden(true);
        imageHeightConstraint = 0;
    }
    setNeedsLayout();
}

void QMAlbumStrategyDescTableViewCell::layoutSubviews() {
    UITableViewCell::layoutSubviews();
    const CGRect b = contentView()->bounds();
    const CGFloat w = b.size.width - 30;
    const CGSize titleSize = titleLabel->sizeThatFits({w - 80, 22});
    const CGFloat titleWidth = std::min<CGFloat>(titleSize.width, w - 80);
    titleLabel->setFrame({(b.size.width - titleWidth) / 2, 15, titleWidth, 22});
    const CGFloat lineY = 15 + 11;
    leftLinewView->setFrame({15, lineY, std::max<CGFloat>(titleLabel->frame().origin.x - 25, 0), 0.5});
    rightLineView->setFrame({titleLabel->frame().origin.x + titleWidth + 10, lineY,
                             std::max<CGFloat>(b.size.width - 15 - (titleLabel->frame().origin.x + titleWidth + 10), 0), 0.5});
    CGFloat y = 37 + subtitleTopConstraint;
    const CGFloat subtitleHeight =
        model && model->subtitle ? NSString_Size::textSizeWithFont(*model->subtitle, subtitleLabel->font(), {w, 1e7}, NSLineBreakMode::ByWordWrapping).height : 0;
    subtitleLabel->setFrame({15, y, w, subtitleHeight});
    y += subtitleHeight + descTopConstraint;
    const CGFloat descHeight =
        model && model->desc ? NSString_Size::textSizeWithFont(*model->desc, descLabel->font(), {w, 1e7}, NSLineBreakMode::ByWordWrapping).height : 0;
    descLabel->setFrame({15, y, w, descHeight});
    y += descHeight + (imageHeightConstraint > 0 ? 10 : 0);
    iconImageView->setFrame({15, y, w, imageHeightConstraint});
    bottomSeperatorView->setFrame({0, b.size.height - 10, b.size.width, 10});
}
