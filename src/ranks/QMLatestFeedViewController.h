#pragma once
// The latest works of all users: the nationwide and the nearby feed pages under a two-tab
// control in the navigation bar. The pages load and page themselves; the container builds
// them, switches between them and lends them its login prompt.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <functional>
#include <memory>

class QMCMTabControlView;
class QMLatestDubbingContentViewController;

struct QMLatestFeedIds {
    // The title's tabs: the country and the nearby feed.
    static constexpr UIViewId<QMCMTabControlView> tabs{"latestFeed.tabControl"};
};

class QMLatestFeedViewController : public QMCommonViewController,
                                   public PagingContainerDataSource,
                                   public PagingContainerDelegate {
public:
    std::shared_ptr<QMCMTabControlView> tabControl;
    std::shared_ptr<PagingContainerViewController> mainViewController;
    std::shared_ptr<QMLatestDubbingContentViewController> nearbyViewController;
    std::shared_ptr<QMLatestDubbingContentViewController> countryViewController;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void initControllerWithParameters(const Json& parameters) override { (void)parameters; }

    // Records the tab's event and shows its page.
    void selectTab(NSInteger index);

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;

private:
    void setupData();
    void setupView();
};
