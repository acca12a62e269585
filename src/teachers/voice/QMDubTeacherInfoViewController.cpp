#include "src/teachers/voice/QMDubTeacherInfoViewController.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UICollectionView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/kit/RefreshControl.h"
#include "src/foundation/controls/QMIconImageView.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/net/QMNetKeys.h"
#include "src/foundation/categories/UIColor+Hex.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/utils/QMCommonTool.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/net/QMLoginUser.h"
#include "src/teachers/api/QMForeignerTeacherBaseService.h"
#include "src/teachers/voice/QMApplyForTeacherViewController.h"
#include "src/teachers/voice/QMDubTeacherCollectionViewCell.h"
#include "src/teachers/api/QMDubTeacherModel.h"
#include "src/teachers/api/QMTeacherOnlineService.h"

#include <cmath>

namespace {
constexpr const char* kApplyForTeacherSuccessNotification = "Notice_Tag_ApplyForTeacherSuccess";
constexpr const char* kTeacherOfflineNotification = "Notice_Tag_TeacherOffline";
constexpr const char* kRefreshCollectionedTeacherNotification = "QMDubTeacherInfoRefreshCollectionedTeacher";
constexpr const char* kAllLoadedTitle = "已经全部加载完毕";
constexpr const char* kNoSavedTeachersTitle = "还没有关注的老师";
constexpr const char* kNoSearchMatch = "没有搜索到老师,请修改好查询条件后再尝试!";
constexpr long kFooterIdle = 1, kFooterNoMoreData = 3;
// More pages exist after a reply of more than this many rows.
constexpr std::size_t kFullPage = 20;
}  // namespace

QMDubTeacherInfoViewController::QMDubTeacherInfoViewController() = default;

QMDubTeacherInfoViewController::~QMDubTeacherInfoViewController() { NSNotificationCenter::defaultCenter().removeObserver(this); }

// ---- grids

std::shared_ptr<UICollectionViewFlowLayout> QMDubTeacherInfoViewController::flowLayout() {
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    const float width = std::floor(float(QMUtils::GetScreeWidth() - 20 - 10) / 3.0f);
    layout->itemSize = {width, width + 40};
    layout->minimumInteritemSpacing = 5;
    layout->minimumLineSpacing = 5;
    layout->spreadsLoneLine = false;   // two teachers fill the first two columns
    layout->sectionInset = {10, 10, 10, 10};
    return layout;
}

std::shared_ptr<UICollectionView> QMDubTeacherInfoViewController::makeCollectionView(
    const std::shared_ptr<UICollectionViewFlowLayout>& layout, std::shared_ptr<RefreshFooter>& footer) {
    auto grid = std::make_shared<UICollectionView>(view()->bounds(), layout);
    grid->setBackgroundColor(UIColor_Hex::colorWithHex(0xEFEFEF));
    grid->alwaysBounceVertical = true;
    grid->registerClass<QMDubTeacherCollectionViewCell>(QMDubTeacherCollectionViewCell::kReuseIdentifier);
    grid->setDataSourceAndDelegate(self<QMDubTeacherInfoViewController>());
    footer = RefreshFooter::footerWithRefreshingBlock(guarded(this, [](QMDubTeacherInfoViewController& s) {
        s.queryDataWithStart(s.infoModels[std::size_t(s.currentInfoType)].start);
    }));
    UIScrollView_Refresh::setFooter(grid, footer);
    return grid;
}

// ---- life cycle

void QMDubTeacherInfoViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("老师");
    setupData();
    setupView();
    refreshTeacherOnlineInfo();

    auto reload = guarded(this, [](QMDubTeacherInfoViewController& s, const std::shared_ptr<Object>&) { s.queryDataWithAnimation(); });
    loadingView->tapViewBlock = reload;
    loadingView->clickButtonBlock = reload;
    view()->bringSubviewToFront(loadingView);
    loadingView->show();
    queryDataWithStart(0);

    auto& center = NSNotificationCenter::defaultCenter();
    auto me = self<QMDubTeacherInfoViewController>();
    center.addObserver(me, kQMUserLoginDidChangeNotification, [this](const NSNotification&) { change_User_Login_Notification(); });
    center.addObserver(me, kApplyForTeacherSuccessNotification, [this](const NSNotification&) { refreshTeacherOnlineInfo(); });
    center.addObserver(me, kTeacherOfflineNotification, [this](const NSNotification&) { teacherOfflineNotification(); });
    center.addObserver(me, kRefreshCollectionedTeacherNotification, [this](const NSNotification&) { refreshCollectionedTeacher(); });
    activityservice = std::make_shared<QMActivityService>();
}

