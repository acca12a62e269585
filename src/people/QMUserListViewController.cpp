#include "src/people/QMUserListViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Format.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISearchBar.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/screens/QMSearchDisplayController.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMLoginManager.h"
#include "src/net/QMLoginUser.h"
#include "src/net/QMNetKeys.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/people/QMFindFriendViewController.h"
#include "src/people/QMPersonHomePageViewController.h"
#include "src/people/api/QMFollowChange.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMUserListService.h"

#include <algorithm>
#include <set>

namespace {
constexpr const char* kUserListCellIdentifier = "cell";
constexpr CGFloat kUserListSearchBarHeight = 44;
constexpr CGFloat kUserListHeaderHeight = 70;

std::string userListServerText(const QMNetMessage& msg, const char* key) {
    return msg && !msg->empty() ? *msg : QMLocalization::stringForKey(key);
}
}  // namespace

QMUserListViewController::QMUserListViewController(long type, std::string target)
    : userListType(type), targetUID(std::move(target)) {
    const auto viewer = QMLoginUser::userID();
    isMyUserList = QMLoginManager::sharedManager().hasLogin() && viewer && *viewer == targetUID;
}

const std::string& QMUserListViewController::pageTitle() const {
    return segmentTitle.empty() ? defaultSegmentTitle_ : segmentTitle;
}

std::shared_ptr<UITableView> QMUserListViewController::searchResultsTableView() const {
    return strongSearchDisplayController ? strongSearchDisplayController->searchResultsTableView() : nullptr;
}

bool QMUserListViewController::isOwnSearchableList() const {
    return (userListType == kFollows || userListType == kFans) && isMyUserList && !isMutilSelected;
}

