#include "src/teachers/foreign/QMForeignersTeacherViewController.h"

#include "platform/core/Clock.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMAdInsertTableViewCell.h"
#include "src/model/QMAdvertisementModel.h"
#include "src/foundation/utils/BVDateString.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/web/QMCommonWebViewController.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMActionService.h"
#include "src/teachers/foreign/BVForeignTeacherCell.h"
#include "src/teachers/foreign/BVForeignTeacherInfoViewController.h"
#include "src/teachers/api/QMForeignerTeacherBaseService.h"
#include "src/teachers/api/QMTeacherEndpoints.h"
#include "src/teachers/api/QMForeignerTeacherModel.h"
#include "src/foundation/routes/QMAdsRoutes.h"
#include "src/foundation/routes/QMRouter.h"

#include <algorithm>

namespace {
constexpr const char* kAdvertCellIdentifier = "foreignerAdvert";
constexpr const char* kNoNetworkHint = "网络异常，请检查您的网络";
std::string freeChatFlagKey() { return format("%@%@", "isAttendFreeChat", QMLoginUser::userID().value_or("")); }
}  // namespace

bool QMForeignersTeacherViewController::hasAdvertRow() const {
    return std::find(teacherArray.begin(), teacherArray.end(), nullptr) != teacherArray.end();
}

// ---- life cycle

void QMForeignersTeacherViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("老师");
    teacherBaseService = std::make_shared<QMForeignerTeacherBaseService>();
    topAdvert = QMRouter::to<QMAdsRoutes>()->foreignTeacherAdvert(self<QMForeignersTeacherViewController>());
    if (topAdvert) topAdvert->view()->setFrame({0, 0, BVUtil::screenWidth(), 85});

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMForeignersTeacherIds::table);
    tableView->separatorStyle = UITableViewCellSeparatorStyle::None;
    tableView->separatorInset = {0, 82, 0, 0};
    tableView->setDataSourceAndDelegate(self<QMForeignersTeacherViewController>());
    view()->addSubview(tableView);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMForeignersTeacherViewController& s) {
        s.headerRereshing();
    }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMForeignersTeacherViewController& s) {
        s.footerRereshing();
    }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);

    isMore = true;
    actionService = std::make_shared<QMActionService>();
    searchQuery = std::make_shared<QMSearchQuery>();
    searchQuery->rows = kPageRows;
    searchQuery->start = 0;
    teacherArray.clear();
    activityservice = std::make_shared<QMActivityService>();
    startProgressHUD();
    refreshFooter->setHidden(true);
    getResult();
}

void QMForeignersTeacherViewController::viewDidLayoutSubviews() {
    if (tableView) tableView->setFrame(view()->bounds());
}

void QMForeignersTeacherViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    isAttendFreeCall();
    activityservice->popActivityWithController(self<QMForeignersTeacherViewController>(), kActivityType, [] {});
}

void QMForeignersTeacherViewController::viewWillDisappear(bool animated) {
    QMCommonViewController::viewWillDisappear(animated);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, false);
}

void QMForeignersTeacherViewController::popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) {
    activityservice->setIsShowing(false);
    activityservice->saveActivityLocalModel(record);
}

// ---- free minutes

void QMForeignersTeacherViewController::isAttendFreeCall() {
    if (NSUserDefaults::standardUserDefaults()->boolForKey(freeChatFlagKey())) {
        isAttend = true;
        getResult();
        return;
    }
    actionService->isAttendFreeChatActionWithParam(
        guarded(this, [](QMForeignersTeacherViewController& s, const QMReply<QMActionModel>& reply) {
            if (!reply.ok() || !reply.model) return;
            if (reply.model->is_attend != 0) {
                s.isAttend = true;
                auto defaults = NSUserDefaults::standardUserDefaults();
                defaults->setBool(true, freeChatFlagKey());
                defaults->synchronize();
            } else {
                s.isAttend = false;
            }
            s.getResult();
        }),
        guarded(this, [](QMForeignersTeacherViewController& s, const QMNetReply&) {
            s.isAttend = true;
            s.getResult();
        }));
}

// ---- pages

bool QMForeignersTeacherViewController::networkReachable() {
    return Reachability::sharedManager()->networkReachabilityStatus() != NetworkReachabilityStatus::NotReachable;
}

