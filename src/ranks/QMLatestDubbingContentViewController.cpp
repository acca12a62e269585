#include "src/ranks/QMLatestDubbingContentViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/device/CLLocationManager.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/ranks/api/QMConcernFeedModel.h"
#include "src/ranks/api/QMLatestDubbingService.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/api/QMLatestFeedModel.h"
#include "src/ranks/api/QMLatestFeedService.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kLatestContentLoginChanged = "QMUserLoginDidChangeNotification";
}

QMLatestDubbingContentViewController::QMLatestDubbingContentViewController() = default;

QMLatestDubbingContentViewController::~QMLatestDubbingContentViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::string QMLatestDubbingContentViewController::distanceText(double metres) {
    if (metres < 100) return "100m内";
    if (metres < 500) return "500m内";
    char text[48];
    std::snprintf(text, sizeof text, "%.2fkm", metres / 1000);
    return text;
}

std::string QMLatestDubbingContentViewController::makeCountStringWithCount(long long count) {
    return QMLatestFeedModel::countString(count);
}

CGFloat QMLatestDubbingContentViewController::talentRowHeight(CGFloat w) {
    return QMLatestDubbingSystemTableViewCell::rowHeight(w);
}

CGFloat QMLatestDubbingContentViewController::workRowHeight(CGFloat w) {
    return QMNewUserDubbingTableViewCell::rowHeight(w);
}

// --- set-up ---

void QMLatestDubbingContentViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    dataArray.clear();
    lbsService = std::make_shared<QMLBSService>();
    dubbingService = std::make_shared<QMLatestDubbingService>();

    // A tap on the empty or failed look reloads for a logged-in viewer and asks a guest to log in.
    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) {
        if (QMLoginManager::sharedManager().hasLogin()) page.loginChangeRefresh();
        else page.showLogin();
    });

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMFeedPageIds::list);
    tableView->registerClass(kQMLatestDubbingSystemTableViewCellIdentifier,
                             [](const std::string& id) { return QMLatestDubbingSystemTableViewCell::create(id); });
    tableView->registerClass(kQMNewUserDubbingTableViewCellIdentifier,
                             [](const std::string& id) { return QMNewUserDubbingTableViewCell::create(id); });
    tableView->allowsSelection = false;
    tableView->setDataSourceAndDelegate(self<QMLatestDubbingContentViewController>());
    view()->addSubview(tableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestDataFromServer(kPullDown); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.requestDataFromServer(kLoadMore); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);

    if (type == kFollowing) {
        topFriendContentView = QMCommonFriendEntranceView::create({0, 0, view()->bounds().size.width, kFriendBarHeight});
        markView(*topFriendContentView, QMFeedPageIds::friendBar);
        topFriendContentView->setTitle("您有好友加入，快去关注吧！");
        topFriendContentView->setTouchContentViewBlock(guarded(this, [](auto& page) { page.showNewFriendList(); }));
        view()->addSubview(topFriendContentView);
    }
    // The loading overlay stays over the list and the bar.
    view()->bringSubviewToFront(loadingView);

    loginChangeRefresh();
    NSNotificationCenter::defaultCenter().addObserver(
        self<QMLatestDubbingContentViewController>(), kLatestContentLoginChanged,
        guarded(this, [](auto& page, const NSNotification&) { page.loginChangeRefresh(); }));
}

void QMLatestDubbingContentViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    if (topFriendContentView) {
        topFriendContentView->setFrame({0, 0, b.size.width, kFriendBarHeight});
        tableView->setFrame({0, kFriendBarHeight, b.size.width, std::max<CGFloat>(b.size.height - kFriendBarHeight, 0)});
    } else {
        tableView->setFrame(b);
    }
}

// --- loading ---