void QMUserListViewController::viewDidLoad() {
    QMSearchBarTableViewController::viewDidLoad();
    followObservation_ = QMFollowChange::observe(guarded(this, [](auto& list, const std::string& uid, bool following) {
        const bool rows = QMFollowChange::apply(list.userArray, uid, following);
        const bool found = QMFollowChange::apply(list.searchUserArray, uid, following);
        if (rows && list.tableView()) list.tableView()->reloadData();
        if (found)
            if (auto results = list.searchResultsTableView()) results->reloadData();
    }));
    view()->setBackgroundColor(UIColor::whiteColor());
    css = QMStyleSheet::currentStyleSheet();
    start = startSearch = 0;
    userArray.clear();
    searchUserArray.clear();
    pullDownRefreshed = false;
    loadMoreRefreshed = false;

    auto table = tableView();
    table->separatorStyle = UITableViewCellSeparatorStyle::None;
    table->setTableFooterView(std::make_shared<UIView>());
    markView(*table, QMUserListIds::table);
    markView(*searchBar, QMUserListIds::searchBar);
    auto results = searchResultsTableView();
    if (results) markView(*results, QMUserListIds::searchResults);
    for (const auto& t : {table, results}) {
        if (!t) continue;
        t->separatorStyle = UITableViewCellSeparatorStyle::None;
        t->registerClass(kUserListCellIdentifier, [this](const std::string& id) -> std::shared_ptr<UITableViewCell> {
            if (userListType == kVisitors) return QMUIVisitorTableViewCell::create(UITableViewCellStyle::Default, id);
            return QMULCommonTableViewCell::create(UITableViewCellStyle::Default, id);
        });
    }
    loadMoreFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) { list.footerRereshing(); }));
    UIScrollView_Refresh::setFooter(table, loadMoreFooter);
    loadMoreFooter->setHidden(true);
    markView(*loadMoreFooter, QMUserListIds::loadMoreFooter);

    if (isMutilSelected) {
        selectedUsers.clear();
        confirmButton = std::make_shared<UIButton>(CGRect{0, 0, 70, 26});
        confirmButton->setTitle(std::string("确定"));
        confirmButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
        confirmButton->titleLabel()->setFont(css->fontOfH2);
        confirmButton->setTitleColor(css->color_1);
        confirmButton->setTitleColor(css->color_2, UIControlStateHighlighted);
        confirmButton->setTitleColor(css->color_7, UIControlStateDisabled);
        confirmButton->addAction(guarded(this, [](auto& list) { list.confirmSelection(); }), UIControlEventTouchUpInside);
        confirmButton->setEnabled(false);
        markView(*confirmButton, QMUserListIds::confirmButton);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(confirmButton)));
    }

    if (userListType == kFollows || userListType == kFans) {
        UIScrollView_Refresh::setHeader(table, RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& list) {
            list.headerRereshing();
        })));
        if (isOwnSearchableList()) {
            const CGFloat w = view()->bounds().size.width;
            searchBarContainer = std::make_shared<UIView>(CGRect{0, 0, w, kUserListSearchBarHeight});
            searchBar->setFrame({0, 0, w, kUserListSearchBarHeight});
            searchBarContainer->addSubview(searchBar);
            markView(*searchBarContainer, QMUserListIds::searchBarContainer);
            auto header = std::make_shared<UIView>(CGRect{0, 0, w, kUserListHeaderHeight});
            if (results) {
                searchLoadMoreFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& list) {
                    list.footerRereshing();
                }));
                UIScrollView_Refresh::setFooter(results, searchLoadMoreFooter);
                results->setTableFooterView(std::make_shared<UIView>());
                view()->addSubview(results);
            }
            if (userListType == kFans) {
                searchBar->setPlaceholder("搜索您的粉丝");
            } else {
                searchBar->setPlaceholder("搜索关注的人");
                topFriendContentView = QMCommonFriendEntranceView::create({0, 0, w, kUserListHeaderHeight});
                topFriendContentView->setLeftIconHidden(false);
                topFriendContentView->leftIconImageView->setImage(UIImage::imageNamed("friend_icon_find"));
                markView(*topFriendContentView->leftIconImageView, QMUserListIds::entranceIcon);
                topFriendContentView->setTitle("发现更多好友");
                topFriendContentView->setBottomLineHeight(10);
                topFriendContentView->setBottomLineColor(css->color_9);
                topFriendContentView->setTouchContentViewBlock(guarded(this, [](auto& list) {
                    if (auto nav = list.navigationController())
                        nav->pushViewController(std::make_shared<QMFindFriendViewController>(), true);
                }));
                header->addSubview(topFriendContentView);
            }
            table->setTableHeaderView(header);
            view()->addSubview(searchBarContainer);
        }
        showLoadingViewWithCompletedBlock(nullptr);
        headerRereshing();
    } else if (userListType == kVisitors) {
        isFristLoad = true;
        concernAllButton = std::make_shared<UIButton>(CGRect{0, 0, 70, 44});
        concernAllButton->setTitle(std::string("全部关注"));
        concernAllButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
        concernAllButton->titleLabel()->setFont(css->fontOfH2);
        concernAllButton->setTitleColor(css->color_1);
        concernAllButton->setTitleColor(css->color_2, UIControlStateHighlighted);
        concernAllButton->addAction(guarded(this, [](auto& list) { list.concernAll(); }), UIControlEventTouchUpInside);
        concernAllButton->setEnabled(false);
        markView(*concernAllButton, QMUserListIds::followAllButton);
        setRightBarButtonItem(std::make_shared<UIBarButtonItem>(std::static_pointer_cast<UIView>(concernAllButton)));
    }
}

void QMUserListViewController::viewDidLayoutSubviews() {
    QMSearchBarTableViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    if (searchBarContainer) {
        searchBarContainer->setFrame({0, 0, b.size.width, kUserListSearchBarHeight});
        searchBar->setFrame({0, 0, b.size.width, kUserListSearchBarHeight});
        view()->bringSubviewToFront(searchBarContainer);
        // The follow list starts under the bar; the fan list keeps filling the view, its
        // 70-point header lying under the bar.
        if (userListType == kFollows)
            tableView()->setFrame({0, kUserListSearchBarHeight, b.size.width, b.size.height - kUserListSearchBarHeight});
        if (auto results = searchResultsTableView()) {
            results->setFrame({0, kUserListSearchBarHeight, b.size.width, b.size.height - kUserListSearchBarHeight});
            view()->bringSubviewToFront(results);
        }
    }
    if (firstLoadCoverView) {
        const CGFloat top = tableView()->frame().origin.y + tableView()->contentInset().top;
        firstLoadCoverView->setFrame({0, top, b.size.width, std::max<CGFloat>(b.size.height - top, 0)});
    }
}

void QMUserListViewController::viewWillAppear(bool animated) {
    QMSearchBarTableViewController::viewWillAppear(animated);
    if (userListType != kVisitors) return;
    auto insets = tableView()->contentInset();
    insets.bottom = 0;
    tableView()->setContentInset(insets);
}

