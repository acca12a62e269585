#pragma once
// The groups of one type on two pages, "推荐" (recommended) and "附近" (nearby), switched by a
// two-segment tab strip in the navigation bar or by swiping. Each page lists the type's groups
// with its own tag filter. The type is read once, when the view loads.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMCMTabControlView;
class QMGroupsByTagViewController;
class QMTeamTypeModel;

struct QMGroupByTagMainIds {
    static constexpr UIViewId<QMCMTabControlView> tabStrip{"groupsByTagMain.tabStrip"};
};

class QMGroupByTagMainViewController : public QMCommonViewController,
                                       public PagingContainerDataSource,
                                       public PagingContainerDelegate {
public:
    std::shared_ptr<QMTeamTypeModel> model;
    std::shared_ptr<PagingContainerViewController> mainViewController;
    std::shared_ptr<QMGroupsByTagViewController> recommendedViewController;
    std::shared_ptr<QMGroupsByTagViewController> nearbyViewController;
    std::shared_ptr<QMCMTabControlView> tabControl;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index,
                                       NSInteger previousIndex) override;

private:
    void setupData();
    void setupView();
    void setupConstraints();
};
