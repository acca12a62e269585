#pragma once
// Every album that matches a keyword, twenty at a time ("专辑列表"). The search page opens it
// from the see-all footer under its first two albums; an album opens the album page.
#include "platform/ui/UICollectionView.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMNewSearchResultAlbumModel;
class QMNewSearchService;
class RefreshFooter;

class QMNewSearchAlbumListViewController : public QMCommonViewController,
                                           public UICollectionViewDataSource,
                                           public UICollectionViewDelegateFlowLayout {
public:
    static constexpr long kRows = 20;

    std::string keyword;   // sent unchanged
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<QMNewSearchService> service;
    std::vector<std::shared_ptr<QMNewSearchResultAlbumModel>> albumArray;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;
    // 0 the first page, 2 the next page.
    void getAlbumSearchResultWithType(long kind);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
};
