#include "src/foundation/web/QMUIImageScrollView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/kit/WebImage.h"

std::shared_ptr<QMUIImageScrollView> QMUIImageScrollView::create(CGRect frame) {
    auto view = std::make_shared<QMUIImageScrollView>(frame);
    view->setup();
    return view;
}

QMUIImageScrollView::QMUIImageScrollView(CGRect frame) : UIScrollView(frame) {}

void QMUIImageScrollView::setup() {
    bounces = true;
    showsVerticalScrollIndicator = false;
    showsHorizontalScrollIndicator = false;
    setDelegate(this);

    auto doubleTap = std::make_shared<UITapGestureRecognizer>();
    doubleTap->numberOfTapsRequired = 2;
    doubleTap->addTarget(this, &QMUIImageScrollView::handleDoubleTap);
    addGestureRecognizer(doubleTap);

    singleTapGesture = std::make_shared<UITapGestureRecognizer>();
    singleTapGesture->numberOfTapsRequired = 1;
    singleTapGesture->addTarget(this, &QMUIImageScrollView::handleSingleTap);
    // A single tap is reported only once no second tap can follow.
    singleTapGesture->requireGestureRecognizerToFail(doubleTap);
    addGestureRecognizer(singleTapGesture);
    setSingleTapEanble(true);

    auto longPress = std::make_shared<UILongPressGestureRecognizer>();
    longPress->addTarget(this, &QMUIImageScrollView::handleLongPressGesture);
    addGestureRecognizer(longPress);

    imageView = std::make_shared<UIImageView>(bounds());
    markView(*imageView, QMImageScrollIds::picture);
    imageView->contentMode = UIViewContentMode::ScaleAspectFit;
    addSubview(imageView);
    minimumZoomScale = 1;
    maxImageZoomScale_ = 1;
    ready_ = true;
}

void QMUIImageScrollView::setStatus(unsigned long status) {
    status_ = status;
    if (status == 0) setZoomScale(1, true);
}

void QMUIImageScrollView::setMaxImageZoomScale(double scale) {
    maxImageZoomScale_ = scale;
    calculateImageViewOriginSize(image);
}

void QMUIImageScrollView::setSingleTapEanble(bool enable) {
    singleTapEanble_ = enable;
    if (singleTapGesture) singleTapGesture->setEnabled(enable);
}

CGSize QMUIImageScrollView::calculateImageViewOriginSize(const std::shared_ptr<UIImage>& picture) {
    const CGSize view = frame().size;
    if (!picture || view.width == 0 || view.height == 0) return {0, 0};
    const CGSize size = picture->size();
    const double wr = size.width / view.width, hr = size.height / view.height;
    CGSize fitted;
    double shrink = 0;
    if (wr <= 1 && hr <= 1) {
        fitted = size;
    } else if (wr > hr) {
        fitted = {view.width, size.height / wr};
        shrink = wr;
    } else {
        fitted = {size.width / hr, view.height};
        shrink = hr;
    }
    maxViewZoomScale = shrink > 1 ? shrink * maxImageZoomScale_ : maxImageZoomScale_;
    return fitted;
}

void QMUIImageScrollView::updateScrollViewZoomScaleWithImage(const std::shared_ptr<UIImage>& picture) {
    const CGSize view = frame().size;
    if (!picture || view.width == 0 || view.height == 0) return;
    const CGSize fitted = calculateImageViewOriginSize(picture);
    if (fitted.width == 0 || fitted.height == 0) return;
    imageView->setFrame({(view.width - fitted.width) / 2, (view.height - fitted.height) / 2, fitted.width, fitted.height});
    setContentSize(imageView->frame().size);
    maximumZoomScale = maxViewZoomScale;
}

CGRect QMUIImageScrollView::zoomRectForScale(float scale, CGPoint point) const {
    const CGFloat w = frame().size.width / scale, h = frame().size.height / scale;
    return {point.x - w / 2, point.y - h / 2, w, h};
}

void QMUIImageScrollView::setImageWithURL(const std::string& url, const std::shared_ptr<UIImage>& placeholder,
                                          std::function<void(std::shared_ptr<UIImage>)> completedBlock) {
    image = placeholder;
    updateScrollViewZoomScaleWithImage(placeholder);
    // The view stays alive until the load ends, as the caller's block expects an answer.
    auto keepAliveUntilLoaded = self<QMUIImageScrollView>();
    UIImageView_WebCache::setImageWithURL(
        imageView, url, placeholder, WebImageRetryFailed, {},
        [keepAliveUntilLoaded, completedBlock](const std::shared_ptr<UIImage>& arrived, const std::optional<NSError>&, ImageCacheType, const std::string&) {
            if (arrived) {
                keepAliveUntilLoaded->image = arrived;
                keepAliveUntilLoaded->updateScrollViewZoomScaleWithImage(arrived);
            }
            if (completedBlock) completedBlock(arrived);
        });
}

void QMUIImageScrollView::handleSingleTap() {
    if (singleTapBlock) singleTapBlock();
}

void QMUIImageScrollView::handleDoubleTap(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
    if (status_ != 0) {
        setStatus(0);
        return;
    }
    if (maxViewZoomScale <= 1) return;
    const CGPoint p = recognizer ? recognizer->locationInView(self<UIView>()) : CGPoint{};
    zoomToRect(zoomRectForScale(float(maxViewZoomScale), p), true);
    status_ = 1;
}

void QMUIImageScrollView::handleLongPressGesture(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer) {
    if (!longPressGestureBlock || !recognizer) return;
    longPressGestureBlock(long(recognizer->state()), recognizer->locationInView(self<UIView>()));
}

std::shared_ptr<UIView> QMUIImageScrollView::viewForZoomingInScrollView(UIScrollView&) { return imageView; }

void QMUIImageScrollView::scrollViewDidZoom(UIScrollView&) {
    CGRect f = imageView->frame();
    const CGSize view = bounds().size, content = contentSize();
    f.origin.y = content.height < view.height ? (view.height - content.height) / 2 : 0;
    f.origin.x = content.width < view.width ? (view.width - content.width) / 2 : 0;
    imageView->setFrame(f);
}

void QMUIImageScrollView::scrollViewDidEndZooming(UIScrollView&, const std::shared_ptr<UIView>&, CGFloat scale) {
    setStatus(scale > 1 ? 1 : 0);
}

void QMUIImageScrollView::refit() {
    setNeedsLayout();
    if (!ready_ || status_ == 1) return;
    updateScrollViewZoomScaleWithImage(image);
    // The picture sits at the scroll view's centre value, as the view was designed to.
    imageView->setCenter(center());
}

void QMUIImageScrollView::setFrame(CGRect f) {
    UIScrollView::setFrame(f);
    refit();
}

void QMUIImageScrollView::didMoveToSuperview() {
    UIScrollView::didMoveToSuperview();
    refit();
}