void QMDubTeacherInfoViewController::setupData() {
    onlineService = std::make_shared<QMTeacherOnlineService>();
    currentInfoType = kAllTeachers;
    infoModels = {};
}

void QMDubTeacherInfoViewController::setupView() {
    auto layout = flowLayout();
    layout->headerReferenceSize = {CGFloat(QMUtils::GetScreeWidth()), QMDubbingTeacherInfoHeaderView::kHeight};
    collectionView = makeCollectionView(layout, refreshFooter);
    markView(*collectionView, QMDubTeacherInfoIds::grid);
    refreshHeader = RefreshHeader::headerWithRefreshingBlock(guarded(this, [](QMDubTeacherInfoViewController& s) { s.queryDataWithStart(0); }));
    UIScrollView_Refresh::setHeader(collectionView, refreshHeader);
    collectionView->registerSupplementaryClass(UICollectionElementKindSectionHeader, kHeaderIdentifier, [](const std::string&) {
        auto header = QMDubbingTeacherInfoHeaderView::create({0, 0, CGFloat(QMUtils::GetScreeWidth()), QMDubbingTeacherInfoHeaderView::kHeight});
        markView(*header, QMDubTeacherInfoIds::header);
        return header;
    });
    collectionView->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(collectionView);

    onlineButton = std::make_shared<QMDubbingTeacherOnlineButton>(CGRect{0, 0, kSwitchWidth, kSwitchHeight});
    markView(*onlineButton, QMDubTeacherInfoIds::onlineButton);
    onlineButton->delegate = self<QMDubTeacherInfoViewController>();
    view()->addSubview(onlineButton);
    layoutOnlineButton();
}

void QMDubTeacherInfoViewController::layoutOnlineButton() {
    const CGRect b = view()->bounds();
    onlineButton->setFrame({std::floor((b.size.width - kSwitchWidth) / 2), b.size.height - kSwitchBottomSpace - kSwitchHeight, kSwitchWidth,
                            kSwitchHeight});
}

void QMDubTeacherInfoViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (collectionView) collectionView->setFrame(view()->bounds());
    if (onlineButton) layoutOnlineButton();
}

void QMDubTeacherInfoViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    teacherOfflineNotification();
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::Default);
    activityservice->popActivityWithController(self<QMDubTeacherInfoViewController>(), kActivityType, [] {});
}

void QMDubTeacherInfoViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    MobClick::event("Teacher");
    if (currentInfoType == kSearch) hideTabBar();
    if (isFromPushNotification) changeToCollectedItem();
}

void QMDubTeacherInfoViewController::teacherOfflineNotification() {
    if (currentInfoType == kSearch) hideTabBar();
    else if (QMLoginUser::userSchoolIdentity() == 1) queryTeacherIsOnline();
}

void QMDubTeacherInfoViewController::changeToCollectedItem() {
    // The flag stays set: every appearance shows the saved teachers again.
    if (!headerView) return;
    headerView->tabControl->setSelectedSegmentIndex(kSavedTeachers);
    headerView->tabControlValueChanged();
}

void QMDubTeacherInfoViewController::popActivityViewControllerClosed(const std::shared_ptr<QMActivityLocalModel>& record) {
    activityservice->setIsShowing(false);
    activityservice->saveActivityLocalModel(record);
}

// ---- pages

void QMDubTeacherInfoViewController::queryDataWithAnimation() {
    showLoadingViewWithCompletedBlock(guarded(this, [](QMDubTeacherInfoViewController& s, bool) { s.queryDataWithStart(0); }));
}

