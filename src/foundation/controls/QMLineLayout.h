#pragma once
// A horizontal line of items that centres its first and last item, scales each visible item
// by 1 − d / (2 × view width) (d: its centre's distance from the visible middle) and comes to
// rest with the item nearest the middle centred. Line spacing 10, item spacing 0; the section
// insets let the first and the last item reach the middle of the screen.
#include "platform/ui/UICollectionView.h"

class QMLineLayout : public UICollectionViewFlowLayout {
public:
    QMLineLayout();
    void prepareLayout() override;
    std::vector<UICollectionViewLayoutAttributes> layoutAttributesForElementsInRect(CGRect rect) const override;
    bool shouldInvalidateLayoutForBoundsChange(CGRect newBounds) const override { (void)newBounds; return true; }
    CGPoint targetContentOffsetForProposedContentOffset(CGPoint proposed, CGPoint velocity) const override;
};
