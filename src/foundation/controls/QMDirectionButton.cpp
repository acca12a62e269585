#include "src/foundation/controls/QMDirectionButton.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

QMDirectionButton::QMDirectionButton() { setup(); }
QMDirectionButton::QMDirectionButton(CGRect frame) : UIButton(frame) { setup(); }

void QMDirectionButton::setup() {
    setLayoutDirection(ImageLeftOfTitle);
    setBetweenSpace(5);
}

void QMDirectionButton::setLayoutDirection(long direction) {
    layoutDirection_ = direction;
    updateInsets();
}

void QMDirectionButton::setBetweenSpace(double space) {
    betweenSpace_ = space;
    updateInsets();
}

bool QMDirectionButton::arranges() const {
    auto title = titleForState(UIControlStateNormal);
    return imageForState(UIControlStateNormal) && title && !title->empty();
}

void QMDirectionButton::updateInsets() {
    if (!arranges()) return;
    const CGSize image = imageForState(UIControlStateNormal)->size();
    const CGFloat s = betweenSpace_;
    switch (layoutDirection_) {
        case ImageAboveTitle: setContentEdgeInsets({image.height + s, 0, 0, -image.width}); break;
        case TitleAboveImage: setContentEdgeInsets({0, 0, image.height + s, -image.width}); break;
        case ImageLeftOfTitle:
        case TitleLeftOfImage: setContentEdgeInsets({0, 0, 0, s}); break;
        default: setContentEdgeInsets({0, 0, 0, 0}); break;
    }
    setNeedsLayout();
}

void QMDirectionButton::layoutSubviews() {
    UIButton::layoutSubviews();
    if (!arranges() || layoutDirection_ == None) return;
    auto image = imageView();
    auto title = titleLabel();
    const CGSize i = image->intrinsicContentSize().width >= 0 ? image->intrinsicContentSize() : image->frame().size;
    const CGSize t = title->intrinsicContentSize();
    const CGFloat W = bounds().size.width, H = bounds().size.height, s = betweenSpace_;
    CGPoint imageOrigin{}, titleOrigin{};
    switch (layoutDirection_) {
        case ImageAboveTitle:
            imageOrigin = {(W - i.width) / 2, (H - s - i.height - t.height) / 2};
            titleOrigin = {(W - t.width) / 2, imageOrigin.y + i.height + s};
            break;
        case TitleAboveImage:
            titleOrigin = {(W - t.width) / 2, (H - s - i.height - t.height) / 2};
            imageOrigin = {(W - i.width) / 2, titleOrigin.y + t.height + s};
            break;
        case ImageLeftOfTitle:
            imageOrigin = {(W - i.width - t.width - s) / 2, (H - i.height) / 2};
            titleOrigin = {imageOrigin.x + i.width + s, (H - t.height) / 2};
            break;
        case TitleLeftOfImage:
            titleOrigin = {(W - i.width - t.width - s) / 2, (H - t.height) / 2};
            imageOrigin = {titleOrigin.x + t.width + s, (H - i.height) / 2};
            break;
        default: break;
    }
    image->setFrame({imageOrigin, i});
    title->setFrame({titleOrigin, t});
}