void QMDubTeacherInfoViewController::queryDataWithStart(long start) {
    const long type = currentInfoType;
    auto& state = infoModels[std::size_t(type)];
    if (start == 0) state.start = 0;
    state.isLoading = true;
    auto failure = guarded(this, [type](QMDubTeacherInfoViewController& s, const QMNetReply&) { s.pageFailed(type); });
    if (type == kSearch) {
        QMDubbingTeacherInfoService::queryTeachersWithStart(
            start, kPageRows, searchKeyword,
            guarded(this, [](QMDubTeacherInfoViewController& s, const QMReply<QMList<QMDubTeacherModel>>& reply) {
                s.searchPageArrived(reply);
            }),
            failure);
        return;
    }
    auto success = guarded(this, [type](QMDubTeacherInfoViewController& s, const QMReply<QMList<QMDubTeacherModel>>& reply) {
        s.tabPageArrived(type, reply);
    });
    if (type == kAllTeachers) QMDubbingTeacherInfoService::queryTeachersWithStart(start, kPageRows, std::nullopt, success, failure);
    else QMDubbingTeacherInfoService::queryFollowTeachersWithStart(start, kPageRows, success, failure);
}

void QMDubTeacherInfoViewController::endMainRefreshing() {
    refreshHeader->endRefreshing();
    if (refreshFooter->isRefreshing()) refreshFooter->endRefreshing();
}

void QMDubTeacherInfoViewController::applyFooter(const QMDubTeacherInfoModel& state) {
    if (state.footerState == kFooterNoMoreData) {
        refreshFooter->setTitle(state.footerTitle.value_or(""), RefreshFooterState::NoMoreData);
        refreshFooter->endRefreshingWithNoMoreData();
    } else {
        refreshFooter->resetNoMoreData();
    }
}

void QMDubTeacherInfoViewController::tabPageArrived(long type, const QMReply<QMList<QMDubTeacherModel>>& reply) {
    endMainRefreshing();
    hideLoadingView();
    stopProgressHUD();
    auto& state = infoModels[std::size_t(type)];
    // A reply the list no longer waits for (its saved tab was marked for reloading meanwhile).
    if (!state.isLoading) return;
    const bool shown = type == currentInfoType;
    if (reply.ok()) {
        state.firstLoadingData = false;
        const auto rows = reply.rows();
        if (rows.size() > kFullPage) {
            state.footerState = kFooterIdle;
        } else {
            state.footerState = kFooterNoMoreData;
            state.footerTitle = kAllLoadedTitle;
        }
        if (state.start == 0) state.results.clear();
        if (!rows.empty()) {
            state.start += long(rows.size());
            state.results.insert(state.results.end(), rows.begin(), rows.end());
        }
        if (state.results.empty()) {
            state.footerTitle = kNoSavedTeachersTitle;
            state.footerState = kFooterNoMoreData;
        }
        if (shown) {
            currentItems = state.results;
            collectionView->reloadData();
            applyFooter(state);
        }
    } else if (!currentItems.empty()) {
        showHUDError();
    } else {
        failedLoadingViewWithTitle(reply.msg.value_or(""));
    }
    state.isLoading = false;
}

void QMDubTeacherInfoViewController::pageFailed(long type) {
    endMainRefreshing();
    stopProgressHUD();
    infoModels[std::size_t(type)].isLoading = false;
    if (type == kSearch) {
        // The search screen stays usable: its footer stops and a hint says the load failed
        // (the grid's failed state would cover the search bar and its cancel button).
        if (searchFooter && searchFooter->isRefreshing()) searchFooter->endRefreshing();
        showHUDError();
        return;
    }
    failedLoadingViewWithTitle(std::nullopt);
}

