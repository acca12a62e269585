#pragma once
// Two swipeable pages under a tab strip in the bar: "精彩活动" (the activity list) and "我的大赛"
// (the user's own contests).
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMActivityListViewController;
class QMCMTabControlView;
class QMDubCompetitionListViewController;

class QMMemberActivitiesViewController : public QMCommonViewController,
                                         public PagingContainerDataSource,
                                         public PagingContainerDelegate {
public:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setupData() {}
    void setupView();

    std::shared_ptr<PagingContainerViewController> mainVC;
    std::shared_ptr<QMActivityListViewController> activityVC;
    std::shared_ptr<QMDubCompetitionListViewController> competitionVC;
    std::shared_ptr<QMCMTabControlView> tabControlView;

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;
};
