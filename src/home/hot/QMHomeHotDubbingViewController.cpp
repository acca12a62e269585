#include "src/home/hot/QMHomeHotDubbingViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "platform/ui/kit/WebImage.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/home/hot/QMHomeHotADTableViewCells.h"
#include "src/ads/api/QMInmobiResponseModel.h"
#include "platform/core/Log.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/controls/FLUITapGestureRecognizer.h"
#include "src/foundation/screens/NSArray+Extension.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/model/QMHotGroupModel.h"
#include "src/home/hot/QMHomeHotDubbingTableViewCell.h"
#include "src/home/api/QMHomeHotService.h"
#include "src/home/api/QMHotDubModel.h"
#include "src/im/api/QMIMManager.h"
#include "src/model/QMIMMessageModel.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/people/api/QMFollowChange.h"
#include "src/foundation/share/QMCommonShare.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPublishRoutes.h"
#include "src/ranks/api/QMLatestDubbingService.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"
#include "src/foundation/routes/QMGroupsRoutes.h"

namespace {

constexpr const char* kHotShareTitle = "#为电影配音学英语#";

std::string hotFormat(std::string format, const std::vector<std::string>& values) {
    for (const auto& v : values) {
        const auto at = format.find("%@");
        if (at == std::string::npos) break;
        format.replace(at, 2, v);
    }
    return format;
}

bool hotIsOwnWork(const QMHomeShowRecommendModel& work) {
    const auto me = QMLoginUser::userID();
    return me && !me->empty() && *me == work.uid;
}

std::shared_ptr<QMHotDubModel> hotRow(const std::vector<std::shared_ptr<Object>>& rows, NSInteger index) {
    // Rows of the hot list's replies; a row asked for past them (a player's stale row) is none.
    return std::dynamic_pointer_cast<QMHotDubModel>(NSArray_Extension::mr_objectAtIndex(rows, index));
}

}  // namespace

void QMHomeHotDubbingViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dubbingService = std::make_shared<QMLatestDubbingService>();
    advertService = std::make_shared<QMAdvertisementService>();
    followToken_ = QMFollowChange::observe(
        guarded(this, [](auto& page, const std::string& uid, bool following) { page.followDidChange(uid, following); }));

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMHomeHotDubbingIds::list);
    tableView->registerClass(kQMHomHotDubbingCellIdentifier,
                             [](const std::string& id) { return QMHomeHotDubbingTableViewCell::create(id); });
    tableView->registerClass(kQMHomeHotADVideoTableViewCell,
                             [](const std::string& id) { return QMHomeHotADVideoTableViewCell::create(id); });
    tableView->registerClass(kQMHomeHotADImageTableViewCell,
                             [](const std::string& id) { return QMHomeHotADImageTableViewCell::create(id); });
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->setDataSourceAndDelegate(self<QMHomeHotDubbingViewController>());
    view()->addSubview(tableView);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestDataFromServer(kLoadMore); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) {
        page.gotCount = 0;
        page.requestDataFromServer(kRefresh);
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);

    auto restart = guarded(this, [](auto& page) {
        page.gotCount = 0;
        page.requestDataFromServer(kFirstLoad);
    });
    loadingView->clickButtonBlock = [restart](const std::shared_ptr<Object>&) { restart(); };
    loadingView->setTapGestureEnabled(true);
    loadingView->showAnimated(true, [restart](bool) { restart(); });
}

void QMHomeHotDubbingViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    tableView->setFrame({0, 64, b.size.width, b.size.height - 64});
}

void QMHomeHotDubbingViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    MobClick::event("home_hot_dubbing");
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMHomeHotDubbingViewController::refrehData() {
    gotCount = 0;
    if (isViewLoaded()) requestDataFromServer(kRefresh);
}

void QMHomeHotDubbingViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMHomeHotDubbingViewController::requestDataFromServer(unsigned long mode) {
    if (!(mode == kLoadMore && advertLists && !advertLists->empty())) {
        advertLists.reset();
        queryAdvertList();
    }
    QMHomeHotService::getHomeHotVideoList(
        gotCount, kRows, currentLevel,
        guarded(this, [mode](auto& page, const QMReply<QMList<QMHotDubModel>>& reply) {
            page.endRefreshing();
            page.loadingView->hide();
            if (!reply.ok()) {
                if (mode == kFirstLoad) page.loadingView->failed();
                else page.showHUDHintWithText(reply.msg.value_or(""));
                return;
            }
            const auto rows = reply.rows();
            if (rows.empty()) {
                if (mode == kLoadMore) page.refreshFooter->endRefreshingWithNoMoreData();
                else page.loadingView->emptyWithTitle(std::string("暂时还没有更多"), std::nullopt);
                return;
            }
            page.refreshFooter->resetNoMoreData();
            if (mode != kLoadMore) page.dataArray.clear();
            page.gotCount += static_cast<long>(rows.size());
            page.dataArray.insert(page.dataArray.end(), rows.begin(), rows.end());
            page.loadAdsWithModels();
            page.makeRenderDataAndRefresh();
            page.takeDownPlayerWithoutAnimation();
        }),
        guarded(this, [mode](auto& page, const QMNetReply&) {
            page.endRefreshing();
            page.loadingView->hide();
            if (mode == kFirstLoad) page.loadingView->failed();
            else page.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

// --- adverts of the list ---

void QMHomeHotDubbingViewController::queryAdvertList() {
    advertService->getAdsWithType(
        10,
        guarded(this, [](auto& page, const QMReply<QMList<QMAdvertisementModel>>& reply) {
            if (!reply.ok()) return;
            page.advertLists = reply.rows();
            if (page.adsLoaderArray.size() < page.advertLists->size()) page.adsLoaderArray.resize(page.advertLists->size());
            if (!page.advertLists->empty() && page.needQueryAdsDetailAfterGotAds) page.loadAdsToCurrentIndex();
        }),
        nullptr);
}

void QMHomeHotDubbingViewController::loadAdsWithModels() {
    if (!advertLists) {
        needQueryAdsDetailAfterGotAds = true;
        return;
    }
    const std::size_t n = dataArray.size();
    const std::size_t index = n == 0 ? 0 : (n - 1) / kRows;
    if (index < advertLists->size()) queryAdsDetailWithModel((*advertLists)[index], index);
}

void QMHomeHotDubbingViewController::loadAdsToCurrentIndex() {
    const std::size_t n = dataArray.size();
    const std::size_t pages = std::min<std::size_t>((n + kRows - 1) / kRows, advertLists ? advertLists->size() : 0);
    for (std::size_t i = 0; i < pages; ++i) queryAdsDetailWithModel((*advertLists)[i], i);
    needQueryAdsDetailAfterGotAds = false;
}

void QMHomeHotDubbingViewController::queryAdsDetailWithModel(const std::shared_ptr<QMAdvertisementModel>& advert, std::size_t index) {
    if (!advert) return;
    if (advert->mainType == "third_advert") {
        const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
        if (adsLoaderArray.size() <= index) adsLoaderArray.resize(index + 1);
        auto& loader = adsLoaderArray[index];
        if (!loader) {
            loader = QMThirdPartyAdsLoader::create();
            loader->setController(self<QMHomeHotDubbingViewController>());
            loader->setDelegate(self<QMHomeHotDubbingViewController>());
        }
        const std::string placement = QMThirdPartyAdsLoader::placementId("hot_show", static_cast<unsigned long>(code));
        if (code >= 1 && code <= 4) loader->loadThirdPartyAdsWithType(static_cast<unsigned long>(code), placement);
        else if (code == 5) loader->loadThirdPartyAdsWithType(5, placement, 480, 360);
    } else if (advert->mainType == "video") {
        makeRenderDataAndRefresh();
    }
}

void QMHomeHotDubbingViewController::adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& adsObject,
                                                          unsigned long adsType, const std::shared_ptr<Object>& adModel) {
    for (std::size_t i = 0; i < adsLoaderArray.size(); ++i) {
        if (adsLoaderArray[i].get() != &loader) continue;
        if (advertLists && i < advertLists->size() && (*advertLists)[i]) {
            (*advertLists)[i]->thirdPartyAdsObject = adsObject;
            (*advertLists)[i]->thirdPartyModel = adModel;
        }
        break;
    }
    if (adsType == 5) inmobiModel = std::dynamic_pointer_cast<QMInmobiResponseModel>(adsObject);
    makeRenderDataAndRefresh();
}

void QMHomeHotDubbingViewController::adsLoaderLoadFailure(QMThirdPartyAdsLoader&, const NSError&, unsigned long) {
    Log::info("load ads fail");
}

std::vector<std::shared_ptr<Object>> QMHomeHotDubbingViewController::mergedRows(
    const std::vector<std::shared_ptr<QMHotDubModel>>& works, const std::vector<std::shared_ptr<QMAdvertisementModel>>& adverts) {
    std::vector<std::shared_ptr<Object>> rows(works.begin(), works.end());
    if (adverts.empty() || !adverts.front()) return rows;
    long at = adverts.front()->position.value_or(0) - 1;
    // A first place of 0 or less places no advert.
    if (at < 0) return rows;
    for (const auto& advert : adverts) {
        const bool ready = advert && (advert->thirdPartyAdsObject || advert->mainType == "video");
        if (!ready) {
            at += 10;
            continue;
        }
        if (static_cast<long>(rows.size()) < at) break;
        rows.insert(rows.begin() + at, advert);
        at += 11;
    }
    return rows;
}

void QMHomeHotDubbingViewController::makeRenderDataAndRefresh() {
    renderDataArray = mergedRows(dataArray, advertLists ? *advertLists : std::vector<std::shared_ptr<QMAdvertisementModel>>{});
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](auto& page) {
        page.tableView->reloadData();
        page.scrollViewDidScroll(*page.tableView);
    }));
}

