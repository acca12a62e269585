#pragma once
// "高手秀场": the server's best works, two picture tiles to a row, with pull-down refresh and
// load-more. A tile opens the work, its author strip the author's page, and the question
// mark in the navigation bar a page that explains the selection. Links and pushes open it
// too.
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMHomeShowRecommendModel;
class RefreshFooter;
class RefreshHeader;

struct QMBestShowIds {
    static constexpr UIViewId<UICollectionView> tiles{"bestShow.collectionView"};
};

class QMBestShowViewController : public QMCommonViewController,
                                 public UICollectionViewDataSource,
                                 public UICollectionViewDelegateFlowLayout {
public:
    static constexpr long kRows = 10;

    std::shared_ptr<UICollectionView> collectionView;
    std::vector<std::shared_ptr<QMHomeShowRecommendModel>> items;
    long start = 0;
    std::string bestShowURL;
    std::shared_ptr<RefreshHeader> refreshHeader;
    std::shared_ptr<RefreshFooter> refreshFooter;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void initControllerWithParameters(const Json& parameters) override { (void)parameters; }

    void queryData();
    void queryListData(bool pull);
    void queryURLData();
    void onDescButtonAction();
    void showPersonHomePageWithUID(const std::string& uid);
    // The tile's size for a screen width: floor((W - 10) / 2) wide, single precision.
    static CGSize tileSize(CGFloat screenWidth);

    NSInteger collectionViewNumberOfItemsInSection(UICollectionView& cv, NSInteger section) override;
    std::shared_ptr<UICollectionViewCell> collectionViewCellForItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;
    void collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) override;

private:
    void endRefreshing();
};
