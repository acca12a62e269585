#include "src/lessons/QMCoursewareDetailImageBrowseView.h"

#include "platform/graphics/UIImage.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/kit/WebImage.h"

void QMCoursewareDetailImageBrowseView::setPhotoUrls(const std::vector<std::string>& urls) {
    photoUrls_ = urls;
    const auto placeholder = UIImage::imageNamed("assets_placeholder_picture");
    for (std::size_t i = 0; i < urls.size(); ++i) {
        auto button = UIButton::buttonWithType(UIButtonType::Custom);
        button->layer().cornerRadius = imageCornerRadius;
        button->setClipsToBounds(true);
        button->tag = static_cast<NSInteger>(i);
        UIButton_WebCache::setImageWithURL(button, urls[i], UIControlStateNormal, placeholder);
        // The buttons live inside the strip: the action never outlives it.
        const NSInteger index = button->tag;
        button->addAction([this, index] {
            if (operation) operation(index, photoUrls_);
        }, UIControlEventTouchUpInside);
        addSubview(button);
    }
    setNeedsLayout();
}

void QMCoursewareDetailImageBrowseView::layoutSubviews() {
    UIView::layoutSubviews();
    const std::size_t n = photoUrls_.size();
    const CGFloat w = photoItemWidth;
    const auto& views = subviews();
    for (std::size_t i = 0; n > 0 && i < views.size(); ++i)
        views[i]->setFrame({static_cast<CGFloat>(i % n) * (w + 5), static_cast<CGFloat>(i / n) * (w + 5), w, w});
    // An empty strip is no width at all, not minus one gap.
    const CGFloat width = n == 0 ? 0 : static_cast<CGFloat>(n) * w + 5 * static_cast<CGFloat>(n - 1);
    CGRect f = frame();
    if (f.size.width != width) {
        f.size.width = width;
        setFrame(f);
    }
}