void QMLatestDubbingContentViewController::loginChangeRefresh() {
    if (type == kFollowing && !QMLoginManager::sharedManager().hasLogin()) {
        loadingView->emptyWithTitle(std::string("暂时还没有登录哦~"), std::string("点击登录"));
        return;
    }
    if (type == kNearby) {
        // The place is asked for on every reload; pull-down and load-more reuse it.
        loadingView->showAnimated(true, guarded(this, [](auto& page, bool) {
            page.lbsService->latitudeAndLongtitude(
                guarded(&page, [](auto& p, double latitude, double longitude) {
                    p.currentLatitude = latitude;
                    p.currentLongtitude = longitude;
                    p.requestDataFromServer(kFirstLoad);
                }),
                guarded(&page, [](auto& p) { p.loadingView->failedWithTitle(std::string("请去设置打开位置权限")); }));
        }));
        return;
    }
    loadingView->showAnimated(true, guarded(this, [](auto& page, bool) { page.requestDataFromServer(kFirstLoad); }));
}

void QMLatestDubbingContentViewController::requestDataFromServer(long loadType) {
    const long start = loadType == kLoadMore ? static_cast<long>(dataArray.size()) : 0;
    auto failure = guarded(this, [loadType](auto& page, const QMNetReply&) {
        page.loadingView->hide();
        page.endRefreshing();
        if (loadType == kFirstLoad) page.loadingView->failed();
        else page.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
    });
    switch (type) {
        case kFollowing:
            // The following feed's rows hold a feed item or an advert; the page lists the items.
            QMLatestFeedService::getConcernFeedsWithStartIndex(
                start, kRows,
                guarded(this, [loadType](auto& page, const QMReply<QMList<QMConcernFeedModel>>& reply) {
                    const auto feeds = reply.rows();
                    std::vector<std::shared_ptr<QMLatestFeedModel>> rows;
                    for (const auto& row : feeds)
                        if (row && row->type == QMConcernFeedModel::kFeeds && row->feedModel) rows.push_back(row->feedModel);
                    page.handleReply(loadType, reply, std::move(rows), feeds.size());
                }),
                std::move(failure));
            return;
        case kNearby:
        case kCountry: {
            auto success = guarded(this, [loadType](auto& page, const QMReply<QMList<QMLatestFeedModel>>& reply) {
                auto rows = reply.rows();
                const auto arrived = rows.size();
                page.handleReply(loadType, reply, std::move(rows), arrived);
            });
            if (type == kNearby)
                QMLatestFeedService::getNearbyFeedsWithLongitude(currentLongtitude, currentLatitude, start, kRows, std::move(success),
                                                                 std::move(failure));
            else
                QMLatestFeedService::getCountryFeedsWithStartIndex(start, kRows, std::move(success), std::move(failure));
            return;
        }
        default:
            return;
    }
}

void QMLatestDubbingContentViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMLatestDubbingContentViewController::handleReply(long loadType, const QMNetReply& reply,
                                                       std::vector<std::shared_ptr<QMLatestFeedModel>> rows, std::size_t arrived) {
    endRefreshing();
    loadingView->hide();
    if (!reply.ok()) {
        if (loadType == kFirstLoad) loadingView->failed();
        else showHUDHintWithText(reply.msg.value_or(""));
        return;
    }
    if (arrived == 0) {
        if (loadType == kLoadMore) {
            refreshFooter->endRefreshingWithNoMoreData();
        } else {
            // The rows held stay behind the empty look.
            loadingView->emptyWithTitle(std::string("暂时还没有动态哦~"), std::string("点击刷新"));
        }
        return;
    }
    if (static_cast<long>(arrived) >= kRows) refreshFooter->resetNoMoreData();
    else refreshFooter->endRefreshingWithNoMoreData();
    if (loadType != kLoadMore) dataArray.clear();
    calculateAllThings(rows);
    dataArray.insert(dataArray.end(), rows.begin(), rows.end());
    refreshFooter->setHidden(false);
    tableView->reloadData();
}