void QMUserListViewController::viewDidAppear(bool animated) {
    QMSearchBarTableViewController::viewDidAppear(animated);
    if (userListType != kVisitors || !isFristLoad) return;
    isFristLoad = false;
    firstLoadCoverView = std::make_shared<UIView>();
    firstLoadCoverView->setBackgroundColor(UIColor::clearColor());
    view()->addSubview(firstLoadCoverView);
    viewDidLayoutSubviews();
    startProgressHUDWithView(firstLoadCoverView);
    headerRereshing();
}

void QMUserListViewController::viewWillDisappear(bool animated) {
    QMSearchBarTableViewController::viewWillDisappear(animated);
    if (searchBar) searchBar->resignFirstResponder();
    // Leaving ends a search inside the list: coming back shows the list itself.
    if (strongSearchDisplayController) strongSearchDisplayController->setActive(false, true);
}

void QMUserListViewController::searchUserWithKeyWord(const std::string& keyword) {
    if (keyword.empty()) return;
    searchKeyWord = keyword;
    searchUserArray.clear();
    if (isViewLoaded()) tableView()->reloadData();
    startProgressHUD();
    headerRereshing();
}

void QMUserListViewController::clearTableView() {
    userArray.clear();
    if (isViewLoaded()) tableView()->reloadData();
}

void QMUserListViewController::headerRereshing() {
    if (isSearching) startSearch = 0;
    else start = 0;
    reloadDataWithStart(0);
}

void QMUserListViewController::footerRereshing() {
    // A next page counts from the rows already listed: while a first page is on its way there
    // is nothing to count from, so the footer stops and can ask again once that page is in.
    ListLoad& load = isSearching ? searchLoad_ : mainLoad_;
    if (load.reloading) {
        auto table = isSearching ? searchResultsTableView() : tableView();
        if (auto footer = table ? UIScrollView_Refresh::footer(table) : nullptr) footer->endRefreshing();
        return;
    }
    if (load.loadingMore) return;
    reloadDataWithStart(isSearching ? startSearch : start);
}

void QMUserListViewController::reloadDataWithStart(long offset) {
    // The reply fills the list it was asked for, and only while no later first page of that
    // list has gone out (a later keystroke, a pull-down, the end of the search).
    const bool forSearch = isSearching;
    ListLoad& load = forSearch ? searchLoad_ : mainLoad_;
    if (offset <= 0) {
        ++load.generation;
        load.reloading = true;
        load.loadingMore = false;
    } else {
        load.loadingMore = true;
    }
    const unsigned long ticket = load.generation;
    // Whether the reply is the one the list waits for; a reply that is marks its load done.
    auto current = [offset, forSearch, ticket](QMUserListViewController& list) {
        ListLoad& l = forSearch ? list.searchLoad_ : list.mainLoad_;
        if (ticket != l.generation) return false;
        (offset <= 0 ? l.reloading : l.loadingMore) = false;
        return true;
    };
    auto success = guarded(this, [offset, forSearch, current](auto& list, const auto& reply) {
        if (!current(list)) {
            list.endRefreshing(offset, forSearch);
            return;
        }
        std::optional<std::vector<std::shared_ptr<QMULUserModel>>> users;
        if constexpr (requires { reply.list; }) users = reply.list;
        if constexpr (requires { reply.model; }) {
            if (reply.model) users = reply.model->lists;
        }
        list.handleReply(offset, forSearch, reply, users);
    });
    auto failure = guarded(this, [offset, forSearch, current](auto& list, const QMNetReply&) {
        list.endRefreshing(offset, forSearch);
        if (!current(list)) return;
        list.hideLoadingView();
        list.stopProgressHUD();
        list.showHUDError();
    });
    const std::string startText = std::to_string(offset), rows = std::to_string(kRows);
    switch (userListType) {
    case kFollows:
        QMUserListService::queryFollowsWithMemberId(targetUID, searchKeyWord, startText, rows, success, failure);
        break;
    case kFans:
        QMUserListService::queryFansWithMemberId(targetUID, searchKeyWord, startText, rows, success, failure);
        break;
    case kVisitors:
        QMUserListService::queryVisitorsWithMemberId(targetUID, startText, rows, success, failure);
        break;
    default:
        if (noSearchUserImageView) {
            noSearchUserImageView->removeFromSuperview();
            noSearchUserImageView.reset();
        }
        tableView()->setContentInset({0, 0, 0, 0});
        QMUserListService::querySearchUsersWithKeyWord(searchKeyWord, startText, rows, success, failure);
        break;
    }
}

