#pragma once
// "我的购买": three pages behind a tab strip, "名师讲解" (bought teacher explanations),
// "已购课程" (bought teacher lessons) and "已购专辑" (bought paid albums); the strip and the
// swiping pager follow each other.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMCMTabControlView;
class UISegmentedControl;

struct QMAlreadyBuyIds {
    // The strip of the three bought lists.
    static constexpr UIViewId<QMCMTabControlView> tabs{"alreadyBuy.tabControlView"};
};

class QMAlreadyBuyViewController : public QMCommonViewController, public PagingContainerDataSource, public PagingContainerDelegate {
public:
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::vector<std::shared_ptr<UIViewController>> viewControllers;
    std::shared_ptr<QMCMTabControlView> tabControlView;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void setupData();
    void setupView();
    void segmentChangedValue(UISegmentedControl& control);

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container, NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;
};
