#include "src/teachers/rating/BVStarView.h"

#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "src/foundation/controls/QMBaseButton.h"

namespace {

// The position a star button carries as its data.
class StarPosition : public Object {
public:
    explicit StarPosition(long p) : position(p) {}
    long position;
};

long positionOf(const UIButton& button) {
    auto star = dynamic_cast<const QMBaseButton*>(&button);
    auto data = star ? std::dynamic_pointer_cast<StarPosition>(star->data) : nullptr;
    return data ? data->position : -1;
}

}  // namespace

BVStarView::BVStarView(CGRect frame) : UIView(frame) {}

void BVStarView::setStarCount(long count) {
    starCount_ = count;
    layoutIfNeeded();
}

void BVStarView::setCurrentStarIndex(long index) {
    currentStarIndex_ = index;
    for (const auto& button : starButtons) button->setSelected(positionOf(*button) <= index);
}

void BVStarView::setFrame(CGRect frame) {
    UIView::setFrame(frame);
    setNeedsLayout();
    layoutIfNeeded();
}

void BVStarView::layoutSubviews() {
    UIView::layoutSubviews();
    for (const auto& button : starButtons) button->removeFromSuperview();
    starButtons.clear();
    const long n = starCount_;
    if (n < 1) return;
    const CGSize size = bounds().size;
    const CGFloat w = (size.width - insetEdge.left - insetEdge.right - 5 * (n - 1)) / n;
    const CGFloat h = size.height - insetEdge.top - insetEdge.bottom;
    for (long i = 0; i < n; ++i) {
        auto star = std::make_shared<QMBaseButton>(CGRect{(w + 5) * i + insetEdge.left, insetEdge.top, w, h});
        markView(*star, BVStarViewIds::star);
        star->data = std::make_shared<StarPosition>(i);
        star->setImage(UIImage::imageNamed("common_star_normal"), UIControlStateNormal);
        star->setImage(UIImage::imageNamed("common_star_select"), UIControlStateSelected);
        star->setImage(UIImage::imageNamed("common_star_select"), UIControlStateHighlighted);
        star->imageView()->contentMode = UIViewContentMode::ScaleAspectFit;
        star->setSelected(i <= currentStarIndex_);
        star->addTarget(self<BVStarView>(), &BVStarView::onStarButton, UIControlEventTouchUpInside);
        addSubview(star);
        starButtons.push_back(star);
    }
}

void BVStarView::onStarButton(const std::shared_ptr<UIButton>& sender) {
    if (!sender) return;
    const long position = positionOf(*sender);
    setCurrentStarIndex(position);
    if (starSelectedBlock) starSelectedBlock(position);
}