void QMForeignersTeacherViewController::getResult() { requestPage(false); }

void QMForeignersTeacherViewController::loadmoreData() { requestPage(true); }

void QMForeignersTeacherViewController::requestPage(bool loadMore) {
    if (!networkReachable()) {
        showHUDHintWithText(kNoNetworkHint);
        dispatch_after(2.0, dispatch_get_main_queue(), guarded(this, [](QMForeignersTeacherViewController& s) { s.stopProgressHUD(); }));
        return;
    }
    teacherBaseService->getResultTeachers(
        searchQuery,
        guarded(this, [loadMore](QMForeignersTeacherViewController& s, const QMReply<QMList<QMForeignerTeacherModel>>& reply) {
            s.receivePage(reply.rows(), loadMore);
        }),
        guarded(this, [](QMForeignersTeacherViewController& s, const QMNetReply&) {
            s.stopProgressHUD();
            if (s.refreshHeader->isRefreshing()) s.refreshHeader->endRefreshing();
            if (s.refreshFooter->isRefreshing()) s.refreshFooter->endRefreshing();
        }));
}

void QMForeignersTeacherViewController::receivePage(const std::vector<std::shared_ptr<QMForeignerTeacherModel>>& page,
                                                    bool loadMore) {
    stopProgressHUD();
    if (!loadMore) {
        refreshFooter->setHidden(false);
        if (refreshHeader->isRefreshing()) refreshHeader->endRefreshing();
        else if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
    }
    if (page.size() < std::size_t(kPageRows)) isMore = false;
    // A page shorter than the rows asked for was the last one: the footer says so.
    if (!isMore) refreshFooter->endRefreshingWithNoMoreData();
    else if (!loadMore) refreshFooter->resetNoMoreData();
    if (page.empty()) {
        if (loadMore) refreshFooter->endRefreshing();
        return;
    }
    const bool firstPage = !loadMore && searchQuery->start == 0;
    if (firstPage) teacherArray.clear();
    // A teacher is listed once, at the place of its newest copy.
    teacherArray.erase(std::remove_if(teacherArray.begin(), teacherArray.end(),
                                      [&page](const std::shared_ptr<QMForeignerTeacherModel>& row) {
                                          return row && std::any_of(page.begin(), page.end(), [&row](const auto& fresh) {
                                                     return fresh->teacherId == row->teacherId;
                                                 });
                                      }),
                       teacherArray.end());
    teacherArray.insert(teacherArray.end(), page.begin(), page.end());
    if (firstPage) decideAdvert();
    if (loadMore) refreshFooter->endRefreshing();
    tableView->reloadData();
    tableView->layoutIfNeeded();
}

void QMForeignersTeacherViewController::headerRereshing() {
    searchQuery->start = 0;
    isMore = true;
    refreshFooter->resetNoMoreData();
    getResult();
    refreshHeader->endRefreshing();
}

void QMForeignersTeacherViewController::footerRereshing() {
    if (isMore) searchQuery->start += kPageRows;
    loadmoreData();
    refreshFooter->endRefreshing();
}

// ---- advert row

void QMForeignersTeacherViewController::decideAdvert() {
    const Json stored = NSUserDefaults::standardUserDefaults()->objectForKey(kForeignersTeacherAdvertKey);
    if (stored.is_null() || BVDateString::isDateDiffer24HourSinceNowWithLateDate(Date(doubleValue(stored))))
        if (topAdvert) topAdvert->loadAdvertWithType(kAdvertType);
}

void QMForeignersTeacherViewController::topAdvertViewShowWithView(const std::shared_ptr<UIView>&) {
    teacherArray.erase(std::remove(teacherArray.begin(), teacherArray.end(), nullptr), teacherArray.end());
    if (teacherArray.size() < kAdvertIndex + 2) teacherArray.push_back(nullptr);
    else teacherArray.insert(teacherArray.begin() + long(kAdvertIndex), nullptr);
    tableView->reloadData();
}

void QMForeignersTeacherViewController::topAdvertViewHideWithView(const std::shared_ptr<UIView>&) {
    auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(Json(double(Clock::now())), kForeignersTeacherAdvertKey);
    defaults->synchronize();
    auto marker = std::find(teacherArray.begin(), teacherArray.end(), nullptr);
    if (marker == teacherArray.end()) return;
    const NSInteger row = NSInteger(marker - teacherArray.begin());
    teacherArray.erase(marker);
    tableView->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimation::Automatic);
}

