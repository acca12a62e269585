#include "src/ranks/QMLatestDubbingContentViewController.h"

#include "platform/device/CLLocationManager.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/ranks/QMLatestDubbingService.h"
#include "src/ranks/QMLatestDubbingSystemTableViewCell.h"
#include "src/ranks/QMLatestFeedModel.h"
#include "src/ranks/QMLatestFeedService.h"
#include "src/ranks/QMNewUserDubbingTableViewCell.h"
#include "src/ranks/QMTalentFeedWebViewController.h"
#include "src/works/QMDubbingCommentViewController.h"

#include <cstdio>
#include <cstdlib>

namespace {
constexpr const char* kLatestContentPlainCell = "kQMLatestContentPlainCellIdentifier";
}

QMLatestDubbingContentViewController::QMLatestDubbingContentViewController()
    : dubbingService(std::make_shared<QMLatestDubbingService>()) {}

std::string QMLatestDubbingContentViewController::distanceText(double metres) {
    if (metres < 100) return "100m内";
    if (metres < 500) return "500m内";
    char text[48];
    std::snprintf(text, sizeof text, "%.2fkm", metres / 1000);
    return text;
}

void QMLatestDubbingContentViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    tableView->registerClass(kQMNewUserDubbingTableViewCellIdentifier,
                             [](const std::string& id) { return QMNewUserDubbingTableViewCell::create(id); });
    tableView->registerClass(kQMLatestDubbingSystemTableViewCellIdentifier,
                             [](const std::string& id) { return QMLatestDubbingSystemTableViewCell::create(id); });
    tableView->registerClass<UITableViewCell>(kLatestContentPlainCell);
    tableView->setDataSourceAndDelegate(self<QMLatestDubbingContentViewController>());
    view()->addSubview(tableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(false); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.queryData(true); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);
    loadingView->setTapGestureEnabled(true);
    loadingView->tapViewBlock = guarded(this, [](auto& page, const std::shared_ptr<Object>&) { page.firstLoad(); });
    firstLoad();
}

void QMLatestDubbingContentViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    tableView->setFrame(view()->bounds());
}

void QMLatestDubbingContentViewController::firstLoad() {
    loadingView->showAnimated(true, nullptr);
    queryData(false);
}

void QMLatestDubbingContentViewController::queryData(bool nextPage) {
    if (type != kNearby || location) {
        requestPage(nextPage);
        return;
    }
    // The nearby page needs the viewer's place first.
    lbsService = std::make_shared<QMLBSService>();
    lbsService->latitudeAndLongtitude(
        guarded(this, [nextPage](auto& page, double latitude, double longitude) {
            page.location = std::make_pair(latitude, longitude);
            page.requestPage(nextPage);
        }),
        guarded(this, [](auto& page) {
            page.endRefreshing();
            page.loadingView->failedWithTitle(std::string("请去设置打开位置权限"));
        }));
}

void QMLatestDubbingContentViewController::requestPage(bool nextPage) {
    const long start = nextPage ? static_cast<long>(dataArray.size()) : 0;
    auto success = guarded(this, [nextPage](auto& page, long status, const QMNetMessage& msg, const QMResponseData& data) {
        page.handleReply(nextPage, status, msg, data.template modelsAs<QMLatestFeedModel>());
    });
    auto failure = guarded(this, [](auto& page, std::shared_ptr<const Json>, const std::optional<NSError>&) {
        page.endRefreshing();
        if (page.dataArray.empty()) page.loadingView->failed();
        else page.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
    });
    if (type == kNearby)
        QMLatestFeedService::getNearFeedsWithStartIndex(start, kRows, location->second, location->first, std::move(success),
                                                       std::move(failure));
    else
        QMLatestFeedService::getCountryFeedsWithStartIndex(start, kRows, std::move(success), std::move(failure));
}

void QMLatestDubbingContentViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMLatestDubbingContentViewController::handleReply(bool nextPage, long status, const std::optional<std::string>& msg,
                                                       std::vector<std::shared_ptr<QMLatestFeedModel>> items) {
    endRefreshing();
    if (status != 1) {
        if (dataArray.empty()) loadingView->failedWithTitle(msg);
        else showHUDHintWithText(msg.value_or(""));
        return;
    }
    loadingView->hide();
    for (auto& item : items) {
        item->prepareForDisplay();
        if (type == kNearby && location)
            item->distance = distanceText(CLLocation(item->latitude, item->longitude)
                                              .distanceFromLocation(CLLocation(location->first, location->second)));
    }
    if (!nextPage) dataArray.clear();
    dataArray.insert(dataArray.end(), items.begin(), items.end());
    refreshFooter->setHidden(dataArray.empty());
    if (static_cast<long>(items.size()) < kRows) refreshFooter->endRefreshingWithNoMoreData();
    else refreshFooter->resetNoMoreData();
    if (dataArray.empty()) loadingView->empty();
    tableView->reloadData();
}

