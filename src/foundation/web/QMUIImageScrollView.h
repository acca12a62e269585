#pragma once
// One picture in a scroll view: fitted and centred, zoomed by pinch or double tap up to a
// limit that depends on how much the picture was shrunk; single taps and long presses are
// reported through blocks.
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewId.h"

#include <functional>
#include <memory>
#include <string>

class UIImage;
class UIImageView;
class UITapGestureRecognizer;

struct QMImageScrollIds {
    // The picture that zooms.
    static constexpr UIViewId<UIImageView> picture{"imageScroll.imageView"};
};

class QMUIImageScrollView : public UIScrollView, public UIScrollViewDelegate, public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<QMUIImageScrollView> create(CGRect frame);
    explicit QMUIImageScrollView(CGRect frame);
    std::shared_ptr<UIImage> image;
    std::shared_ptr<UIImageView> imageView;
    unsigned long status() const { return status_; }
    void setStatus(unsigned long status);
    double maxImageZoomScale() const { return maxImageZoomScale_; }
    void setMaxImageZoomScale(double scale);
    double maxViewZoomScale = 1;
    std::function<void()> singleTapBlock;
    std::function<void(long state, CGPoint point)> longPressGestureBlock;
    bool singleTapEanble() const { return singleTapEanble_; }
    void setSingleTapEanble(bool enable);
    std::shared_ptr<UITapGestureRecognizer> singleTapGesture;

    // Shows the placeholder, then the picture at the address once it arrives; the block hears
    // the picture, or nothing when none came.
    void setImageWithURL(const std::string& url, const std::shared_ptr<UIImage>& placeholder,
                         std::function<void(std::shared_ptr<UIImage>)> completedBlock);
    CGSize calculateImageViewOriginSize(const std::shared_ptr<UIImage>& image);
    void updateScrollViewZoomScaleWithImage(const std::shared_ptr<UIImage>& image);
    CGRect zoomRectForScale(float scale, CGPoint center) const;

    void handleSingleTap();
    void handleDoubleTap(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
    void handleLongPressGesture(const std::shared_ptr<UILongPressGestureRecognizer>& recognizer);

    std::shared_ptr<UIView> viewForZoomingInScrollView(UIScrollView& scrollView) override;
    void scrollViewDidZoom(UIScrollView& scrollView) override;
    void scrollViewDidEndZooming(UIScrollView& scrollView, const std::shared_ptr<UIView>& view, CGFloat scale) override;

    void setFrame(CGRect frame) override;
    void didMoveToSuperview() override;
    // Re-fits the picture (unless zoomed in) and asks for layout.
    void refit();

private:
    void setup();
    unsigned long status_ = 0;
    double maxImageZoomScale_ = 1;
    bool singleTapEanble_ = true;
    bool ready_ = false;
};
