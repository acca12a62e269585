#include "src/teachers/foreign/QMCommonTeacherViewController.h"

#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/BVUtil.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMLessonsRoutes.h"
#include "src/foundation/routes/QMRanksRoutes.h"
#include "src/teachers/api/QMAppReviewStatus.h"
#include "src/teachers/foreign/QMForeignersTeacherViewController.h"

void QMCommonTeacherViewController::setTabTitle(const std::string& title, const std::string& selectedTabImage,
                                                const std::string& unSelectedTabImage,
                                                const std::shared_ptr<UIViewController>& screen) {
    if (!screen) return;
    auto css = QMStyleSheet::currentStyleSheet();
    auto item = screen->tabBarItem();
    item->title = title;
    auto image = UIImage::imageNamed(unSelectedTabImage);
    auto selected = UIImage::imageNamed(selectedTabImage);
    item->image = image ? image->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr;
    item->selectedImage = selected ? selected->imageWithRenderingMode(UIImageRenderingMode::AlwaysOriginal) : nullptr;
    NSStringAttributes normal;
    normal.foregroundColor = css->tabBarTextColor;
    normal.font = css->fontOfH5;
    item->setTitleTextAttributes(normal, UIControlStateNormal);
    NSStringAttributes chosen;
    chosen.foregroundColor = css->tabBarSelectedTextColor;
    chosen.font = css->fontOfH5;
    item->setTitleTextAttributes(chosen, UIControlStateSelected);
}

void QMCommonTeacherViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::whiteColor());
    setupData();
    setupView();
    setupNavigationbar();
    pageViewController->setCurrentIndex(0);
    pageViewController->reloadData();
    updateViewStatus();
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kAppFeaturesNeedShowDidChangeNotification,
                                                      [this](const NSNotification&) { updateViewStatus(); });
}

void QMCommonTeacherViewController::setupData() {
    foreignerViewController = std::make_shared<QMForeignersTeacherViewController>();
    // An empty page keeps the lessons tab where no lessons screen is registered.
    std::shared_ptr<UIViewController> lessons = QMRouter::to<QMLessonsRoutes>()->lessonEntrance();
    if (!lessons) lessons = std::make_shared<QMCommonViewController>();
    foreignerViewController->setDelegateViewController(self<QMCommonTeacherViewController>());
    viewControllers = {foreignerViewController, lessons};
}

void QMCommonTeacherViewController::setupView() {
    auto css = QMStyleSheet::currentStyleSheet();
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self<QMCommonTeacherViewController>();
    pageViewController->delegate = self<QMCommonTeacherViewController>();
    addChildViewController(pageViewController);
    pageViewController->view()->setBackgroundColor(UIColor::whiteColor());
    pageViewController->setSwipeEnabled(true);
    pageViewController->view()->setFrame(view()->bounds());
    pageViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(pageViewController->view());
    pageViewController->didMoveToParentViewController(self<QMCommonTeacherViewController>());

    const CGFloat W = BVUtil::screenWidth();
    tabControlView = QMCMTabControlView::createWithSectionTitles({"老师", "课程"}, {(W - 180) / 2, 0, 180, 44});
    markView(*tabControlView, QMCommonTeacherIds::pages);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->setBottomSeperatorHidden(true);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](QMCommonTeacherViewController& s, NSInteger index, NSInteger) {
        if (index == 1) MobClick::event("study_course");
        s.pageViewController->setCurrentIndex(index, true);
    });
    navigationItem()->setTitleView(tabControlView);

    titleLabel = std::make_shared<UILabel>(CGRect{0, 0, 120, 44});
    markView(*titleLabel, QMCommonTeacherIds::ranksTitle);
    titleLabel->setText(QMLocalization::stringForKey("ranklist"));
    titleLabel->setTextColor(css->colorOfListTitle);
    titleLabel->setFont(UIFont::systemFontOfSize(19));
    titleLabel->setTextAlignment(NSTextAlignment::Center);

    rankViewController = QMRouter::to<QMRanksRoutes>()->mainRank();
    if (!rankViewController) rankViewController = std::make_shared<UIViewController>();
}

void QMCommonTeacherViewController::setupNavigationbar() {
    searchButton = std::make_shared<UIButton>();
    markView(*searchButton, QMCommonTeacherIds::searchButton);
    searchButton->setImage(UIImage::imageNamed("home_btn_search"), UIControlStateNormal);
    searchButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    searchButton->tag = kSearchButtonTag;
    searchButton->sizeToFit();
    searchButton->addAction(guarded(this, [](QMCommonTeacherViewController& s) { s.teacherInfoHeaderViewDidClickSearch(); }),
                            UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(searchButton)});
}

void QMCommonTeacherViewController::updateViewStatus() {
    if (!isViewLoaded()) return;
    if (QMAppNotReviewStatus()) {
        if (rankViewController->isViewLoaded()) rankViewController->view()->setHidden(true);
        pageViewController->view()->setHidden(false);
        tabControlView->setHidden(false);
        navigationItem()->setTitleView(tabControlView);
        searchButton->setHidden(pageViewController->currentIndex() != 0);
        setTabTitle("学习", "bar_icon_study", "bar_icon_study_gray", self<QMCommonTeacherViewController>());
        return;
    }
    rankViewController->view()->setHidden(false);
    if (!rankAdded_) {
        rankAdded_ = true;
        addChildViewController(rankViewController);
        rankViewController->didMoveToParentViewController(self<QMCommonTeacherViewController>());
    }
    rankViewController->view()->setFrame(view()->bounds());
    rankViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(rankViewController->view());
    tabControlView->setHidden(true);
    searchButton->setHidden(true);
    pageViewController->view()->setHidden(true);
    setTabTitle("排行榜", "tab_toplist_sel", "tab_toplist", self<QMCommonTeacherViewController>());
    navigationItem()->setTitleView(titleLabel);
}

void QMCommonTeacherViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    showTabBar();
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, false);
    updateViewStatus();
}

void QMCommonTeacherViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    if (auto tabs = tabBarController(); tabs && tabs->tabBar()->isHidden()) showTabBar();
}

void QMCommonTeacherViewController::teacherInfoHeaderViewDidClickSearch() { foreignerViewController->teacherInfoHeaderViewDidClickSearch(); }

void QMCommonTeacherViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

NSInteger QMCommonTeacherViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return NSInteger(viewControllers.size());
}

std::shared_ptr<UIViewController> QMCommonTeacherViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                     NSInteger index) {
    if (index < 0 || index >= NSInteger(viewControllers.size())) return std::make_shared<QMCommonViewController>();
    return viewControllers[std::size_t(index)];
}

void QMCommonTeacherViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    searchButton->setHidden(index != 0);
    tabControlView->setTabControlViewSelectedIndex(index);
}
