#include "src/groups/discovery/QMGroupByTagMainViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/groups/discovery/QMGroupsByTagViewController.h"

void QMGroupByTagMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    setupConstraints();
}

void QMGroupByTagMainViewController::setupData() {
    auto self_ = self<QMGroupByTagMainViewController>();
    mainViewController = std::make_shared<PagingContainerViewController>();
    mainViewController->dataSource = self_;
    mainViewController->delegate = self_;
    addChildViewController(mainViewController);
    view()->addSubview(mainViewController->view());
    mainViewController->didMoveToParentViewController(self_);
    recommendedViewController = std::make_shared<QMGroupsByTagViewController>();
    recommendedViewController->type = 0;
    recommendedViewController->setModel(model);
    nearbyViewController = std::make_shared<QMGroupsByTagViewController>();
    nearbyViewController->type = 1;
    nearbyViewController->setModel(model);
}

void QMGroupByTagMainViewController::setupView() {
    tabControl = QMCMTabControlView::createWithSectionTitles({"推荐", "附近"}, {0, 0, 200, 44});
    markView(*tabControl, QMGroupByTagMainIds::tabStrip);
    tabControl->setTopSeperatorHidden(true);
    tabControl->setBottomSeperatorHidden(true);
    tabControl->tabControlDidChangeSelectedIndex = guarded(this, [](QMGroupByTagMainViewController& screen, NSInteger index, NSInteger) {
        MobClick::event(index == 0 ? "group_group_types_recommend" : "group_group_types_neighbour");
        screen.mainViewController->setCurrentIndex(index);
    });
    navigationItem()->setTitleView(tabControl);
    mainViewController->setCurrentIndex(0);
}

void QMGroupByTagMainViewController::setupConstraints() { mainViewController->view()->setFrame(view()->bounds()); }

void QMGroupByTagMainViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    setupConstraints();
}

NSInteger QMGroupByTagMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 2; }

std::shared_ptr<UIViewController> QMGroupByTagMainViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                      NSInteger index) {
    if (index == 0) return recommendedViewController;
    return nearbyViewController;
}

void QMGroupByTagMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControl->setTabControlViewSelectedIndex(index);
}
