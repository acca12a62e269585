#include "src/search/QMNewSearchAlbumListViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMAlbumsRoutes.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/search/QMNewSearchCells.h"
#include "src/search/api/QMNewSearchModels.h"
#include "src/search/api/QMNewSearchService.h"

namespace {
constexpr const char* kAlbumListItem = "QMNewSearchResultAlbumCollectionViewCell";
}

void QMNewSearchAlbumListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    service = std::make_shared<QMNewSearchService>();
    albumArray.clear();
    setTitle("专辑列表");
    const CGFloat W = view()->bounds().size.width, w = (W - 3) / 2;
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = {W, w * 34 / 64 + 20};
    layout->minimumLineSpacing = 0;
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    collectionView->setBackgroundColor(UIColor::whiteColor());
    collectionView->registerClass(kAlbumListItem, [](const std::string&) { return QMNewSearchResultAlbumCollectionViewCell::create(); });
    collectionView->setDataSourceAndDelegate(self<QMNewSearchAlbumListViewController>());
    view()->addSubview(collectionView);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.getAlbumSearchResultWithType(2); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);
    showLoadingViewWithCompletedBlock(guarded(this, [](auto& page, bool) { page.getAlbumSearchResultWithType(0); }));
}

void QMNewSearchAlbumListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
}

void QMNewSearchAlbumListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    collectionView->setFrame(view()->bounds());
}

void QMNewSearchAlbumListViewController::getAlbumSearchResultWithType(long kind) {
    const long start = kind == 2 ? static_cast<long>(albumArray.size()) : 0;
    service->getAlbumSearchResultWithKeyword(
        keyword, start, kRows,
        guarded(this, [kind](auto& page, const QMReply<QMList<QMNewSearchResultAlbumModel>>& reply) {
            if (page.refreshFooter->isRefreshing()) page.refreshFooter->endRefreshing();
            if (!reply.ok()) {
                if (kind == 0) page.failedLoadingViewWithTitle(reply.msg);
                Log::info("%@", reply.msg.value_or(""));
                return;
            }
            page.hideLoadingView();
            const auto albums = reply.rows();
            if (albums.size() < static_cast<std::size_t>(kRows)) page.refreshFooter->endRefreshingWithNoMoreData();
            if (kind == 0) {
                page.albumArray = albums;
                page.collectionView->reloadData();
            } else if (!albums.empty()) {
                page.albumArray.insert(page.albumArray.end(), albums.begin(), albums.end());
                page.collectionView->reloadData();
            }
        }),
        guarded(this, [kind](auto& page, const QMNetReply&) {
            if (page.refreshFooter->isRefreshing()) page.refreshFooter->endRefreshing();
            if (kind == 0) page.failedLoadingViewWithTitle(std::string("fail"));
            Log::info("load fail");
        }));
}

NSInteger QMNewSearchAlbumListViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(albumArray.size());
}

std::shared_ptr<UICollectionViewCell> QMNewSearchAlbumListViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                             const NSIndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QMNewSearchResultAlbumCollectionViewCell>(cv.dequeueReusableCellWithReuseIdentifier(kAlbumListItem, ip));
    const auto item = static_cast<std::size_t>(ip.item());
    if (item < albumArray.size()) cell->updateCellWithAlbumModel(albumArray[item]);
    return cell;
}

void QMNewSearchAlbumListViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    const auto item = static_cast<std::size_t>(ip.item());
    if (item < albumArray.size()) {
        auto album = QMRouter::to<QMAlbumsRoutes>()->album(QMAlbumOpening{.albumId = albumArray[item]->identifier, .title = albumArray[item]->title});
        auto nav = navigationController();
        if (nav && album) nav->pushViewController(album, true);
    }
    cv.deselectItemAtIndexPath(ip, true);
}