void QMDubTeacherInfoViewController::searchPageArrived(const QMReply<QMList<QMDubTeacherModel>>& reply) {
    if (searchFooter && searchFooter->isRefreshing()) searchFooter->endRefreshing();
    stopProgressHUD();
    auto& state = infoModels[kSearch];
    state.isLoading = false;
    if (!reply.ok()) {
        showHUDError();
        return;
    }
    const auto rows = reply.rows();
    if (state.start == 0) state.results.clear();
    if (!rows.empty()) {
        state.start += long(rows.size());
        state.results.insert(state.results.end(), rows.begin(), rows.end());
    }
    if (currentInfoType != kSearch) return;
    if (searchFooter) {
        if (rows.size() > kFullPage) searchFooter->resetNoMoreData();
        else searchFooter->endRefreshingWithNoMoreData();
    }
    if (state.results.empty()) showHUDErrorMessage(kNoSearchMatch);
    currentItems = state.results;
    if (searchController) searchController->reloadDataWithDataSize(long(state.results.size()));
}

// ---- tabs

void QMDubTeacherInfoViewController::teacherInfoHeaderViewDidChangeTabControlValue(NSInteger index) {
    if (index == kSavedTeachers) MobClick::event("teacher_chineseteacher_collect");
    else if (index == kAllTeachers) MobClick::event("teacher_chineseteacher_all");
    preInfoType = currentInfoType;
    currentInfoType = long(index);
    auto& state = infoModels[std::size_t(index)];
    currentItems = state.results;
    collectionView->reloadData();
    if (state.firstLoadingData && !state.isLoading) {
        startProgressHUD();
        queryDataWithStart(0);
    }
    applyFooter(state);
}

void QMDubTeacherInfoViewController::refreshCollectionedTeacher() {
    if (currentInfoType == kSavedTeachers) {
        startProgressHUD();
        queryDataWithStart(0);
        return;
    }
    auto& saved = infoModels[kSavedTeachers];
    saved.isLoading = false;
    saved.firstLoadingData = true;
}

// ---- search

void QMDubTeacherInfoViewController::teacherInfoHeaderViewDidClickSearch() {
    MobClick::event("teacher_chineseteacher_search");
    preInfoType = currentInfoType;
    auto me = self<QMDubTeacherInfoViewController>();
    auto results = makeCollectionView(flowLayout(), searchFooter);
    markView(*results, QMDubTeacherInfoIds::resultGrid);
    searchController = QMDubbingSearchBarController::createWithCollectionView(me, me, me, results);
    addChildViewController(searchController);
    searchController->view()->setFrame(view()->bounds());
    searchController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    // Laid over a screen on show, the search screen appears (and hides the bar) at once.
    searchController->beginAppearanceTransition(true, false);
    view()->addSubview(searchController->view());
    searchController->endAppearanceTransition();
    searchController->didMoveToParentViewController(me);
    hideTabBar();
}

void QMDubTeacherInfoViewController::dubbingSearchDidClickSearch(const std::string& keyword) {
    searchKeyword = keyword;
    currentInfoType = kSearch;
    startProgressHUDWithText("搜索中...");
    queryDataWithStart(0);
}

void QMDubTeacherInfoViewController::dubbingSearchCancleSearch() {
    showTabBar();
    closeSearch();
    teacherInfoHeaderViewDidChangeTabControlValue(preInfoType);
}

void QMDubTeacherInfoViewController::closeSearch() {
    if (!searchController) return;
    searchController->willMoveToParentViewController(nullptr);
    searchController->beginAppearanceTransition(false, false);
    searchController->view()->removeFromSuperview();
    searchController->endAppearanceTransition();
    searchController->removeFromParentViewController();
    searchController->didMoveToParentViewController(nullptr);
    searchController.reset();
    searchFooter.reset();
}

// ---- grids

NSInteger QMDubTeacherInfoViewController::collectionViewNumberOfItemsInSection(UICollectionView&, NSInteger) {
    return NSInteger(currentItems.size());
}

