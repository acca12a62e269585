#include "src/ranks/QMRankPageViewController.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIVisualEffectView.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/categories/UIGestureRecognizer+Blocks.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/store/QMLBSService.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/net/QMBaseService.h"
#include "src/net/QMLoginManager.h"
#include "src/foundation/controls/QMPersonHomePageSectionHeaderView.h"
#include "src/foundation/routes/QMPeopleRoutes.h"
#include "src/profile/api/QMSwitchLocationService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMProfileRoutes.h"
#include "src/ranks/QMRankBottomView.h"
#include "src/ranks/api/QMRankListService.h"
#include "src/ranks/QMRankListTableViewCell.h"
#include "src/ranks/api/QMRankLocating.h"
#include "src/ranks/api/QMRankModels.h"
#include "src/ranks/QMRankRulePage.h"
#include "src/ranks/QMRankTableHeaderView.h"
#include "src/model/QMHomeShowRecommendModel.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <algorithm>

namespace {
constexpr const char* kRankPageSectionHeader = "QMPersonHomePageSectionHeaderView";
constexpr long kRankPageRows = 20;   // what the screen asks; the service sends pages of 10

}  // namespace

QMRankPageViewController::QMRankPageViewController() {
    timeType = 1;
    popularStart = scoreStart = clockInStart = 0;
    areaID = 0;
    noAutoLocate = true;
    setupData();
}

void QMRankPageViewController::setupData() {
    currentCityName = "全国";
    popularArray.clear();
    scoreArray.clear();
    clockInArray.clear();
    commonService = std::make_shared<QMBaseService>();
    lbsService = std::make_shared<QMLBSService>();
    switchLocationService = std::make_shared<QMSwitchLocationService>();
    tabType = kTabPopular;
}

std::vector<QMRankPageViewController::Entry>& QMRankPageViewController::entriesOfTab(long tab) {
    return tab == kTabScore ? scoreArray : tab == kTabClockIn ? clockInArray : popularArray;
}

long& QMRankPageViewController::startOfTab(long tab) {
    return tab == kTabScore ? scoreStart : tab == kTabClockIn ? clockInStart : popularStart;
}

std::shared_ptr<QMRankTopInfoModel>& QMRankPageViewController::topInfoOfTab(long tab) {
    return tab == kTabScore ? scoreTopInfoModel : tab == kTabClockIn ? clockInTopInfoModel : popularTopInfoModel;
}

// ---------------------------------------------------------------------------------------------
// Views

void QMRankPageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    buildTitleView();
    buildViews();
    startProgressHUD();
    headerView->setIsLoading(true);
    if (noAutoLocate) queryDataPopular();
    else locateThenLoad();
}

void QMRankPageViewController::buildTitleView() {
    auto css = QMStyleSheet::currentStyleSheet();
    titleView = std::make_shared<UIView>(CGRect{0, 0, 220, 44});
    auto title = std::make_shared<UILabel>();
    title->setText("排行榜");
    title->setTextColor(css->colorOfListTitle);
    title->setFont(UIFont::systemFontOfSize(17));
    title->setTextAlignment(NSTextAlignment::Center);
    const CGFloat titleWidth = title->sizeThatFits({220, 30}).width;
    title->setFrame({(220 - titleWidth) / 2, 7, titleWidth, 30});
    titleView->addSubview(title);
    areaLabel = std::make_shared<UILabel>();
    markView(*areaLabel, QMRankPageIds::areaLabel);
    areaLabel->setText("全国");
    areaLabel->setTextColor(css->color_1);
    areaLabel->setFont(css->fontOfH3);
    areaLabel->userInteractionEnabled = true;
    areaLabel->addGestureRecognizer(UIGestureRecognizer_Blocks::instanceWithActionBlock<UITapGestureRecognizer>(
        guarded(this, [](auto& page, const std::shared_ptr<UIGestureRecognizer>&) { page.onleftChangeAreaButton(); })));
    titleView->addSubview(areaLabel);
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("arrow_down_highlighted"));
    arrow->contentMode = UIViewContentMode::ScaleAspectFit;
    arrow->tag = 1;
    titleView->addSubview(arrow);
    navigationItem()->setTitleView(titleView);
}