void QMHomeHotDubbingViewController::showAdWebViewControllerWithTitle(const std::string& title, const std::string& urlString) {
    auto web = std::make_shared<QMCommonWebViewController>();
    web->urlString = urlString;
    web->titleStr = title;
    web->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(web, true);
}

NSInteger QMHomeHotDubbingViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(renderDataArray.size());
}

std::optional<CGFloat> QMHomeHotDubbingViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    return hotRow(renderDataArray, ip.row) ? W / 1.777777777 + 95 : W / 1.777777777 + 55;
}

std::shared_ptr<UITableViewCell> QMHomeHotDubbingViewController::tableViewCellForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    if (ip.row >= 0 && ip.row < static_cast<NSInteger>(renderDataArray.size()))
        if (auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(renderDataArray[static_cast<std::size_t>(ip.row)])) {
            const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
            if (code == 5 || advert->mainType == "video") {
                auto video = std::dynamic_pointer_cast<QMHomeHotADVideoTableViewCell>(tv.dequeueReusableCellWithIdentifier(kQMHomeHotADVideoTableViewCell));
                video->videoViewWithAdModel(advert, self<QMHomeHotDubbingViewController>());
                video->videoPlayImage->setHidden(false);
                video->setIndexPath(ip);
                bindPlayTap(video->backView, ip.row);
                video->setOnTouchDetailBlock(guarded(this, [code](auto& page, const std::string& title, const std::string& url) {
                    if (code == 5 && page.inmobiModel)
                        for (const auto& tracking : page.inmobiModel->clickTracking) uploadTrackWithUrlString(tracking);
                    page.showAdWebViewControllerWithTitle(title, url);
                }));
                return video;
            }
            auto image = std::dynamic_pointer_cast<QMHomeHotADImageTableViewCell>(tv.dequeueReusableCellWithIdentifier(kQMHomeHotADImageTableViewCell));
            image->setSuperTableView(tableView);
            image->updateCellWithThirdPartyAdsModel(advert);
            image->setIndexPath(ip);
            return image;
        }
    auto cell = std::dynamic_pointer_cast<QMHomeHotDubbingTableViewCell>(tv.dequeueReusableCellWithIdentifier(kQMHomHotDubbingCellIdentifier));
    auto row = hotRow(renderDataArray, ip.row);
    if (!cell || !row) return cell ? cell : std::make_shared<UITableViewCell>();
    cell->videoViewWithModel(row, self<QMHomeHotDubbingViewController>());
    cell->indexPath = ip;
    if (row->isWork()) {
        std::weak_ptr<QMHomeHotDubbingTableViewCell> weakCell = cell;
        cell->concernBlock = guarded(this, [weakCell](auto& page, const std::string& uid) { page.concernUser(uid, weakCell.lock()); });
    }
    cell->videoPlayImage->setHidden(false);
    // One share tap per cell, bound to the row it shows now.
    if (!cell->shareTap) {
        cell->shareTap = UIGestureRecognizer_Blocks::instanceWithActionBlock<FLUITapGestureRecognizer>(
            guarded(this, [](auto& page, const std::shared_ptr<UIGestureRecognizer>& recognizer) {
                if (auto tap = std::dynamic_pointer_cast<FLUITapGestureRecognizer>(recognizer)) page.didClickShareTap(tap->tag);
            }));
        cell->tapView->addGestureRecognizer(cell->shareTap);
    }
    cell->shareTap->tag = ip.row;
    cell->tapView->userInteractionEnabled = true;
    bindPlayTap(cell->backView, ip.row);
    return cell;
}