std::shared_ptr<UICollectionViewCell> QMDubTeacherInfoViewController::collectionViewCellForItemAtIndexPath(UICollectionView& cv,
                                                                                                         const NSIndexPath& ip) {
    auto cell = std::static_pointer_cast<QMDubTeacherCollectionViewCell>(
        cv.dequeueReusableCellWithReuseIdentifier(QMDubTeacherCollectionViewCell::kReuseIdentifier, ip));
    cell->recomentLabel->setHidden(true);
    cell->iconImageView->layer().borderWidth = 0;
    if (ip.item() >= 0 && ip.item() < NSInteger(currentItems.size())) cell->updateCellInfo(currentItems[std::size_t(ip.item())]);
    return cell;
}

std::shared_ptr<UICollectionReusableView> QMDubTeacherInfoViewController::collectionViewViewForSupplementaryElementOfKind(
    UICollectionView& cv, const std::string& kind, const NSIndexPath& ip) {
    if (kind != UICollectionElementKindSectionHeader) return nullptr;
    headerView = std::static_pointer_cast<QMDubbingTeacherInfoHeaderView>(cv.dequeueReusableSupplementaryViewOfKind(kind, kHeaderIdentifier, ip));
    headerView->delegate = self<QMDubTeacherInfoViewController>();
    return headerView;
}

// ---- the online switch

void QMDubTeacherInfoViewController::change_User_Login_Notification() {
    refreshTeacherOnlineInfo();
    refreshCollectionedTeacher();
}

void QMDubTeacherInfoViewController::refreshTeacherOnlineInfo() {
    onlineService->queryIsTeacherOrStudent(
        guarded(this, [](QMDubTeacherInfoViewController& s, const QMReply<QMTeacherStatueRootModel>& reply) {
            s.teacherStatueModel = reply.model ? reply.model->teacherStatueModel : nullptr;
            QMLoginUser::setUserSchoolIdentity(s.teacherStatueModel ? s.teacherStatueModel->isTeacher : 0);
            s.setRightBarButtonItem(nullptr);
            if (QMLoginUser::userSchoolIdentity() == 1) s.queryTeacherIsOnline();
            else s.onlineButton->hideAnimation();
        }),
        nullptr);
}

void QMDubTeacherInfoViewController::queryTeacherIsOnline() {
    onlineService->queryIsOnlineTeacherID(
        QMLoginUser::userID().value_or(""),
        guarded(this, [](QMDubTeacherInfoViewController& s, const QMReply<QMRawData>& reply) {
            if (reply.json().is_object() && reply.ok()) {
                const Json& state = reply.json().value("data", Json());
                s.onlineButton->setIsOnline(state.is_object() && intValue(state.value("is_online", Json())) == 2);
            }
            s.onlineButton->showAnimation();
            s.queryTeacherIsOnlineSuccess = true;
        }),
        nullptr);
}

bool QMDubTeacherInfoViewController::switchFollowsDrags() const {
    return queryTeacherIsOnlineSuccess && QMLoginUser::userSchoolIdentity() == 1;
}

void QMDubTeacherInfoViewController::scrollViewWillBeginDragging(UIScrollView& scrollView) {
    if (currentInfoType == kSearch && searchController) searchController->hideKeyboard();
    (void)scrollView;
    if (switchFollowsDrags()) onlineButton->hideAnimation();
}

void QMDubTeacherInfoViewController::scrollViewDidEndDragging(UIScrollView&, bool) {
    if (switchFollowsDrags()) onlineButton->showAnimation();
}

void QMDubTeacherInfoViewController::scrollViewDidEndDecelerating(UIScrollView&) {
    if (switchFollowsDrags()) onlineButton->showAnimation();
}

// ---- teacher application

void QMDubTeacherInfoViewController::onApplyForTeacherButton() {
    if (QMLoginUser::isUserType(1)) {
        openApplication();
        return;
    }
    QMCommonTool::bindCellPhoneWithSuccessBlock(guarded(this, [](QMDubTeacherInfoViewController& s) { s.openApplication(); }),
                                                navigationController(), "亲，绑定手机号才能申请当老师哦！", "暂不申请", "立即绑定");
}

void QMDubTeacherInfoViewController::openApplication() { pushViewController(std::make_shared<QMApplyForTeacherViewController>(), true); }

void QMDubTeacherInfoViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}