void QMRankPageViewController::buildViews() {
    auto css = QMStyleSheet::currentStyleSheet();
    view()->setBackgroundColor(css->color_9);

    dateButton = std::make_shared<UIButton>(CGRect{0, 0, 44, 44});
    markView(*dateButton, QMRankPageIds::dateButton);
    dateButton->setTitle(std::string("今日"));
    dateButton->titleLabel()->setFont(css->fontOfH2);
    dateButton->setTitleColor(css->colorOfGreenButtonNormal);
    dateButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    dateButton->addAction(guarded(this, [](auto& page) { page.onRgihtButton(); }), UIControlEventTouchUpInside);
    setRightBarButtonItem(std::make_shared<UIBarButtonItem>(dateButton));

    tableView = std::make_shared<UITableView>(view()->bounds(), UITableViewStyle::Plain);
    markView(*tableView, QMRankPageIds::tableView);
    tableView->rowHeight = 60;
    tableView->separatorColor = css->color_7;
    tableView->separatorInset = UIEdgeInsets{0, 42, 0, 0};
    tableView->setBackgroundColor(css->color_9);
    auto footer = std::make_shared<UIView>();
    footer->setBackgroundColor(css->color_9);
    tableView->setTableFooterView(footer);
    tableView->setContentInset(UIEdgeInsets{0, 0, 60, 0});
    tableView->registerClass(kQMRankListTableViewCellIdentifier,
                             [](const std::string& id) { return QMRankListTableViewCell::create(id); });
    tableView->registerHeaderFooterClass(kRankPageSectionHeader, [](const std::string& id) {
        return std::make_shared<QMPersonHomePageSectionHeaderView>(id);
    });
    tableView->setDataSourceAndDelegate(self<QMRankPageViewController>());
    view()->addSubview(tableView);

    headerView = QMRankTableHeaderView::create();
    markView(*headerView, QMRankPageIds::headerView);
    headerView->setFrame({0, 0, view()->bounds().size.width, kHeaderHeight});
    tableView->setTableHeaderView(headerView);
    headerView->setRankType(tabType);
    headerView->touchUserIconBlock = guarded(this, [](auto& page, const Entry& entry) { page.openEntry(entry); });
    headerView->touchRuleDescBlock = guarded(this, [](auto& page) { page.showRuleViewController(); });
    headerView->touchUserSupportBlock = guarded(this, [](auto& page, const Entry& entry, long state) {
        page.updateLikeStatusForModel(entry, state);
    });
    headerView->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    headerView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, long selected, long previous) {
        page.tabControlView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });

    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](auto& page) { page.headerRefreshAction(); }));
    UIScrollView_Refresh::setHeader(tableView, refreshHeader);
    refreshFooter = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](auto& page) { page.footerLoadMoreAction(); }));
    UIScrollView_Refresh::setFooter(tableView, refreshFooter);
    refreshFooter->setHidden(true);

    tabControlView = QMCMTabControlView::createWithSectionTitles({"人气榜", "高分榜", "学霸榜"},
                                                                  {0, 0, view()->bounds().size.width, 45});
    markView(*tabControlView, QMRankPageIds::tabControlView);
    tabControlView->setHorizonEgdeSpace(0);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->tabControl->selectionStyle = SegmentedControlSelectionStyle::TextWidthStripe;
    tabControlView->tabControl->selectionIndicatorEdgeInsets = UIEdgeInsets{0, -10, 0, -20};
    tabControlView->setBackgroundColor(UIColor::whiteColor());
    tabControlView->setHidden(true);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& page, NSInteger selected, NSInteger previous) {
        page.headerView->setTabControlViewSelectedIndex(selected);
        page.tabControlViewDidChangeSelectedIndex(selected, previous);
    });
    view()->addSubview(tabControlView);

    blurView = UIVisualEffectView::create(UIBlurEffect::effectWithStyle(UIBlurEffectStyle::Light));
    markView(*blurView, QMRankPageIds::blurView);
    blurView->setHidden(true);
    view()->addSubview(blurView);
    bottomView = QMRankBottomView::create();
    markView(*bottomView, QMRankPageIds::bottomView);
    bottomView->rankType = tabType;
    bottomView->setHidden(true);
    bottomView->touchUserIconBlock = guarded(this, [](auto& page, const std::optional<std::string>& showID) {
        page.showDubbingViewController(showID);
    });
    bottomView->touchMoreBlock = guarded(this, [](auto& page) { page.showMoreViewController(); });
    view()->addSubview(bottomView);
}

void QMRankPageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    if (!tableView) return;
    tabControlView->setTabControlViewSelectedIndex(tabType);
    if (auto selected = tableView->indexPathForSelectedRow()) tableView->deselectRowAtIndexPath(*selected, true);
}

void QMRankPageViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    tableView->setFrame(b);
    headerView->setFrame({0, 0, b.size.width, kHeaderHeight});
    tableView->setTableHeaderView(headerView);
    tabControlView->setFrame({0, 0, b.size.width, 45});
    bottomView->setFrame({0, b.size.height - bottomViewHeight_, b.size.width, bottomViewHeight_});
    blurView->setFrame(bottomView->frame());
    // The area label and its arrow right of the centred title.
    auto title = titleView->subviews().front();
    const CGFloat areaWidth = std::min<CGFloat>(areaLabel->sizeThatFits({200, 20}).width, 220 - CGRectGetMaxX(title->frame()) - 30);
    areaLabel->setFrame({CGRectGetMaxX(title->frame()) + 10, CGRectGetMaxY(title->frame()) - 2 - 20, areaWidth, 20});
    titleView->viewWithTag(1)->setFrame({CGRectGetMaxX(areaLabel->frame()) + 2, areaLabel->frame().origin.y + 4, 12, 12});
}

void QMRankPageViewController::scrollViewDidScroll(UIScrollView& scrollView) {
    if (&scrollView != tableView.get()) return;
    tabControlView->setHidden(scrollView.contentOffset().y < kPinnedStripOffset);
}

// ---------------------------------------------------------------------------------------------
// Loading

void QMRankPageViewController::queryFirstPage(long tab) {
    startOfTab(tab) = 0;
    queryDataWithStart(0, kRankPageRows, tab);
}

void QMRankPageViewController::queryDataPopular() { queryFirstPage(kTabPopular); }
void QMRankPageViewController::queryDataScore() { queryFirstPage(kTabScore); }
void QMRankPageViewController::queryDataClockIn() { queryFirstPage(kTabClockIn); }

void QMRankPageViewController::headerRefreshAction() { queryFirstPage(tabType); }

void QMRankPageViewController::footerLoadMoreAction() { queryDataWithStart(startOfTab(tabType), kRankPageRows, tabType); }

void QMRankPageViewController::queryDataWithStart(long pageIndex, long rows, long rankType) {
    const unsigned long choice = choice_;
    QMRankListService::queryRankListWithStart(
        pageIndex, rows, areaID, timeType, rankType,
        guarded(this, [pageIndex, rankType, choice](auto& page, const QMReply<QMRankMainModel>& reply) {
            page.handleReply(pageIndex, rankType, choice, reply);
        }),
        guarded(this, [rankType, choice](auto& page, const QMNetReply&) {
            if (choice != page.choice_) {   // asked for a period or city no longer chosen
                Log::debug("rank reply of an earlier period or city dropped (tab %@)", rankType);
                return;
            }
            page.stopProgressHUD();
            if (rankType != page.tabType) return;
            page.showHUDError();
            page.endRefreshing();
        }));
}

void QMRankPageViewController::endRefreshing() {
    refreshHeader->endRefreshing();
    refreshFooter->endRefreshing();
}

void QMRankPageViewController::handleReply(long pageIndex, long tab, unsigned long choice,
                                           const QMReply<QMRankMainModel>& reply) {
    if (choice != choice_) {   // asked for a period or city no longer chosen
        Log::debug("rank reply of an earlier period or city dropped (tab %@)", tab);
        return;
    }
    stopProgressHUD();
    endRefreshing();
    if (!reply.ok()) {
        showHUDHintWithText(reply.msg.value_or(std::string()));
        return;
    }
    parseRankData(reply.model, pageIndex, tab);
    if (tab == tabType) tableView->reloadData();
}

void QMRankPageViewController::parseRankData(const std::shared_ptr<QMRankMainModel>& reply, long pageIndex,
                                             long rankType) {
    if (!reply) {
        showHUDHintWithText("服务器数据类型错误");
        return;
    }
    const bool current = rankType == tabType;
    auto& entries = entriesOfTab(rankType);
    const std::size_t n = reply->items.size();
    if (pageIndex == 0) {
        topInfoOfTab(rankType) = reply->topInfoModel;
        startOfTab(rankType) = n > 0 ? 1 : 0;
        entries.clear();
        if (current) updateBottomInfoWithTopModel(reply->topInfoModel, n == 0);
        if (n > 0) {
            entries.insert(entries.end(), reply->items.begin(), reply->items.end());
            if (current) {
                updateHeaderInfoWithItems({entries.begin(), entries.begin() + static_cast<long>(std::min<std::size_t>(3, n))});
                refreshFooter->setHidden(n < 4);
                refreshFooter->resetNoMoreData();
            }
        } else if (current) {
            updateHeaderInfoWithItems({});
            refreshFooter->setHidden(true);
            refreshFooter->endRefreshingWithNoMoreData();
        }
        return;
    }
    if (n > 0) {
        startOfTab(rankType) += 1;
        entries.insert(entries.end(), reply->items.begin(), reply->items.end());
        if (current) {
            refreshFooter->setHidden(false);
            refreshFooter->resetNoMoreData();
        }
    } else if (current) {
        refreshFooter->endRefreshingWithNoMoreData();
    }
}