void QMUserListViewController::endRefreshing(long offset, bool forSearch) {
    auto table = forSearch ? searchResultsTableView() : tableView();
    if (!table) return;
    if (offset <= 0) {
        if (auto header = UIScrollView_Refresh::header(table)) header->endRefreshing();
    } else if (auto footer = UIScrollView_Refresh::footer(table)) {
        footer->endRefreshing();
    }
    if (firstLoadCoverView) {
        firstLoadCoverView->removeFromSuperview();
        firstLoadCoverView.reset();
    }
}

void QMUserListViewController::handleReply(long offset, bool forSearch, const QMNetReply& reply,
                                           const std::optional<std::vector<std::shared_ptr<QMULUserModel>>>& users) {
    hideLoadingView();
    stopProgressHUD();
    endRefreshing(offset, forSearch);
    if (!reply.ok()) {
        showHUDErrorMessage(userListServerText(reply.msg, "HUDCheckNet"));
        return;
    }
    const std::vector<std::shared_ptr<QMULUserModel>> rows = users.value_or(std::vector<std::shared_ptr<QMULUserModel>>{});
    auto table = forSearch ? searchResultsTableView() : tableView();
    auto footer = forSearch ? searchLoadMoreFooter : loadMoreFooter;
    if (footer) footer->setHidden(rows.empty());
    auto& list = forSearch ? searchUserArray : userArray;
    if (offset <= 0) list.clear();
    list.insert(list.end(), rows.begin(), rows.end());
    (forSearch ? startSearch : start) += static_cast<long>(rows.size());
    // A page shorter than the rows asked for was the last one: the footer says so.
    if (footer && offset <= 0) footer->resetNoMoreData();
    if (footer && !rows.empty() && static_cast<long>(rows.size()) < kRows) footer->endRefreshingWithNoMoreData();

    if (forSearch && searchUserArray.empty() && footer) {
        footer->setHidden(false);
        footer->setTitle("没有搜索到用户", RefreshFooterState::Idle);
    } else if (!forSearch && userArray.empty()) {
        if (userListType == kUserSearch) {
            showNoSearchUserResult();
        } else if (footer) {
            footer->setHidden(false);
            footer->setTitle(userListType == kFollows ? "暂时还没有关注其他人"
                             : userListType == kFans ? "暂时还没有粉丝"
                                                     : "暂时还没有访客",
                             RefreshFooterState::Idle);
        }
    }
    if (table) table->reloadData();
    if (footer) footer->scrollViewStateDidChange();
}

void QMUserListViewController::showNoSearchUserResult() {
    auto table = tableView();
    noSearchUserImageView = std::make_shared<UIImageView>(UIImage::imageNamed("SearchPage_NoUserSearchResult.jpg"));
    noSearchUserImageView->setFrame({0, -98, table->bounds().size.width, 98});
    markView(*noSearchUserImageView, QMUserListIds::noResultsPicture);
    table->addSubview(noSearchUserImageView);
    table->setContentInset({98, 0, 0, 0});
    if (loadMoreFooter) loadMoreFooter->setHidden(true);
    QMUserListService::queryHotUsersWithStart(
        "0", "40",
        guarded(this, [](auto& list, const QMReply<QMList<QMULUserModel>>& reply) {
            if (!reply.ok()) return;
            auto hot = reply.rows();
            list.userArray.insert(list.userArray.end(), hot.begin(), hot.end());
            list.tableView()->reloadData();
        }),
        nullptr);
}

std::vector<std::shared_ptr<QMULUserModel>>& QMUserListViewController::listOf(const UITableView& table) {
    auto results = searchResultsTableView();
    return results && &table == results.get() ? searchUserArray : userArray;
}

NSInteger QMUserListViewController::tableViewNumberOfRowsInSection(UITableView& table, NSInteger) {
    auto& list = listOf(table);
    if (&list == &userArray && concernAllButton) concernAllButton->setEnabled(!userArray.empty());
    return static_cast<NSInteger>(list.size());
}

std::optional<CGFloat> QMUserListViewController::tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
    return userListType == kVisitors ? 70 : 65;
}

void QMUserListViewController::installPinButton(QMULCommonTableViewCell& cell, const QMULUserModel& user) {
    std::vector<std::shared_ptr<UIButton>> buttons;
    if (user.ulSort == 0)
        SwipeableTableViewCell::addUtilityButton(buttons, UIColor::colorWithRed(0.78, 0.78, 0.8, 1), "置顶");
    else
        SwipeableTableViewCell::addUtilityButton(buttons, UIColor::colorWithRed(1.0, 0.231, 0.188, 1), "取消置顶");
    cell.setRightUtilityButtons(std::move(buttons));
}

