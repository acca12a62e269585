#include "src/ranks/QMHomeConcernListViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/ads/AdNetworks.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/ads/api/QMAdvertisementService.h"
#include "src/ranks/QMConcernAdsTableViewCell.h"
#include "src/ads/api/QMHarmightAds.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginManager.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMULUserModel.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMLatestFeedService.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <algorithm>

namespace {
constexpr const char* kConcernListLoginChanged = "QMUserLoginDidChangeNotification";
constexpr const char* kConcernListLoggedOut = "QMUserLoginoutDidChangeNotification";
constexpr const char* kConcernListWorkUploaded = "QMUserDubbingDidUploadSuccessNotification";
constexpr const char* kConcernListPlainCell = "kQMConcernListPlainCellIdentifier";
constexpr CGFloat kConcernListTop = 64, kConcernListBarHeight = 45;

const char* concernListNetworkName(long code) {
    switch (code) {
        case 1: return "baidu";
        case 2: return "tencent";
        case 3: return "harmight";
        case 4: return "xunfei";
        default: return "";
    }
}
}  // namespace

QMHomeConcernListViewController::QMHomeConcernListViewController() = default;

QMHomeConcernListViewController::~QMHomeConcernListViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::string QMHomeConcernListViewController::placementID(long networkCode) {
    return QMThirdPartyAdsLoader::placementId("follow_list", static_cast<unsigned long>(networkCode));
}

std::string QMHomeConcernListViewController::makeCountStringWithCount(long long count) {
    return QMLatestFeedModel::countString(count);
}

// --- set-up ---

void QMHomeConcernListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    loginChangeRefresh();
    loadingView->button->setTitle(std::string("发现更多好友"));
    loadingView->setButtonSize({130, 36});
    loadingView->clickButtonBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) {
        page.pushHidingTabBar(QMRouter::to<QMPeopleRoutes>()->findFriend());
    });
    auto& centre = NSNotificationCenter::defaultCenter();
    for (const char* name : {kConcernListLoginChanged, kConcernListWorkUploaded})
        centre.addObserver(self<QMHomeConcernListViewController>(), name,
                           guarded(this, [](auto& page, const NSNotification&) { page.loginChangeRefresh(); }));
    // A logout leaves nothing of the former user's feed on screen.
    centre.addObserver(self<QMHomeConcernListViewController>(), kConcernListLoggedOut,
                       guarded(this, [](auto& page, const NSNotification&) { page.loggedOut(); }));
    queryAdsData();
}

void QMHomeConcernListViewController::setupData() {
    dataArray.clear();
    adsLoaderArray.clear();
    adsService = std::make_shared<QMAdvertisementService>();
}

void QMHomeConcernListViewController::setupView() {
    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) {
        if (QMLoginManager::sharedManager().hasLogin()) page.loginChangeRefresh();
        else page.showLogin();
    });
    const CGRect b = view()->bounds();
    tableView = std::make_shared<UITableView>(CGRect{0, kConcernListTop, b.size.width, b.size.height - kConcernListTop},
                                              UITableViewStyle::Plain);
    markView(*tableView, QMConcernListIds::list);
    tableView->registerClass(kQMNewUserDubbingTableViewCellIdentifier,
                             [](const std::string& id) { return QMNewUserDubbingTableViewCell::create(id); });
    tableView->registerClass(kQMLatestDubbingSystemTableViewCellIdentifier,
                             [](const std::string& id) { return QMLatestDubbingSystemTableViewCell::create(id); });
    tableView->registerClass(kQMConcernAdsTableViewCellIdentifier,
                             [](const std::string& id) { return QMConcernAdsTableViewCell::create(id); });
    tableView->registerClass<UITableViewCell>(kConcernListPlainCell);
    tableView->setDataSourceAndDelegate(self<QMHomeConcernListViewController>());
    view()->addSubview(tableView);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestDataFromServer(kNextPage); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) {
        page.gotCount = 0;
        page.requestDataFromServer(kRefresh);
        page.isPullRefresh = true;
        page.adsArray.reset();
        page.queryAdsData();
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);

    topFriendContentView = QMCommonFriendEntranceView::create({0, kConcernListTop, b.size.width, 0});
    markView(*topFriendContentView, QMConcernListIds::friendBar);
    topFriendContentView->setTitle("您有好友加入，快去关注吧！");
    topFriendContentView->setTouchContentViewBlock(guarded(this, [](auto& page) {
        page.sentNewFriendsHasRead();
        page.showNewFriendList();
    }));
    view()->addSubview(topFriendContentView);
    topAddMoreFriendView = QMCommonFriendEntranceView::create({0, kConcernListTop, b.size.width, 0});
    markView(*topAddMoreFriendView, QMConcernListIds::moreFriendsBar);
    topAddMoreFriendView->setTitle("关注更多好友，查看更多动态");
    topAddMoreFriendView->setTouchContentViewBlock(guarded(this, [](auto& page) {
        page.showTopAddFriendsView(false);
        page.pushHidingTabBar(QMRouter::to<QMPeopleRoutes>()->findFriend());
    }));
    view()->addSubview(topAddMoreFriendView);
}

void QMHomeConcernListViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    queryNewFriendsData();
    // An empty feed asks the viewer to follow people and covers the list (no pull-down reaches
    // it): back from following someone, or on coming to this page again, it loads anew.
    if (loadingView && loadingView->status == QMLoadingView::kStatusEmpty && QMLoginManager::sharedManager().hasLogin())
        loginChangeRefresh();
    if (tableView) {
        if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
    }
}

void QMHomeConcernListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGFloat w = view()->bounds().size.width;
    topFriendContentView->setFrame({0, kConcernListTop, w, topFriendContentShow ? kConcernListBarHeight : 0});
    topAddMoreFriendView->setFrame({0, kConcernListTop, w, topAddMoreFriendShow ? kConcernListBarHeight : 0});
    refreshTableViewTop();
}

// --- loading ---

void QMHomeConcernListViewController::loginChangeRefresh() {
    if (QMLoginManager::sharedManager().hasLogin()) {
        loadingView->showAnimated(true, guarded(this, [](auto& page, bool) {
            page.gotCount = 0;
            page.requestDataFromServer(kFirstPage);
        }));
    } else {
        loadingView->emptyWithTitle(std::string("暂时还没有登录哦~"), std::string("点击登录"), UIImage::imageNamed("common_dataempty"), true);
    }
}

void QMHomeConcernListViewController::loggedOut() {
    dataArray.clear();
    gotCount = 0;
    latestModelID.clear();
    makeRenderDataAndRefresh();
    loginChangeRefresh();
}

void QMHomeConcernListViewController::refrehData() {
    gotCount = 0;
    if (adsArray && !adsArray->empty()) {
        requestDataFromServer(kRefresh);
        return;
    }
    adsArray.reset();
    queryAdsData();
    requestDataFromServer(kRefresh);
}

void QMHomeConcernListViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMHomeConcernListViewController::requestDataFromServer(long mode) {
    QMLatestFeedService::getConcernFeedsWithStartIndex(
        gotCount, kRows,
        guarded(this, [mode](auto& page, const QMReply<QMList<QMConcernFeedModel>>& reply) {
            page.handleReply(mode, reply);
        }),
        guarded(this, [mode](auto& page, const QMNetReply&) {
            page.loadingView->hide();
            page.endRefreshing();
            if (mode == kFirstPage) page.loadingView->failed();
            else page.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

void QMHomeConcernListViewController::handleReply(long mode, const QMReply<QMList<QMConcernFeedModel>>& reply) {
    const auto rows = reply.rows();
    endRefreshing();
    loadingView->hide();
    const long n = static_cast<long>(rows.size());
    if (reply.ok() && n > 0) {
        if (n >= kRows) refreshFooter->resetNoMoreData();
        else refreshFooter->endRefreshingWithNoMoreData();
        if (mode != kNextPage) {
            dataArray.clear();
            if (isPullRefresh || mode == kRefresh) {
                compareNewestItem(rows);
            } else if (latestModelID.empty()) {
                for (const auto& row : rows)
                    if (row && row->feedModel) { latestModelID = row->feedModel->identifier; break; }
            }
        }
        isPullRefresh = false;
        gotCount += n;
        const auto kept = calculateAllThings(rows);
        dataArray.insert(dataArray.end(), kept.begin(), kept.end());
        loadAdsWithModels();
        makeRenderDataAndRefresh();
    } else if (reply.ok()) {
        if (mode == kNextPage) {
            refreshFooter->endRefreshingWithNoMoreData();
        } else {
            loadingView->emptyWithTitle(std::string("关注你的好友，让这里都是你想看的"), std::nullopt,
                                        UIImage::imageNamed("home_img_follow_bg"), false);
        }
    } else if (mode == kFirstPage) {
        loadingView->failed();
    } else {
        showHUDHintWithText(reply.msg.value_or(""));
    }
}

std::vector<std::shared_ptr<QMConcernFeedModel>> QMHomeConcernListViewController::calculateAllThings(
    const std::vector<std::shared_ptr<QMConcernFeedModel>>& rows) {
    std::vector<std::shared_ptr<QMConcernFeedModel>> kept;
    for (const auto& row : rows) {
        if (!row || row->type != QMConcernFeedModel::kFeeds) continue;
        if (row->feedModel) row->feedModel->prepareForDisplay();
        kept.push_back(row);
    }
    return kept;
}

void QMHomeConcernListViewController::compareNewestItem(const std::vector<std::shared_ptr<QMConcernFeedModel>>& rows) {
    for (const auto& row : rows) {
        if (!row || !row->feedModel) continue;
        if (row->feedModel->identifier == latestModelID) {
            showTopAddFriendsView(true);
        } else {
            showTopAddFriendsView(false);
            latestModelID = row->feedModel->identifier;
        }
        return;
    }
}

// --- adverts ---

void QMHomeConcernListViewController::queryAdsData() {
    adsService->getAdsWithType(
        kAdsType,
        guarded(this, [](auto& page, const QMReply<QMList<QMAdvertisementModel>>& reply) {
            if (!reply.ok()) {
                page.retryAdsLater();
                return;
            }
            page.adsRetries_ = 0;
            page.adsArray = reply.rows();
            page.adsLoaderArray.assign(page.adsArray->size(), nullptr);
            if (!page.adsArray->empty() && page.needQueryAdsDetailAfterGotAds) page.loadAdsToCurrentIndex();
        }),
        guarded(this, [](auto& page, const QMNetReply&) { page.retryAdsLater(); }));
}

void QMHomeConcernListViewController::retryAdsLater() {
    if (adsArray && !adsArray->empty()) return;
    if (adsRetries_ >= kAdsRetries) return;
    ++adsRetries_;
    dispatch_after(kAdsRetryDelay, dispatch_get_main_queue(), guarded(this, [](auto& page) {
        if (!page.adsArray || page.adsArray->empty()) page.queryAdsData();
    }));
}

void QMHomeConcernListViewController::loadAdsWithModels() {
    if (!adsArray) {
        needQueryAdsDetailAfterGotAds = true;
        return;
    }
    const std::size_t r = dataArray.size();
    const std::size_t a = r == 0 ? 0 : (r - 1) / 10;
    if (a < adsArray->size()) queryAdsDetailWithModel((*adsArray)[a], a);
}

void QMHomeConcernListViewController::loadAdsToCurrentIndex() {
    if (adsArray) {
        const std::size_t r = dataArray.size();
        const std::size_t upTo = std::min((r + 9) / 10, adsArray->size());
        for (std::size_t i = 0; i < upTo; ++i) queryAdsDetailWithModel((*adsArray)[i], i);
    }
    needQueryAdsDetailAfterGotAds = false;
}

void QMHomeConcernListViewController::queryAdsDetailWithModel(const std::shared_ptr<QMAdvertisementModel>& advert,
                                                              std::size_t index) {
    if (!advert || advert->mainType != "third_advert" || index >= adsLoaderArray.size()) return;
    const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
    if (!adsLoaderArray[index]) {
        auto loader = QMThirdPartyAdsLoader::create();
        loader->setController(self<QMHomeConcernListViewController>());
        loader->setDelegate(self<QMHomeConcernListViewController>());
        adsLoaderArray[index] = loader;
    }
    if (code >= 1 && code <= 4) adsLoaderArray[index]->loadThirdPartyAdsWithType(static_cast<unsigned long>(code), placementID(code));
}

void QMHomeConcernListViewController::adsLoaderLoadSuccess(QMThirdPartyAdsLoader& loader, const std::shared_ptr<Object>& ads,
                                                           unsigned long, const std::shared_ptr<Object>& adModel) {
    for (std::size_t i = 0; i < adsLoaderArray.size(); ++i) {
        if (adsLoaderArray[i].get() != &loader) continue;
        if (adsArray && i < adsArray->size()) {
            (*adsArray)[i]->thirdPartyAdsObject = ads;
            (*adsArray)[i]->thirdPartyModel = adModel;
        }
        break;
    }
    makeRenderDataAndRefresh();
}

void QMHomeConcernListViewController::adsLoaderLoadFailure(QMThirdPartyAdsLoader&, const NSError&, unsigned long) {
    Log::info("load ads fail");
}

bool QMHomeConcernListViewController::canShowAdvert(const QMAdvertisementModel& advert) {
    return (advert.thirdPartyAdsObject && advert.thirdPartyModel) || advert.mainType == "custom";
}

std::vector<std::pair<std::size_t, std::size_t>> QMHomeConcernListViewController::advertPlacement(
    const std::vector<std::shared_ptr<QMAdvertisementModel>>& adverts, std::size_t feedRows) {
    std::vector<std::pair<std::size_t, std::size_t>> placed;
    if (adverts.empty() || !adverts.front()) return placed;
    const long first = adverts.front()->position.value_or(0);
    if (first <= 0) return placed;
    std::size_t k = static_cast<std::size_t>(first - 1);
    std::size_t rows = feedRows;
    for (std::size_t i = 0; i < adverts.size(); ++i) {
        if (adverts[i] && canShowAdvert(*adverts[i])) {
            if (k > rows) break;
            placed.emplace_back(i, k);
            ++rows;
            k += 11;
        } else {
            k += 10;
        }
    }
    return placed;
}

void QMHomeConcernListViewController::makeRenderDataAndRefresh() {
    std::vector<std::shared_ptr<Object>> rows(dataArray.begin(), dataArray.end());
    if (adsArray) {
        for (const auto& [advert, index] : advertPlacement(*adsArray, dataArray.size()))
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index), (*adsArray)[advert]);
    }
    renderDataArray = std::move(rows);
    dispatch_async(dispatch_get_main_queue(), guarded(this, [](auto& page) { page.tableView->reloadData(); }));
}

// --- friend bars ---

void QMHomeConcernListViewController::queryNewFriendsData() {
    QMFriendsService::queryNewFriendsType(
        1, guarded(this, [](auto& page, const QMReply<QMList<QMULUserModel>>& reply) {
            if (!reply.ok() || !reply.list) return;
            page.updateTopFriendViewWithItems(reply.rows());
        }),
        nullptr);
}

void QMHomeConcernListViewController::updateTopFriendViewWithItems(const std::vector<std::shared_ptr<QMULUserModel>>& users) {
    if (users.empty() || topAddMoreFriendShow) {
        topFriendContentShow = false;
    } else {
        topFriendContentShow = true;
        std::vector<std::string> avatars;
        for (const auto& user : users)
            if (user && !user->ulAvatar.empty()) avatars.push_back(user->ulAvatar);
        topFriendContentView->updateRightIcons(avatars);
    }
    refreshTableViewTop();
}

void QMHomeConcernListViewController::sentNewFriendsHasRead() { QMFriendsService::queryNewFriendsType(2, nullptr, nullptr); }

void QMHomeConcernListViewController::showNewFriendList() {
    topFriendContentShow = false;
    refreshTableViewTop();
    pushHidingTabBar(QMRouter::to<QMPeopleRoutes>()->newAddFriends());
}

void QMHomeConcernListViewController::showTopAddFriendsView(bool show) {
    topAddMoreFriendShow = show && !topFriendContentShow;
    refreshTableViewTop();
}

void QMHomeConcernListViewController::refreshTableViewTop() {
    const CGRect b = view()->bounds();
    topFriendContentView->setFrame({0, kConcernListTop, b.size.width, topFriendContentShow ? kConcernListBarHeight : 0});
    topAddMoreFriendView->setFrame({0, kConcernListTop, b.size.width, topAddMoreFriendShow ? kConcernListBarHeight : 0});
    const CGFloat top = topFriendContentShow || topAddMoreFriendShow ? kConcernListTop + kConcernListBarHeight : kConcernListTop;
    tableView->setFrame({0, top, b.size.width, std::max<CGFloat>(b.size.height - top, 0)});
}

// --- navigation ---

void QMHomeConcernListViewController::showLogin() {
    if (parentToLogin) parentToLogin();
    else QMLoginManager::sharedManager().showLoginViewSinceController(self<QMHomeConcernListViewController>());
}

void QMHomeConcernListViewController::pushHidingTabBar(const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void QMHomeConcernListViewController::toDubbingPage(const std::string& showID) {
    pushHidingTabBar(QMRouter::to<QMWorksRoutes>()->workDetail(static_cast<long>(std::atoll(showID.c_str())), 0, false));
}

// --- table ---

NSInteger QMHomeConcernListViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(renderDataArray.size());
}

std::shared_ptr<UITableViewCell> QMHomeConcernListViewController::tableViewCellForRowAtIndexPath(UITableView& tv,
                                                                                                 const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    const auto item = index < renderDataArray.size() ? renderDataArray[index] : nullptr;
    if (auto advert = std::dynamic_pointer_cast<QMAdvertisementModel>(item)) {
        auto cell = std::dynamic_pointer_cast<QMConcernAdsTableViewCell>(tv.dequeueReusableCellWithIdentifier(kQMConcernAdsTableViewCellIdentifier, ip));
        cell->setSuperTableView(tableView);
        cell->updateCellWithThirdPartyAdsModel(advert);
        return cell;
    }
    auto row = std::dynamic_pointer_cast<QMConcernFeedModel>(item);
    auto feed = row ? row->feedModel : nullptr;
    if (feed && feed->isShowItem()) {
        auto cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(kQMNewUserDubbingTableViewCellIdentifier, ip));
        cell->setNeedConcernButton(false);
        cell->setNeedLocation(false);
        cell->updateCellWithModel(feed);
        cell->showDubbingBlock = guarded(this, [](auto& page, const std::string& showID) { page.toDubbingPage(showID); });
        cell->toUserBlock = guarded(this, [](auto& page, const std::string& userID) {
            if (auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(userID)) page.pushHidingTabBar(person);
        });
        return cell;
    }
    if (feed && feed->isTalentItem()) {
        auto cell = std::dynamic_pointer_cast<QMLatestDubbingSystemTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(kQMLatestDubbingSystemTableViewCellIdentifier, ip));
        cell->setNeedConcernButton(false);
        cell->updateCellWithModel(feed);
        cell->talentImageBlock = guarded(this, [](auto& page, const std::string& shareUrl) {
            page.presentViewController(std::make_shared<QMTalentFeedWebViewController>(shareUrl), true);
        });
        return cell;
    }
    return tv.dequeueReusableCellWithIdentifier(kConcernListPlainCell, ip);
}