void QMRankPageViewController::updateHeaderInfoWithItems(const std::vector<Entry>& entries) { headerView->updateHeaderInfo(entries); }

void QMRankPageViewController::updateBottomInfoWithTopModel(const std::shared_ptr<QMRankTopInfoModel>& standing, bool isEmpty) {
    if (QMLoginManager::sharedManager().hasLogin() && !isEmpty) {
        bottomViewHeight_ = 60;
        bottomView->setHidden(false);
        blurView->setHidden(false);
        bottomView->updateBottomInfo(standing);
    } else {
        bottomViewHeight_ = 0;
        bottomView->setHidden(true);
        blurView->setHidden(true);
    }
    view()->setNeedsLayout();
}

// ---------------------------------------------------------------------------------------------
// Tabs, period and city

void QMRankPageViewController::tabControlViewDidChangeSelectedIndex(long selectedIndex, long) {
    if (selectedIndex == tabType) return;
    tabType = selectedIndex;
    refreshFooter->endRefreshing();
    refreshFooter->resetNoMoreData();
    headerView->setRankType(tabType);
    bottomView->rankType = tabType;
    static const char* const events[3] = {"home_rankings_hot", "home_rankings_high_scores", "home_rankings_scholars"};
    if (tabType >= 0 && tabType < 3) MobClick::event(events[tabType]);
    dateButton->setHidden(tabType == kTabClockIn);
    refreshFooter->setHidden(tabType == kTabScore);
    auto& entries = entriesOfTab(tabType);
    if (entries.empty()) {
        headerView->setIsLoading(true);
        tableView->reloadData();
        refreshFooter->setHidden(true);
        updateBottomInfoWithTopModel(nullptr, true);
        startProgressHUD();
        const long tab = tabType;
        dispatch_after(kTabLoadDelay, dispatch_get_main_queue(), guarded(this, [tab](auto& page) { page.queryFirstPage(tab); }));
        return;
    }
    tableView->reloadData();
    updateHeaderInfoWithItems({entries.begin(), entries.begin() + static_cast<long>(std::min<std::size_t>(3, entries.size()))});
    updateBottomInfoWithTopModel(topInfoOfTab(tabType), false);
}

void QMRankPageViewController::emptyAllTabs() {
    popularArray.clear();
    scoreArray.clear();
    clockInArray.clear();
    ++choice_;
}

void QMRankPageViewController::onRgihtButton() {
    if (timeType == 1) {
        timeType = 2;
        MobClick::event("home_rankings_weekly");
        dateButton->setTitle(std::string("本周"));
    } else {
        timeType = 1;
        MobClick::event("home_rankings_today");
        dateButton->setTitle(std::string("今日"));
    }
    emptyAllTabs();
    startProgressHUD();
    queryFirstPage(tabType);
}

void QMRankPageViewController::onleftChangeAreaButton() {
    MobClick::event("home_rankings_area");
    showSwitchLoacationViewController();
}

void QMRankPageViewController::showSwitchLoacationViewController() {
    auto picker = QMRouter::to<QMProfileRoutes>()->cityPicker(guarded(this, &QMRankPageViewController::selectCityAction));
    if (!picker) return;
    picker->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(picker, true);
}

void QMRankPageViewController::selectCityAction(const std::shared_ptr<QMLocationModel>& city) {
    if (!city) return;
    cityModel = city;
    areaID = static_cast<long>(longLongValue(city->locationId));
    areaLabel->setText(city->areaName);
    view()->setNeedsLayout();
    emptyAllTabs();
    startProgressHUD();
    queryFirstPage(tabType);
}

void QMRankPageViewController::locateThenLoad() {
    lbsService->appleCountryCity(
        guarded(this, [](auto& page, const std::string&, const std::optional<std::string>& city) {
            page.currentCityName = QMRankLocating::cityNameWithoutShi(city.value_or(std::string()));
            page.switchLocationService->queryLocationDataWithSuccessBlock(
                guarded(&page, [](auto& screen, std::shared_ptr<QMSwitchLocationModel> list) {
                    screen.switchLocationModel = std::move(list);
                    if (auto city = QMRankLocating::listedCity(screen.switchLocationModel, screen.currentCityName)) {
                        screen.cityModel = city;
                        screen.areaID = static_cast<long>(longLongValue(city->locationId));
                        screen.areaLabel->setText(city->areaName);
                        screen.view()->setNeedsLayout();
                    }
                    screen.queryDataPopular();
                }),
                guarded(&page, [](auto& screen) { screen.queryDataPopular(); }));
        }),
        guarded(this, [](auto& page) { page.queryDataPopular(); }));
}

