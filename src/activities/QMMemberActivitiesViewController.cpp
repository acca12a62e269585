#include "src/activities/QMMemberActivitiesViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/activities/QMActivityListViewController.h"
#include "src/activities/contests/QMDubCompetitionListViewController.h"
#include "src/foundation/controls/QMTabControl.h"

void QMMemberActivitiesViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
    mainVC->setCurrentIndex(0);
}

void QMMemberActivitiesViewController::setupView() {
    auto self = this->self<QMMemberActivitiesViewController>();
    mainVC = std::make_shared<PagingContainerViewController>();
    mainVC->dataSource = self;
    mainVC->delegate = self;
    mainVC->setSwipeEnabled(true);
    addChildViewController(mainVC);
    view()->addSubview(mainVC->view());
    mainVC->view()->setBackgroundColor(UIColor::whiteColor());
    mainVC->didMoveToParentViewController(self);

    const double width = UIScreen::mainScreen()->bounds().size.width;
    tabControlView = QMCMTabControlView::createWithSectionTitles({"精彩活动", "我的大赛"}, {(width - 200) / 2, 0, 200, 44});
    tabControlView->setBottomSeperatorHidden(false);
    tabControlView->setTopSeperatorHidden(true);
    // The stripe spans the title, 10 more on the left and 20 on the right.
    tabControlView->tabControl->selectionIndicatorEdgeInsets = {0, -10, 0, -20};
    tabControlView->tabControlDidChangeSelectedIndex = guarded(this, [](auto& screen, NSInteger index, NSInteger) {
        screen.mainVC->setCurrentIndex(index, true);
    });
    navigationItem()->setTitleView(tabControlView);

    activityVC = std::make_shared<QMActivityListViewController>();
    competitionVC = std::make_shared<QMDubCompetitionListViewController>();
    competitionVC->type = 1;
}

void QMMemberActivitiesViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (mainVC) mainVC->view()->setFrame(view()->bounds());
}

NSInteger QMMemberActivitiesViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 2; }

std::shared_ptr<UIViewController> QMMemberActivitiesViewController::pagingContainerViewControllerAtIndex(
    PagingContainerViewController&, NSInteger index) {
    if (index == 0) return activityVC;
    return competitionVC;
}

void QMMemberActivitiesViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index,
                                                                     NSInteger) {
    MobClick::event(index == 0 ? "home_activities_top_activities" : "home_activities_my_competition");
    tabControlView->setTabControlViewSelectedIndex(index);
}
