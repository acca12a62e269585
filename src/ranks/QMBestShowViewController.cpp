#include "src/ranks/QMBestShowViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMHomeRoutes.h"
#include "src/net/QMEndpoint.h"
#include "src/net/api/QMNetEndpoints.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/ranks/api/QMRankEndpoints.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cmath>

namespace {
constexpr const char* kBestShowCell = "QMHomeBestShowCollectionViewCell";
}

CGSize QMBestShowViewController::tileSize(CGFloat screenWidth) {
    const float width = std::floor((static_cast<float>(screenWidth) - 10.0f) * 0.5f);
    return {width, width * 0.53125 + 55};
}

void QMBestShowViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("高手秀场");
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->itemSize = tileSize(view()->bounds().size.width);
    layout->minimumLineSpacing = 5;
    layout->minimumInteritemSpacing = 10;
    layout->sectionInset = {15, 0, 15, 0};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    markView(*collectionView, QMBestShowIds::tiles);
    collectionView->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_8);
    if (QMRouter::has<QMHomeRoutes>())
        collectionView->registerClass(kBestShowCell, [](const std::string& id) { return QMRouter::to<QMHomeRoutes>()->bestShowCell(id); });
    collectionView->setDataSourceAndDelegate(self<QMBestShowViewController>());
    view()->addSubview(collectionView);

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) {
        page.start = 0;
        page.queryListData(true);
    }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryListData(true); }));
    UIScrollView_Refresh::setFooter(collectionView, refreshFooter);

    auto question = std::make_shared<UIButton>(CGRect{0, 0, 44, 26});
    question->setImage(UIImage::imageNamed("authentication_icon_question"));
    question->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    question->addAction(guarded(this, [](auto& page) { page.onDescButtonAction(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(question));

    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.queryData(); });
    loadingView->showAnimated(true, nullptr);
    queryData();
    queryURLData();
}

void QMBestShowViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    collectionView->setFrame(view()->bounds());
}

void QMBestShowViewController::queryData() { queryListData(false); }

void QMBestShowViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMBestShowViewController::queryListData(bool pull) {
    QMRankEndpoints::bestShows.send(
        QMPageParams{long(start), long(kRows)},
        guarded(this, [pull](auto& page, const QMReply<QMList<QMHomeShowRecommendModel>>& reply) {
            page.endRefreshing();
            const auto works = reply.rows();
            const long n = static_cast<long>(works.size());
            if (reply.ok() && n > 0) {
                if (page.start != 0) {
                    page.start += n;
                    page.refreshFooter->setHidden(false);
                    if (n <= 9) page.refreshFooter->endRefreshingWithNoMoreData();
                } else {
                    page.start = n;
                    page.items.clear();
                    if (n <= 9) {
                        page.refreshFooter->setHidden(true);
                    } else {
                        page.refreshFooter->setHidden(false);
                        page.refreshFooter->resetNoMoreData();
                    }
                }
                page.items.insert(page.items.end(), works.begin(), works.end());
                page.collectionView->reloadData();
                page.loadingView->hide();
            } else if (reply.ok()) {
                if (!pull) page.loadingView->empty();
            } else if (!pull) {
                page.loadingView->failed();
            }
        }),
        guarded(this, [pull](auto& page, const QMNetReply&) {
            if (pull) page.endRefreshing();
            else page.loadingView->failed();
        }));
}

void QMBestShowViewController::queryURLData() {
    QMRequest::send(
        QMNetEndpoints::basicHtml5.raw(), Json::object(),
        guarded(this, [](auto& page, const QMReply<QMRawData>& reply) {
            if (reply.ok()) page.bestShowURL = stringValue(jsonAt(reply.json(), "bestshow_url"));
        }),
        nullptr);
}

void QMBestShowViewController::onDescButtonAction() {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = "说明";
    web->urlString = bestShowURL;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

void QMBestShowViewController::showPersonHomePageWithUID(const std::string& uid) {
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

NSInteger QMBestShowViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return static_cast<NSInteger>(items.size());
}

std::shared_ptr<UICollectionViewCell> QMBestShowViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                   const NSIndexPath& ip) {
    auto cell = cv.dequeueReusableCellWithReuseIdentifier(kBestShowCell, ip);
    const auto index = static_cast<std::size_t>(ip.item());
    if (cell && index < items.size()) {
        QMRouter::to<QMHomeRoutes>()->showBestShow(*cell, items[index],
               guarded(this, [](QMBestShowViewController& page, const std::shared_ptr<QMHomeShowRecommendModel>& work) {
                   if (work) page.showPersonHomePageWithUID(work->uid);
               }));
    }
    return cell;
}

void QMBestShowViewController::collectionViewDidSelectItemAtIndexPath(UICollectionView& cv, const NSIndexPath& ip) {
    cv.deselectItemAtIndexPath(ip, true);
    const auto index = static_cast<std::size_t>(ip.item());
    if (index >= items.size()) return;
    auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(static_cast<long>(longLongValue(items[index]->identifier)), 2, false);
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}