void QMHomeHotDubbingViewController::bindPlayTap(const std::shared_ptr<UIView>& backView, NSInteger row) {
    if (!backView) return;
    // One play tap per picture area, bound to the row the cell shows now.
    std::shared_ptr<FLUITapGestureRecognizer> tap;
    for (const auto& recognizer : backView->gestureRecognizers())
        if ((tap = std::dynamic_pointer_cast<FLUITapGestureRecognizer>(recognizer))) break;
    if (!tap) {
        tap = UIGestureRecognizer_Blocks::instanceWithActionBlock<FLUITapGestureRecognizer>(
            guarded(this, [](auto& page, const std::shared_ptr<UIGestureRecognizer>& recognizer) { page.startPlayVideo(recognizer); }));
        backView->addGestureRecognizer(tap);
    }
    tap->tag = row;
    backView->userInteractionEnabled = true;
}

void QMHomeHotDubbingViewController::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    if (ip.row >= 0 && ip.row < static_cast<NSInteger>(renderDataArray.size()))
        if (auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(renderDataArray[static_cast<std::size_t>(ip.row)])) {
            static const char* const kClicks[] = {"", "baidu", "tencent", "harmight", "xunfei", "inmobi"};
            const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
            if (code >= 1 && code <= 5) MobClick::event("home_popula_adver", {{"click", kClicks[code]}});
            if (code == 2) {
                if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(advert->thirdPartyModel))
                    gdt->clickAd(std::dynamic_pointer_cast<GDTNativeAdData>(advert->thirdPartyAdsObject));
            } else if (code == 4) {
                if (auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(advert->thirdPartyModel))
                    ifly->clickAd(std::dynamic_pointer_cast<IFLYNativeAdData>(advert->thirdPartyAdsObject));
            } else if (code == 3) {
                if (auto harmight = std::dynamic_pointer_cast<QMHarmightAds>(advert->thirdPartyModel)) harmight->reportAdsClick();
                auto data = std::dynamic_pointer_cast<QMHarmightResponseModel>(advert->thirdPartyAdsObject);
                if (data && data->adsModel && data->adsModel->bannerModel)
                    showAdWebViewControllerWithTitle(data->adsModel->bannerModel->title, data->adsModel->bannerModel->pageUrlString);
            } else if (code == 5) {
                if (inmobiModel) {
                    for (const auto& tracking : inmobiModel->clickTracking) uploadTrackWithUrlString(tracking);
                    showAdWebViewControllerWithTitle(inmobiModel->title, inmobiModel->clickUrlString);
                }
            } else if (advert->mainType == "video") {
                showAdWebViewControllerWithTitle(advert->title, advert->tintUrlString);
            }
            tv.deselectRowAtIndexPath(ip, true);
            return;
        }
    auto row = hotRow(renderDataArray, ip.row);
    if (!row) return;
    if (row->isWork() && row->showModel) {
        MobClick::event("home_hot_dubbing_details");
        auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(integerValue(row->showModel->identifier), 0, false);
        if (!detail) return;
        detail->hidesBottomBarWhenPushed = true;
        if (auto nav = navigationController()) nav->pushViewController(detail, true);
    } else if (row->isAdvert() && row->adsModel) {
        auto web = std::make_shared<QMCommonWebViewController>();
        web->urlString = row->adsModel->url;
        web->hidesBottomBarWhenPushed = true;
        if (auto nav = navigationController()) nav->pushViewController(web, true);
    }
}

