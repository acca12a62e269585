#include "src/foundation/web/QMTransitonAnimationImageView.h"

#include "platform/ui/CALayer.h"

QMTransitonAnimationImageView::QMTransitonAnimationImageView() { animationDuration = 0.6; }

QMTransitonAnimationImageView::QMTransitonAnimationImageView(CGRect frame) : UIImageView(frame) { animationDuration = 0.6; }

void QMTransitonAnimationImageView::setImage(std::shared_ptr<UIImage> image) {
    UIImageView::setImage(std::move(image));
    if (!transitonAnimation) return;
    auto fade = std::make_shared<CATransition>();
    fade->type = kCATransitionFade;
    fade->duration = animationDuration;
    fade->timingFunction = kCAMediaTimingFunctionEaseInEaseOut;
    layer().addAnimation(fade);
}
