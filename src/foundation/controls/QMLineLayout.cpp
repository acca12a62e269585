#include "src/foundation/controls/QMLineLayout.h"

#include "platform/ui/UIWindow.h"

#include <cmath>
#include <limits>

QMLineLayout::QMLineLayout() {
    scrollDirection = UICollectionViewScrollDirection::Horizontal;
    minimumLineSpacing = 10;
    minimumInteritemSpacing = 0;
}

void QMLineLayout::prepareLayout() {
    const CGFloat screen = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat inset = screen / 2 - itemSize.width / 2;
    sectionInset = {0, inset, 0, inset + 10};
    UICollectionViewFlowLayout::prepareLayout();
}

std::vector<UICollectionViewLayoutAttributes> QMLineLayout::layoutAttributesForElementsInRect(CGRect rect) const {
    auto attributes = UICollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    auto view = collectionView();
    if (!view) return attributes;
    const CGFloat width = view->bounds().size.width;
    const CGFloat middle = view->contentOffset().x + width / 2;
    for (auto& a : attributes) {
        const CGFloat d = std::fabs(a.center().x - middle);
        const CGFloat scale = 1 - d / (2 * width);
        a.transform = CGAffineTransformMakeScale(scale, scale);
    }
    return attributes;
}

CGPoint QMLineLayout::targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint) const {
    auto view = collectionView();
    if (!view) return proposed;
    const CGFloat width = view->bounds().size.width;
    const CGFloat middle = proposed.x + width / 2;
    CGFloat best = std::numeric_limits<CGFloat>::max();
    for (const auto& a : UICollectionViewFlowLayout::layoutAttributesForElementsInRect({proposed.x, 0, width, view->bounds().size.height}))
        if (std::fabs(a.center().x - middle) < std::fabs(best)) best = a.center().x - middle;
    if (best == std::numeric_limits<CGFloat>::max()) return proposed;
    return {proposed.x + best, proposed.y};
}