// --- follow ---

void QMHomeHotDubbingViewController::concernUser(const std::string& uid, const std::shared_ptr<QMHomeHotDubbingTableViewCell>& cell) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMHomeHotDubbingViewController>());
        return;
    }
    std::weak_ptr<QMHomeHotDubbingTableViewCell> weakCell = cell;
    auto work = cell && cell->model ? cell->model->showModel : nullptr;
    followingFromHere_ = uid;
    dubbingService->concernUserWithUserID(
        uid, true,
        guarded(this, [weakCell, work, uid](auto& page, const QMReply<QMRawData>& reply) {
            if (page.followingFromHere_ == uid) page.followingFromHere_.clear();
            if (!reply.ok()) return;
            if (work) work->isFollowing = 1;
            if (auto shown = weakCell.lock()) shown->concernButton->setEnabled(false);
            // The author's other works in the list are followed now too: their rows show it
            // when they are filled again, as the rows on screen do at once.
            bool others = false;
            for (const auto& row : page.dataArray) {
                auto shows = row ? row->showModel : nullptr;
                if (!shows || shows == work || shows->uid != uid || shows->isFollowing.value_or(0) != 0) continue;
                shows->isFollowing = 1;
                others = true;
            }
            if (others) page.refreshVisibleFollowButtons();
        }),
        guarded(this, [uid](auto& page, const QMNetReply&) {
            if (page.followingFromHere_ == uid) page.followingFromHere_.clear();
        }));
}

void QMHomeHotDubbingViewController::followDidChange(const std::string& uid, bool following) {
    // This page's own follow marks its rows itself when the reply comes (the tapped row keeps
    // its followed button).
    if (following && uid == followingFromHere_) return;
    bool changed = false;
    for (const auto& row : dataArray) {
        auto shows = row ? row->showModel : nullptr;
        if (!shows || shows->uid != uid || (shows->isFollowing.value_or(0) != 0) == following) continue;
        shows->isFollowing = following ? 1 : 0;
        changed = true;
    }
    if (changed) refreshVisibleFollowButtons();
}

void QMHomeHotDubbingViewController::refreshVisibleFollowButtons() {
    if (!tableView) return;
    for (const auto& shown : tableView->visibleCells()) {
        auto cell = std::dynamic_pointer_cast<QMHomeHotDubbingTableViewCell>(shown);
        auto work = cell && cell->model ? cell->model->showModel : nullptr;
        if (!work) continue;
        if (work->isFollowing.value_or(0) != 0) {
            if (cell->concernButton->isEnabled()) cell->concernButton->setHidden(true);
        } else {
            cell->concernButton->setHidden(false);
            cell->concernButton->setEnabled(true);
        }
    }
}

// --- share ---

std::pair<std::string, std::string> QMHomeHotDubbingViewController::shareTexts(const QMHomeShowRecommendModel& work, long index) {
    const std::string name = hotIsOwnWork(work) ? QMLoginUser::nickname().value_or("") : work.nickname;
    if (index == 0 || index == 3) return {hotFormat("%@的配音作品《%@》", {name, work.courseTitle}), "通过「英语Tovimo」录制"};
    return {kHotShareTitle, hotFormat("我分享了%@的配音作品《%@》,快来看看吧", {name, work.courseTitle})};
}

