#include "src/albums/QMAlreadyBuyViewController.h"

#include "platform/ui/UIControls.h"
#include "platform/ui/UIWindow.h"
#include "src/albums/QMBuyGuideListViewController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMLessonsRoutes.h"

namespace {
constexpr CGFloat kStripHeight = 44;
}  // namespace

void QMAlreadyBuyViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("我的购买");
    setupData();
    setupView();
    pageViewController->setCurrentIndex(0);
}

void QMAlreadyBuyViewController::setupData() {
    auto strategies = std::make_shared<QMBuyGuideListViewController>();
    strategies->boughtAlbum = false;
    auto albums = std::make_shared<QMBuyGuideListViewController>();
    albums->boughtAlbum = true;
    // An empty page keeps the strip's three tabs where no lessons screen is registered.
    std::shared_ptr<UIViewController> lessons = QMRouter::to<QMLessonsRoutes>()->myLessons();
    if (!lessons) lessons = std::make_shared<UIViewController>();
    viewControllers = {strategies, lessons, albums};
}

void QMAlreadyBuyViewController::setupView() {
    auto self_ = self<QMAlreadyBuyViewController>();
    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self_;
    pageViewController->delegate = self_;
    pageViewController->setSwipeEnabled(true);
    addChildViewController(pageViewController);
    view()->addSubview(pageViewController->view());
    pageViewController->view()->setBackgroundColor(UIColor::whiteColor());
    pageViewController->didMoveToParentViewController(self_);

    const CGFloat W = UIScreen::mainScreen()->bounds().size.width;
    tabControlView = QMCMTabControlView::createWithSectionTitles({"名师讲解", "已购课程", "已购专辑"}, {(W - 200) / 2, 0, 200, kStripHeight});
    markView(*tabControlView, QMAlreadyBuyIds::tabs);
    tabControlView->setBottomSeperatorHidden(false);
    tabControlView->setTopSeperatorHidden(true);
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& screen, NSInteger index, NSInteger) {
        screen.pageViewController->setCurrentIndex(index, true);
    });
    view()->addSubview(tabControlView);
}

void QMAlreadyBuyViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    const CGRect b = view()->bounds();
    tabControlView->setFrame({0, 0, b.size.width, kStripHeight});
    pageViewController->view()->setFrame({0, kStripHeight, b.size.width, b.size.height - kStripHeight});
}

void QMAlreadyBuyViewController::segmentChangedValue(UISegmentedControl& control) {
    pageViewController->setCurrentIndex(control.selectedSegmentIndex(), true);
}

NSInteger QMAlreadyBuyViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return static_cast<NSInteger>(viewControllers.size());
}

std::shared_ptr<UIViewController> QMAlreadyBuyViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                   NSInteger index) {
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers.size()) return std::make_shared<QMCommonViewController>();
    return viewControllers[static_cast<std::size_t>(index)];
}

void QMAlreadyBuyViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControlView->setTabControlViewSelectedIndex(index);
}