// ---------------------------------------------------------------------------------------------
// Likes, the bar and other screens

void QMRankPageViewController::updateLikeStatusForModel(const Entry& entry, long isSupport) {
    QMRankListTableViewCell::sendLike(*commonService, entry, isSupport, guarded(this, [](auto& page) {
        page.tableView->reloadData();
        page.headerView->refreshValues();
    }));
}

void QMRankPageViewController::showLogin() {
    QMLoginManager::sharedManager().showLoginViewSinceController(self<QMRankPageViewController>());
}

void QMRankPageViewController::showRuleViewController() { QMRankRulePage::show(self<QMRankPageViewController>()); }

void QMRankPageViewController::showWebVCWith(const std::string& url, const std::optional<std::string>& title) {
    QMRankRulePage::pushWebPage(*this, url, title);
}

void QMRankPageViewController::showMoreViewController() {
    const auto& standing = topInfoOfTab(tabType);
    if (standing && standing->rankingPlace() > 0) return;
    MobClick::event(tabType == kTabClockIn ? "home_rankings_scholars_go_daka" : "home_rankings_hot_go_dubbing");
    goDubbingViewController();
}

void QMRankPageViewController::goDubbingViewController() {
    QMRouter::to<QMAppRoutes>()->backToHomeToIndex(0);
}

void QMRankPageViewController::openEntry(const Entry& entry) {
    if (!entry) return;
    if (tabType == kTabClockIn) showUserHomePageWithUID(entry->uid);
    else showDubbingVC(entry);
}

void QMRankPageViewController::showDubbingVC(const Entry& entry) {
    if (!entry) return;
    auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(static_cast<long>(longLongValue(entry->showID)), 0, false);
    if (!detail) return;
    detail->setTitle(entry->courseTitle);
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void QMRankPageViewController::showDubbingViewController(const std::optional<std::string>& showID) {
    const long id = showID ? static_cast<long>(longLongValue(*showID)) : 0;
    if (id <= 0) return;
    auto detail = QMRouter::to<QMWorksRoutes>()->workDetail(id, 0, false);
    if (!detail) return;
    detail->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

void QMRankPageViewController::showUserHomePageWithUID(const std::string& uid) {
    auto person = QMRouter::to<QMPeopleRoutes>()->personHomePage(uid);
    if (!person) return;
    person->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(person, true);
}

// ---------------------------------------------------------------------------------------------
// Table

NSInteger QMRankPageViewController::tableViewNumberOfRowsInSection(UITableView&, NSInteger) {
    return std::max<NSInteger>(0, static_cast<NSInteger>(entriesOfTab(tabType).size()) - 3);
}

std::shared_ptr<UITableViewCell> QMRankPageViewController::tableViewCellForRowAtIndexPath(UITableView& table,
                                                                                       const NSIndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<QMRankListTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kQMRankListTableViewCellIdentifier, indexPath));
    cell->rankType = tabType;
    const auto& entries = entriesOfTab(tabType);
    const auto at = static_cast<std::size_t>(indexPath.row) + 3;
    if (at < entries.size()) cell->updateCellInfo(entries[at], indexPath.row);
    cell->didLikeBlock = guarded(this, [](auto& page, const Entry& entry, long state) { page.updateLikeStatusForModel(entry, state); });
    cell->enterLoginVCBlock = guarded(this, [](auto& page) { page.showLogin(); });
    return cell;
}

void QMRankPageViewController::tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
    const auto& entries = entriesOfTab(tabType);
    const auto at = static_cast<std::size_t>(indexPath.row) + 3;
    if (at < entries.size()) openEntry(entries[at]);
}

std::optional<CGFloat> QMRankPageViewController::tableViewHeightForHeaderInSection(UITableView&, NSInteger) { return 10; }

std::shared_ptr<UIView> QMRankPageViewController::tableViewViewForHeaderInSection(UITableView& table, NSInteger) {
    auto header = std::dynamic_pointer_cast<QMPersonHomePageSectionHeaderView>(
        table.dequeueReusableHeaderFooterViewWithIdentifier(kRankPageSectionHeader));
    if (!header) return nullptr;
    header->setLeftViewHidden(true);
    header->titleLabel->setHidden(true);
    header->contentView()->setBackgroundColor(QMStyleSheet::currentStyleSheet()->color_9);
    return header;
}
