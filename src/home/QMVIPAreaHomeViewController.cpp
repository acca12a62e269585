#include "src/home/QMVIPAreaHomeViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/graphics/UIColor.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/home/api/QMHomeService.h"
#include "src/home/modules/QMHomeBannerCollectionViewCell.h"
#include "src/home/api/QMHomeSectionModel.h"
#include "src/home/modules/QMVIPAreaHomeViewModel.h"
#include "src/net/QMLoginUser.h"

#include <algorithm>

void QMVIPAreaHomeViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    css = QMStyleSheet::currentStyleSheet();
    setTitle("会员专区");
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->minimumLineSpacing = 1;
    layout->minimumInteritemSpacing = 1;
    layout->sectionInset = {0, 0, 0, 0};
    collectionView = std::make_shared<UICollectionView>(view()->bounds(), layout);
    markView(*collectionView, QMVIPAreaHomeIds::modules);
    collectionView->alwaysBounceVertical = true;
    collectionView->setBackgroundColor(UIColor::whiteColor());
    QMHomeViewModel::registerViews(*collectionView);
    collectionView->setDataSourceAndDelegate(self<QMVIPAreaHomeViewController>());
    view()->addSubview(collectionView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(true); }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.showLoadingQueryData(); });
    loadingView->setTapGestureEnabled(true);
    viewModel = QMVIPAreaHomeViewModel::create(collectionView, {}, self<QMVIPAreaHomeViewController>());
    showLoadingQueryData();
}

void QMVIPAreaHomeViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    collectionView->setFrame(view()->bounds());
}

void QMVIPAreaHomeViewController::showLoadingQueryData() {
    loadingView->showAnimated(true, guarded(this, [](auto& page, bool) { page.queryData(false); }));
}

void QMVIPAreaHomeViewController::queryData(bool isRefresh) {
    QMHomeService::queryVIPHomeDataWithSuccessBlock(
        guarded(this, [isRefresh](auto& page, const QMReply<QMList<QMHomeSectionModel>>& reply) {
            page.refreshHeader->endRefreshing();
            if (reply.ok()) {
                if (reply.list) {
                    page.loadingView->hide();
                    page.parseHomeModuleData(reply.rows());
                } else if (!isRefresh) {
                    if (page.viewModel->numberOfSections() == 0) page.loadingView->emptyWithTitle(std::nullopt, std::nullopt);
                    else page.loadingView->hide();
                }
            } else {
                page.loadingView->failedWithTitle(reply.msg);
            }
            dispatch_async(dispatch_get_main_queue(), guarded(&page, [](auto& again) { again.collectionView->reloadData(); }));
        }),
        guarded(this, [isRefresh](auto& page, const QMNetReply&) {
            page.refreshHeader->endRefreshing();
            if (isRefresh) return;
            if (page.viewModel->numberOfSections() == 0) page.loadingView->failed();
            else page.loadingView->hide();
        }));
}

bool QMVIPAreaHomeViewController::isSupportedModule(const std::string& module) {
    static const std::vector<std::string> kSupported = {"slider", "channel", "best_show", "show", "course",
                                                        "month_hot_course", "album", "my_album", "pelmo", "ad"};
    return std::find(kSupported.begin(), kSupported.end(), module) != kSupported.end();
}

void QMVIPAreaHomeViewController::parseHomeModuleData(const std::vector<std::shared_ptr<QMHomeSectionModel>>& lists) {
    std::vector<std::shared_ptr<QMHomeSectionModel>> kept;
    for (const auto& section : lists) {
        if (!section || !isSupportedModule(section->module)) continue;
        const std::string& m = section->module;
        if (m == "pelmo") {
            if (QMLoginUser::isUserType(5)) kept.push_back(section);
        } else if (m == "ad") {
            continue;
        } else if (m == "slider") {
            // This page shows no outside-network adverts.
            auto& items = section->sliders;
            items.erase(std::remove_if(items.begin(), items.end(),
                                       [](const std::shared_ptr<QMAdvertisementModel>& a) { return !a || a->mainType == "third_advert"; }),
                        items.end());
            if (!items.empty()) kept.push_back(section);
        } else if (m == "channel") {
            if (section->channels.empty()) continue;
            section->filtChannels();
            kept.push_back(section);
        } else {
            kept.push_back(section);
        }
    }
    viewModel->setSectionModels(std::move(kept));
}

QMHomeViewModel& QMVIPAreaHomeViewController::homeViewModel() const { return *viewModel; }