void QMHomeHotDubbingViewController::didClickShareTap(NSInteger index) {
    MobClick::event("home_hot_dubbing_share");
    auto row = hotRow(renderDataArray, index);
    if (!row) return;
    if (row->isWork() && row->showModel) {
        shareModel = row->showModel;
        auto thumbnail = std::make_shared<UIImageView>(CGRect{0, 0, 100, 100});
        UIImageView_WebCache::setImageWithURL(thumbnail, shareModel->pic, UIImage::imageNamed("default_avatar"));
        auto content = std::make_shared<QMCommonShareContent>();
        content->dataType = 2;
        content->title = kHotShareTitle;
        if (thumbnail->image()) content->thumbnailData = UIImagePNGRepresentation(thumbnail->image());
        content->webpageUrl = shareModel->shareUrl;
        showSharePanel(content, true, shareModel);
    } else if (row->isAdvert() && row->adsModel) {
        auto advert = row->adsModel;
        auto thumbnail = std::make_shared<UIImageView>(CGRect{0, 0, 100, 100});
        UIImageView_WebCache::setImageWithURL(
            thumbnail, advert->sharepicUrl, nullptr, 0, {},
            guarded(this, [advert, thumbnail](auto& page, const std::shared_ptr<UIImage>& image, const std::optional<NSError>&,
                                              ImageCacheType, const std::string&) {
                auto content = std::make_shared<QMCommonShareContent>();
                content->dataType = 2;
                content->title = advert->title;
                content->desc = advert->content;
                if (image) content->thumbnailData = UIImagePNGRepresentation(image);
                content->webpageUrl = advert->url;
                page.showSharePanel(content, false, nullptr);
            }));
    }
}

void QMHomeHotDubbingViewController::showSharePanel(const std::shared_ptr<QMCommonShareContent>& content, bool withGroup,
                                                    const std::shared_ptr<QMHomeShowRecommendModel>& work) {
    std::vector<std::string> titles = {"微信好友", "微信朋友圈", "新浪微博", "QQ好友", "QQ空间"};
    std::vector<std::string> images = {"share_btn_wechat", "share_btn_moments", "share_btn_weibo", "share_btn_qq", "share_btn_qzone"};
    if (withGroup) {
        titles.push_back("小组");
        images.push_back("share_group");
    }
    std::vector<std::shared_ptr<UIImage>> pictures;
    for (const auto& name : images) pictures.push_back(UIImage::imageNamed(name));
    QMSharePanelItems items{"分享至", titles, pictures};
    shareView = QMRouter::to<QMPublishRoutes>()->sharePanel(items, nullptr, guarded(this, [content, work](auto& page, long index) {
        page.shareView = nullptr;
        if (index < 0) {
            MobClick::event("user_interface_share", {{"S", "sharecancel"}});
            return;
        }
        if (index == 5) {
            MobClick::event("user_interface_share", {{"D", "sharetogroup"}});
            page.showGroupViewController();
            return;
        }
        if (work) std::tie(content->title, content->desc) = shareTexts(*work, index);
        QMCommonShare::sharedInstance()->shareContent(content, index + 3, guarded(&page, [](auto& again, long code, const std::string&) {
            if (code == 1) again.showHUDHintWithText("分享成功");
            else if (code == 4) again.showHUDHintWithText("您的手机不支持分享到该APP");
        }));
    }));
}

// --- send to a group ---

void QMHomeHotDubbingViewController::showGroupViewController() {
    auto picker = QMRouter::to<QMGroupsRoutes>()->groupPicker(QMGroupPickerOpening{.delegate = self<QMHomeHotDubbingViewController>()});
    if (!picker) return;
    picker->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void QMHomeHotDubbingViewController::groupsSelectViewControllerDidSelectGroup(QMMyGroupsSelectViewController&,
                                                                             const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group || !shareModel) return;
    auto message = QMMessageBaseModel::groupCard(*group, 3);
    auto& im = *message->imMessage;
    im.dataUrl = shareModel->pic;
    im.dataId = shareModel->identifier;
    im.dataName = hotIsOwnWork(*shareModel) ? "我分享了我配音的作品,求点评 !"
                                            : hotFormat("我分享了%@配音的《%@》,向大神致敬 !", {shareModel->nickname, shareModel->courseTitle});
    im.content = hotFormat("%@的配音作品《%@》", {shareModel->nickname, shareModel->courseTitle});
    // The hint follows the send's outcome: a message that never left is not reported as shared.
    QMIMManager::shareManager()->sendMessage(message->imMessage, 3, guarded(this, [](auto& page, long code, long, const std::string&) {
        page.showHUDHintWithText(code == 0 ? "分享成功" : "分享失败，请稍后再试");
    }));
}