void QMLatestDubbingContentViewController::showLogin() {
    if (parentToLogin) parentToLogin();
    else QMLoginManager::sharedManager().showLoginViewSinceController(self<QMLatestDubbingContentViewController>());
}

void QMLatestDubbingContentViewController::concernUser(const std::string& userID) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        showLogin();
        return;
    }
    dubbingService->concernUserWithUserID(
        userID, true, guarded(this, [userID](auto& page, long status, const QMNetMessage& msg, const QMResponseData&) {
            if (status != 1) {
                page.showHUDHintWithText(msg.value_or(""));
                return;
            }
            for (auto& item : page.dataArray)
                if (item->userID == userID) item->isFollowing = true;
            page.tableView->reloadData();
        }),
        guarded(this, [](auto& page, std::shared_ptr<const Json>, const std::optional<NSError>&) {
            page.showHUDHintWithText(QMLocalization::stringForKey("network_error"));
        }));
}

NSInteger QMLatestDubbingContentViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return static_cast<NSInteger>(dataArray.size());
}

std::shared_ptr<UITableViewCell> QMLatestDubbingContentViewController::tableViewCellForRowAtIndexPath(UITableView& tv,
                                                                                                      const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    auto item = index < dataArray.size() ? dataArray[index] : nullptr;
    const auto own = QMLoginUser::userID();
    const bool otherAuthor = item && (!own || item->userID != *own);
    auto concern = guarded(this, [](auto& page, const std::string& userID, bool) { page.concernUser(userID); });
    if (item && item->isShowItem()) {
        auto cell = std::dynamic_pointer_cast<QMNewUserDubbingTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(kQMNewUserDubbingTableViewCellIdentifier, ip));
        cell->setNeedLocation(type == kNearby);
        cell->setNeedConcernButton(type != kFollowing && otherAuthor);
        cell->updateCellWithModel(item);
        cell->concernBlock = concern;
        cell->showDubbingBlock = guarded(this, [](auto& page, const std::string& showID) {
            auto detail = std::make_shared<QMDubbingCommentViewController>(std::atoll(showID.c_str()));
            detail->hidesBottomBarWhenPushed = true;
            if (auto nav = page.navigationController()) nav->pushViewController(detail, true);
        });
        cell->toUserBlock = guarded(this, [](auto& page, const std::string& userID) {
            auto person = QMPersonHomePageViewController::create(userID);
            if (!person) return;
            person->hidesBottomBarWhenPushed = true;
            if (auto nav = page.navigationController()) nav->pushViewController(person, true);
        });
        return cell;
    }
    if (item && item->isTalentItem()) {
        auto cell = std::dynamic_pointer_cast<QMLatestDubbingSystemTableViewCell>(
            tv.dequeueReusableCellWithIdentifier(kQMLatestDubbingSystemTableViewCellIdentifier, ip));
        cell->setNeedLocation(type == kNearby);
        cell->setNeedConcernButton(type != kFollowing && otherAuthor);
        cell->updateCellWithModel(item);
        cell->concernBlock = concern;
        cell->talentImageBlock = guarded(this, [](auto& page, const std::string& shareUrl) {
            page.presentViewController(std::make_shared<QMTalentFeedWebViewController>(shareUrl), true);
        });
        return cell;
    }
    return tv.dequeueReusableCellWithIdentifier(kLatestContentPlainCell, ip);
}

std::optional<CGFloat> QMLatestDubbingContentViewController::tableViewHeightForRowAtIndexPath(UITableView& tv, const NSIndexPath& ip) {
    const auto index = static_cast<std::size_t>(ip.row);
    const CGFloat w = tv.bounds().size.width;
    if (index < dataArray.size() && dataArray[index]->isTalentItem()) return QMLatestDubbingSystemTableViewCell::rowHeight(w);
    return QMNewUserDubbingTableViewCell::rowHeight(w);
}