std::optional<CGFloat> QMHomeConcernListViewController::tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    const auto item = index < renderDataArray.size() ? renderDataArray[index] : nullptr;
    const CGFloat w = tv.bounds().size.width;
    // Adverts and talent rows are lower here than on the feed pages: 70 over the cover.
    if (std::dynamic_pointer_cast<QMAdvertisementModel>(item)) return 70 + QMFeedAuthorTableViewCell::coverHeight(w);
    auto row = std::dynamic_pointer_cast<QMConcernFeedModel>(item);
    if (row && row->feedModel && row->feedModel->isTalentItem()) return 70 + QMFeedAuthorTableViewCell::coverHeight(w);
    return QMNewUserDubbingTableViewCell::rowHeight(w);
}

void QMHomeConcernListViewController::tableViewDidSelectRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    auto advert = index < renderDataArray.size() ? std::dynamic_pointer_cast<QMAdvertisementModel>(renderDataArray[index]) : nullptr;
    if (advert && advert->mainType == "third_advert") {
        const long code = QMAdvertisementService::getThirdPartyType(advert->subType);
        if (code >= 1 && code <= 4) MobClick::event("home_attention_adver", {{"click", concernListNetworkName(code)}});
        if (code == 2) {
            if (auto gdt = std::dynamic_pointer_cast<GDTNativeAd>(advert->thirdPartyModel))
                gdt->clickAd(std::dynamic_pointer_cast<GDTNativeAdData>(advert->thirdPartyAdsObject));
        } else if (code == 4) {
            if (auto ifly = std::dynamic_pointer_cast<IFLYNativeAd>(advert->thirdPartyModel))
                ifly->clickAd(std::dynamic_pointer_cast<IFLYNativeAdData>(advert->thirdPartyAdsObject));
        } else if (code == 3) {
            if (auto exchange = std::dynamic_pointer_cast<QMHarmightAds>(advert->thirdPartyModel)) {
                exchange->reportAdsClick();
                auto reply = std::dynamic_pointer_cast<QMHarmightResponseModel>(advert->thirdPartyAdsObject);
                if (!reply) reply = exchange->responseModel;
                auto banner = reply && reply->adsModel ? reply->adsModel->bannerModel : nullptr;
                auto web = std::make_shared<QMCommonWebViewController>();
                web->titleStr = banner ? banner->title : std::string();
                web->urlString = banner ? banner->pageUrlString : std::string();
                pushHidingTabBar(web);
            }
        }
    } else if (advert && !advert->tintUrlString.empty()) {
        auto web = std::make_shared<QMCommonWebViewController>();
        web->urlString = advert->tintUrlString;
        pushHidingTabBar(web);
    }
    tv.deselectRowAtIndexPath(ip, true);
}
