#include "src/home/modules/QMHomeCollectionSource.h"

#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/modules/QMHomeViewModel.h"

NSInteger QMHomeCollectionSource::numberOfSectionsInCollectionView(UICollectionView&) { return homeViewModel().numberOfSections(); }

NSInteger QMHomeCollectionSource::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger section) {
    return homeViewModel().numberOfItemsInSection(section);
}

std::shared_ptr<UICollectionViewCell> QMHomeCollectionSource::collectionViewCellForItemAtIndexPath(UICollectionView&, const NSIndexPath& ip) {
    return homeViewModel().cellForItemAtIndexPath(ip);
}

std::shared_ptr<UICollectionReusableView> QMHomeCollectionSource::collectionViewViewForSupplementaryElementOfKind(UICollectionView&,
                                                                                                               const std::string& kind,
                                                                                                               const NSIndexPath& ip) {
    return homeViewModel().viewForSupplementaryElementOfKind(kind, ip);
}

std::optional<CGSize> QMHomeCollectionSource::collectionViewLayoutSizeForItemAtIndexPath(UICollectionView&, UICollectionViewLayout&,
                                                                                        const NSIndexPath& ip) {
    return homeViewModel().sizeForItemAtIndexPath(ip);
}

std::optional<UIEdgeInsets> QMHomeCollectionSource::collectionViewLayoutInsetForSectionAtIndex(UICollectionView&, UICollectionViewLayout&,
                                                                                              NSInteger section) {
    return homeViewModel().insetForSectionAtIndex(section);
}

std::optional<CGSize> QMHomeCollectionSource::collectionViewLayoutReferenceSizeForHeaderInSection(UICollectionView&, UICollectionViewLayout&,
                                                                                                 NSInteger section) {
    return homeViewModel().referenceSizeForHeaderInSection(section);
}

std::optional<CGSize> QMHomeCollectionSource::collectionViewLayoutReferenceSizeForFooterInSection(UICollectionView&, UICollectionViewLayout&,
                                                                                                 NSInteger section) {
    return homeViewModel().referenceSizeForFooterInSection(section);
}

void QMHomeCollectionSource::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    if (std::dynamic_pointer_cast<QMHomeBannerCollectionViewCell>(cv.cellForItemAtIndexPath(ip))) return;
    homeViewModel().didSelectItemForIndexPath(ip);
}