std::shared_ptr<UITableViewCell> QMUserListViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                         const NSIndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kUserListCellIdentifier, indexPath);
    cell->selectionStyle = UITableViewCellSelectionStyle::None;
    auto& list = listOf(table);
    const auto row = static_cast<std::size_t>(indexPath.row);
    auto user = row < list.size() ? list[row] : nullptr;
    if (auto visitor = std::dynamic_pointer_cast<QMUIVisitorTableViewCell>(cell)) {
        visitor->clickDelegate = self<QMUserListViewController>();
        visitor->reloadData(user, indexPath.row);
        return cell;
    }
    auto row_cell = std::dynamic_pointer_cast<QMULCommonTableViewCell>(cell);
    if (!row_cell) return cell;
    row_cell->delegate = self<QMUserListViewController>();
    row_cell->clickDelegate = self<QMUserListViewController>();
    row_cell->setAllowMultiSelected(isMutilSelected);
    if (isMutilSelected && user)
        row_cell->setIsMultiSelected(std::any_of(selectedUsers.begin(), selectedUsers.end(),
                                                 [&](const auto& picked) { return picked == user; }));
    if (isOwnSearchableList() && user) installPinButton(*row_cell, *user);
    else row_cell->setRightUtilityButtons({});
    row_cell->setBackgroundColor(userListType == kUserSearch ? UIColor_Hex::colorWithHexString("f5f9fa") : UIColor::whiteColor());
    row_cell->contentView()->setBackgroundColor(row_cell->backgroundColor());
    row_cell->reloadData(user, indexPath);
    return cell;
}

void QMUserListViewController::tableViewDidSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    auto& list = listOf(table);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= list.size()) return;
    if (isMutilSelected) {
        auto user = userArray.size() > row ? userArray[row] : nullptr;
        if (user) {
            auto picked = std::find(selectedUsers.begin(), selectedUsers.end(), user);
            const bool wasPicked = picked != selectedUsers.end();
            if (wasPicked) selectedUsers.erase(picked);
            else selectedUsers.push_back(user);
            if (auto cell = std::dynamic_pointer_cast<QMULCommonTableViewCell>(table.cellForRowAtIndexPath(indexPath)))
                cell->setIsMultiSelected(!wasPicked);
        }
        updateConfirmButton();
        table.deselectRowAtIndexPath(indexPath, true);
        return;
    }
    auto person = QMPersonHomePageViewController::create(format("%ld", static_cast<long>(list[row]->ulUid)));
    if (!person) return;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

void QMUserListViewController::updateConfirmButton() {
    if (!confirmButton) return;
    if (selectedUsers.empty()) {
        confirmButton->setTitle(std::string("确定"));
        confirmButton->setEnabled(false);
    } else {
        confirmButton->setTitle(format("确定(%ld)", static_cast<long>(selectedUsers.size())));
        confirmButton->setEnabled(true);
    }
}

void QMUserListViewController::confirmSelection() {
    auto keep = self<QMUserListViewController>();
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    if (didSelectedUsersBlock) didSelectedUsersBlock(selectedUsers);
}

void QMUserListViewController::followUser(const std::shared_ptr<QMULUserModel>& user) {
    if (!QMLoginManager::sharedManager().hasLogin()) {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<QMUserListViewController>());
        return;
    }
    if (!user || user->ulIsFollowing != 0) return;
    if (isFromPersonCenterVisters) MobClick::event("tab_info_visit_follow");
    std::weak_ptr<QMULUserModel> weakUser = user;
    QMUserListService::addFansWithFansUid(
        format("%ld", static_cast<long>(user->ulUid)),
        guarded(this, [weakUser](auto& list, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                list.showHUDErrorMessage(userListServerText(reply.msg, "HUDCheckNet"));
                return;
            }
            auto followed = weakUser.lock();
            if (!followed) return;
            followed->setUlIsFollowing(1);
            list.tableView()->reloadData();
            if (auto results = list.searchResultsTableView()) results->reloadData();
        }),
        guarded(this, [](auto& list, const QMNetReply&) { list.showHUDError(); }));
}

void QMUserListViewController::ULCommonTableViewCellOnClickFollowIndexPath(QMULCommonTableViewCell& cell,
                                                                           const NSIndexPath& indexPath) {
    selectedCellRow = indexPath.row;
    // The row's own model: a follow from the search results marks the user found there.
    followUser(cell.userModel.lock());
}