void QMForeignersTeacherViewController::topAdvertViewIntentUrl(const std::optional<std::string>& url, const std::string& title,
                                                               const std::shared_ptr<QMAdvertModel>& model) {
    if (!url) return;
    auto web = std::make_shared<QMCommonWebViewController>();
    web->titleStr = title.empty() ? std::string("英语Tovimo") : title;
    web->urlString = *url;
    if (model) {
        web->needShare = boolValue(model->isShare);
        web->shareTitle = model->title;
        web->shareMessage = model->content;
        web->shareImageUrl = model->sharepicUrl;
    }
    pushViewController(web, true);
}

void QMForeignersTeacherViewController::openAdvertRow(UITableView& table, const NSIndexPath& indexPath) {
    MobClick::event("foreignerteacher_adbanner");
    table.deselectRowAtIndexPath(indexPath, true);
    if (topAdvert) topAdvert->didClickImageView();
}

// ---- tables

bool QMForeignersTeacherViewController::isSearchTable(const UITableView& table) const {
    return searchController && searchController->searchResultTableView.get() == &table;
}

NSInteger QMForeignersTeacherViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    return NSInteger(isSearchTable(table) ? searchResultDataList.size() : teacherArray.size());
}

std::optional<CGFloat> QMForeignersTeacherViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return BVForeignTeacherCell::kRowHeight;
}

std::optional<CGFloat> QMForeignersTeacherViewController::tableViewHeightForFooterInSection(UITableView&, NSInteger) { return 0.1; }

std::shared_ptr<UIView> QMForeignersTeacherViewController::tableViewViewForFooterInSection(UITableView&, NSInteger) {
    return std::make_shared<UIView>();
}

std::shared_ptr<UITableViewCell> QMForeignersTeacherViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                                  const NSIndexPath& at) {
    const bool search = isSearchTable(table);
    const auto& rows = search ? searchResultDataList : teacherArray;
    const auto row = at.row >= 0 && at.row < NSInteger(rows.size()) ? rows[std::size_t(at.row)] : nullptr;
    if (!search && !row) {
        auto cell = table.dequeueReusableCellWithIdentifier(kAdvertCellIdentifier);
        if (!cell) cell = std::make_shared<QMAdInsertTableViewCell>(UITableViewCellStyle::Default, kAdvertCellIdentifier, topAdvert ? topAdvert->view() : nullptr);
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<BVForeignTeacherCell>(table.dequeueReusableCellWithIdentifier(BVForeignTeacherCell::kReuseIdentifier));
    if (!cell) {
        cell = BVForeignTeacherCell::create();
        cell->selectionStyle = UITableViewCellSelectionStyle::None;
        cell->recomentLabel->setHidden(true);
    }
    cell->setCellData(row, search ? true : isAttend);
    return cell;
}

void QMForeignersTeacherViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& at) {
    if (!networkReachable()) {
        showHUDHintWithText(kNoNetworkHint);
        return;
    }
    if (isSearchTable(table)) {
        if (at.row < 0 || at.row >= NSInteger(searchResultDataList.size())) return;
        auto model = searchResultDataList[std::size_t(at.row)];
        closeSearch();
        openTeacher(long(model->teacherId), model);
        return;
    }
    if (at.row < 0 || at.row >= NSInteger(teacherArray.size())) return;
    auto model = teacherArray[std::size_t(at.row)];
    if (!model) {
        openAdvertRow(table, at);
        return;
    }
    openTeacher(long(model->teacherId), nullptr);
}

void QMForeignersTeacherViewController::openTeacher(long teacherId, const std::shared_ptr<QMForeignerTeacherModel>& model) {
    auto page = std::make_shared<BVForeignTeacherInfoViewController>();
    page->teacherId = teacherId;
    if (model) page->foreignerTeacherModel = model;
    pushViewController(page, true);
}

void QMForeignersTeacherViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    screen->hidesBottomBarWhenPushed = true;
    auto container = delegateViewController.lock();
    auto nav = container ? container->navigationController() : navigationController();
    if (nav) nav->pushViewController(screen, animated);
}

void QMForeignersTeacherViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    if (searchController && searchController->searchResultTableView.get() == &scrollView) searchController->hideKeyboard();
}

// ---- search

void QMForeignersTeacherViewController::teacherInfoHeaderViewDidClickSearch() {
    MobClick::event("teacher_clickSearch");
    auto me = self<QMForeignersTeacherViewController>();
    searchController = QMDubbingSearchBarController::createWithTableView(me, me, me);
    auto container = delegateViewController.lock();
    std::shared_ptr<UIViewController> host = container ? std::static_pointer_cast<UIViewController>(container)
                                                       : std::static_pointer_cast<UIViewController>(me);
    host->addChildViewController(searchController);
    searchController->view()->setFrame(host->view()->bounds());
    searchController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    // Laid over a screen on show, the search screen appears (and hides the bar) at once.
    searchController->beginAppearanceTransition(true, false);
    host->view()->addSubview(searchController->view());
    searchController->endAppearanceTransition();
    searchController->didMoveToParentViewController(host);
    if (container) container->hideTabBar();
    else hideTabBar();
    if (auto results = searchController->searchResultTableView) {
        results->separatorStyle = UITableViewCellSeparatorStyle::None;
        results->setContentInset({0, 0, 64, 0});
        searchFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMForeignersTeacherViewController& s) {
            s.searchResultTableViewFooterRereshing();
        }));
        UIScrollView_Refresh::setFooter(results, searchFooter);
    }
}

void QMForeignersTeacherViewController::dubbingSearchDidClickSearch(const std::string& keyword) {
    MobClick::event("teacher_search", std::map<std::string, std::string>{{"click", "search"}});
    searchKeyword = keyword;
    startProgressHUDWithText("搜索中...");
    queryDataWithStart(0);
}

void QMForeignersTeacherViewController::queryDataWithStart(long start) {
    searchResultStart = start;
    QMDubbingTeacherInfoService::searchTeacherListWithParamters(
        QMTeacherEndpoints::TeacherSearchParams{start, searchKeyword, kPageRows},
        guarded(this, [start](QMForeignersTeacherViewController& s, const QMReply<QMList<QMForeignerTeacherModel>>& reply) {
            auto rows = reply.rows();
            if (start == 0) s.searchResultDataList = rows;
            else s.searchResultDataList.insert(s.searchResultDataList.end(), rows.begin(), rows.end());
            s.searchResultStart = start + kPageRows;
            if (s.searchFooter) {
                // A page shorter than the rows asked for was the last one.
                if (long(rows.size()) < long(kPageRows)) s.searchFooter->endRefreshingWithNoMoreData();
                else if (start == 0) s.searchFooter->resetNoMoreData();
            }
            if (s.searchController) {
                s.searchController->reloadDataWithDataSize(long(s.searchResultDataList.size()) > 0 ? long(s.searchResultDataList.size()) : 1);
                if (auto results = s.searchController->searchResultTableView) results->reloadData();
                s.searchController->hideKeyboard();
            }
            if (s.searchFooter) s.searchFooter->endRefreshing();
            s.stopProgressHUD();
        }),
        guarded(this, [](QMForeignersTeacherViewController& s, const QMNetReply&) {
            if (s.searchFooter) s.searchFooter->endRefreshing();
            s.stopProgressHUD();
        }));
}

void QMForeignersTeacherViewController::searchResultTableViewFooterRereshing() { queryDataWithStart(searchResultStart); }

void QMForeignersTeacherViewController::dubbingSearchCancleSearch() {
    MobClick::event("teacher_search", std::map<std::string, std::string>{{"click", "cancel"}});
    closeSearch();
}

void QMForeignersTeacherViewController::closeSearch() {
    auto container = delegateViewController.lock();
    if (container) container->showTabBar();
    else showTabBar();
    searchKeyword.reset();
    if (searchController) {
        searchController->willMoveToParentViewController(nullptr);
        searchController->beginAppearanceTransition(false, false);
        searchController->view()->removeFromSuperview();
        searchController->endAppearanceTransition();
        searchController->removeFromParentViewController();
    }
    searchController.reset();
    searchFooter.reset();
}