const std::vector<std::shared_ptr<QMLatestFeedModel>>& QMLatestDubbingContentViewController::calculateAllThings(
    const std::vector<std::shared_ptr<QMLatestFeedModel>>& rows) const {
    const CLLocation here(currentLatitude, currentLongtitude);
    for (const auto& row : rows) {
        if (!row) continue;
        if (type == kNearby) row->distance = distanceText(here.distanceFromLocation(CLLocation(row->latitude, row->longitude)));
        row->prepareForDisplay();
    }
    return rows;
}

// --- actions ---

void QMLatestDubbingContentViewController::showLogin() {
    if (parentToLogin) parentToLogin();
    else QMLoginManager::sharedManager().showLoginViewSinceController(self<QMLatestDubbingContentViewController>());
}

void QMLatestDubbingContentViewController::pushHidingTabBar(const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return;
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, true);
}

void QMLatestDubbingContentViewController::showNewFriendList() {
    pushHidingTabBar(QMRouter::to<QMPeopleRoutes>()->newAddFriends());
}

void QMLatestDubbingContentViewController::toDubbingPage(const std::string& showID) {
    pushHidingTabBar(QMRouter::to<QMWorksRoutes>()->workDetail(std::atol(showID.c_str()), 0, false));
}

void QMLatestDubbingContentViewController::concernUserWithUserID(const std::string& userID, NSInteger, bool concern) {
    // A refused or failed follow changes nothing and shows nothing.
    dubbingService->concernUserWithUserID(
        userID, concern,
        guarded(this, [userID, concern](auto& page, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) return;
            if (concern) page.showHUDHintWithText("关注成功");
            for (auto& row : page.dataArray)
                if (row->userID == userID) row->isFollowing = concern;
            page.tableView->reloadData();
        }),
        nullptr);
}

// --- table ---

NSInteger QMLatestDubbingContentViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMLatestDubbingContentViewController::tableViewCellForRowAtIndexPath(UITableView& tv,
                                                                                                      const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    auto row = index < dataArray.size() ? dataArray[index] : nullptr;
    if (!row || !(row->isShowItem() || row->isTalentItem())) return std::make_shared<UITableViewCell>();
    const auto own = QMLoginUser::userID();
    const bool needConcern = type != kFollowing && (!own || row->userID != *own);
    auto concern = guarded(this, [index](auto& page, const std::string& userID, bool flag) {
        if (QMLoginManager::sharedManager().hasLogin()) page.concernUserWithUserID(userID, static_cast<NSInteger>(index), flag);
        else page.showLogin();
    });
    if (row->isShowItem()) {
        auto cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(kQMNewUserDubbingTableViewCellIdentifier, ip));
        cell->setNeedLocation(type == kNearby);
        cell->setNeedConcernButton(needConcern);
        cell->updateCellWithModel(row);
        cell->concernBlock = std::move(concern);
        cell->showDubbingBlock = guarded(this, [](auto& page, const std::string& showID) { page.toDubbingPage(showID); });
        cell->toUserBlock = guarded(this, [](auto& page, const std::string& userID) {
            // The viewer's own id makes no page: nothing opens.
            if (auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(userID)) page.pushHidingTabBar(person);
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<QMLatestDubbingSystemTableViewCell>(
        tv.dequeueReusableCellWithIdentifier(kQMLatestDubbingSystemTableViewCellIdentifier, ip));
    cell->setNeedLocation(type == kNearby);
    cell->setNeedConcernButton(needConcern);
    cell->updateCellWithModel(row);
    cell->concernBlock = std::move(concern);
    cell->talentImageBlock = guarded(this, [](auto& page, const std::string& shareUrl) {
        page.presentViewController(std::make_shared<QMTalentFeedWebViewController>(shareUrl), true);
    });
    return cell;
}

std::optional<CGFloat> QMLatestDubbingContentViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    const CGFloat w = UIScreen::mainScreen()->bounds().size.width;
    if (index < dataArray.size() && dataArray[index]->isTalentItem()) return talentRowHeight(w);
    return workRowHeight(w);
}