void QMUserListViewController::UIVisitorTableViewCellOnClickFollow(QMUIVisitorTableViewCell& cell, NSInteger row) {
    selectedCellRow = row;
    followUser(cell.userModel.lock());
}

void QMUserListViewController::concernAll() {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const auto& user : userArray) {
        if (user->ulIsFollowing != 0) continue;
        const auto id = format("%ld", static_cast<long>(user->ulUid));
        if (seen.insert(id).second) ids.push_back(id);
    }
    if (ids.empty()) {
        showHUDHintWithText("已经全部关注");
        return;
    }
    QMUserListService::concernAllWithUsers(
        ids,
        guarded(this, [seen](auto& list, const QMReply<QMRawData>& reply) {
            if (!reply.ok()) {
                list.showHUDHintWithText("关注失败");
                return;
            }
            list.showHUDHintWithText("关注成功");
            for (const auto& user : list.userArray)
                if (seen.count(format("%ld", static_cast<long>(user->ulUid)))) user->setUlIsFollowing(1);
            list.tableView()->reloadData();
        }),
        guarded(this, [](auto& list, const QMNetReply&) {
            list.showHUDHintWithText("关注失败");
        }));
}

bool QMUserListViewController::swipeableTableViewCellCanSwipeToState(SwipeableTableViewCell&, SwipeableCellState) {
    return !isMutilSelected;
}

void QMUserListViewController::swipeableTableViewCellScrollingToState(SwipeableTableViewCell& cell, SwipeableCellState state) {
    if (state == SwipeableCellState::Center) return;
    // One open row at a time.
    for (const auto& table : {tableView(), searchResultsTableView()}) {
        if (!table) continue;
        for (const auto& visible : table->visibleCells()) {
            auto swipeable = std::dynamic_pointer_cast<SwipeableTableViewCell>(visible);
            if (swipeable && swipeable.get() != &cell) swipeable->hideUtilityButtons(true);
        }
    }
}

void QMUserListViewController::swipeableTableViewCellDidTriggerRightUtilityButtonWithIndex(SwipeableTableViewCell& cell,
                                                                                           NSInteger index) {
    if (index != 0) return;
    auto* row = dynamic_cast<QMULCommonTableViewCell*>(&cell);
    auto user = row ? row->userModel.lock() : nullptr;
    if (!user) return;
    const bool pin = user->ulSort == 0;
    const std::string uid = format("%ld", static_cast<long>(user->ulUid));
    const std::string kind = userListType == kFollows ? "follow" : "fans";
    auto success = guarded(this, [pin](auto& list, const QMReply<QMRawData>& reply) {
        if (!reply.ok()) {
            list.showHUDErrorMessage(userListServerText(reply.msg, pin ? "HUDLoadFailed" : "HUDCheckNet"));
            return;
        }
        list.showHUDHintWithText(QMLocalization::stringForKey(pin ? "HUDTopSuccessful" : "HUDCancelTop"));
        // The server's new order and pin marks come with the list loaded again.
        dispatch_after(0.2, dispatch_get_main_queue(), guarded(&list, [](auto& again) { again.headerRereshing(); }));
    });
    auto failure = guarded(this, [](auto& list, const QMNetReply&) { list.showHUDError(); });
    if (pin) QMUserListService::setFansTopWithMemberUid(uid, kind, success, failure);
    else QMUserListService::cancleFansTopWithMemberUid(uid, kind, success, failure);
    cell.hideUtilityButtons(true);
}

void QMUserListViewController::searchBarTextDidChange(UISearchBar&, const std::string& text) {
    if (text.empty()) return;
    searchKeyWord = text;
    isSearching = true;
    headerRereshing();
}

void QMUserListViewController::searchBarSearchButtonClicked(UISearchBar& bar) {
    if (bar.text().empty()) return;
    startProgressHUD();
    searchKeyWord = bar.text();
    isSearching = true;
    headerRereshing();
}

void QMUserListViewController::searchBarCancelButtonClicked(UISearchBar&) { endSearch(); }

void QMUserListViewController::searchDisplayControllerDidEndSearch() { endSearch(); }

void QMUserListViewController::endSearch() {
    searchKeyWord.clear();
    isSearching = false;
    startSearch = 0;
    searchUserArray.clear();
    // Replies of the ended search fill nothing.
    ++searchLoad_.generation;
    searchLoad_.reloading = searchLoad_.loadingMore = false;
    if (auto results = searchResultsTableView()) results->reloadData();
    if (loadMoreFooter) loadMoreFooter->setHidden(false);
}
