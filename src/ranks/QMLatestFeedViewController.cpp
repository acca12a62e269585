#include "src/ranks/QMLatestFeedViewController.h"

#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/net/QMLoginManager.h"
#include "src/ranks/QMLatestDubbingContentViewController.h"

void QMLatestFeedViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setupData();
    setupView();
}

void QMLatestFeedViewController::setupData() {
    auto toLogin = guarded(this, [](auto& screen) {
        QMLoginManager::sharedManager().showLoginViewSinceController(screen.template self<QMLatestFeedViewController>());
    });
    nearbyViewController = std::make_shared<QMLatestDubbingContentViewController>();
    nearbyViewController->setType(QMLatestDubbingContentViewController::kNearby);
    nearbyViewController->setParentToLogin(toLogin);
    countryViewController = std::make_shared<QMLatestDubbingContentViewController>();
    countryViewController->setType(QMLatestDubbingContentViewController::kCountry);
    countryViewController->setParentToLogin(toLogin);
}

void QMLatestFeedViewController::setupView() {
    auto self_ = self<QMLatestFeedViewController>();
    mainViewController = std::make_shared<PagingContainerViewController>();
    mainViewController->dataSource = self_;
    mainViewController->delegate = self_;
    mainViewController->setSwipeEnabled(false);
    addChildViewController(mainViewController);
    view()->addSubview(mainViewController->view());
    mainViewController->didMoveToParentViewController(self_);
    tabControl = QMCMTabControlView::createWithSectionTitles({"全国", "附近"}, {0, 0, 200, 44});
    markView(*tabControl, QMLatestFeedIds::tabs);
    tabControl->setTopSeperatorHidden(true);
    tabControl->setBottomSeperatorHidden(true);
    tabControl->tabControlDidChangeSelectedIndex = guarded(this, [](auto& screen, NSInteger index, NSInteger) { screen.selectTab(index); });
    navigationItem()->setTitleView(tabControl);
    mainViewController->setCurrentIndex(0);
}

void QMLatestFeedViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    mainViewController->view()->setFrame(view()->bounds());
}

void QMLatestFeedViewController::selectTab(NSInteger index) {
    MobClick::event(index == 0 ? "home_newdub_nation" : "home_newdub_nearby");
    mainViewController->setCurrentIndex(index);
}

NSInteger QMLatestFeedViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 2; }

std::shared_ptr<UIViewController> QMLatestFeedViewController::pagingContainerViewControllerAtIndex(PagingContainerViewController&,
                                                                                                  NSInteger index) {
    if (index == 0) return countryViewController;
    return nearbyViewController;
}

void QMLatestFeedViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    tabControl->setTabControlViewSelectedIndex(index);
}
