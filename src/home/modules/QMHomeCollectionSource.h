#pragma once
// The collection-view side of a page of home modules (the home page and the second module
// page): every question goes to the page's view model, and a tap opens what the view model
// says, except on a banner, whose cell handles its own taps.
#include "platform/ui/UICollectionView.h"

class QMHomeViewModel;

class QMHomeCollectionSource : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    NSInteger numberOfSectionsInCollectionView(UICollectionView& cv) override;
    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    std::shared_ptr<UICollectionReusableView> collectionViewViewForSupplementaryElementOfKind(UICollectionView& cv, const std::string& kind,
                                                                                             const NSIndexPath& ip) override;
    std::optional<CGSize> collectionViewLayoutSizeForItemAtIndexPath(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                     const NSIndexPath& ip) override;
    std::optional<UIEdgeInsets> collectionViewLayoutInsetForSectionAtIndex(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                           NSInteger section) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                              NSInteger section) override;
    std::optional<CGSize> collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView& cv, UICollectionViewLayout& layout,
                                                                              NSInteger section) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

protected:
    // The page's view model; the page makes it before its collection view asks anything.
    virtual QMHomeViewModel& homeViewModel() const = 0;
};
