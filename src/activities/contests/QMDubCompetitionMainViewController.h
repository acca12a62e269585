#pragma once
// The contest zone ("大赛专区"): official contests and the viewer's own contests on two pages
// under a tab strip, and the "创建" button offering to apply for an official contest (its web
// page) or to create one's own (the contest form).
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMCMTabControlView;
class QMDubCompetitionCreateView;

class QMDubCompetitionMainViewController : public QMCommonViewController, public PagingContainerDataSource, public PagingContainerDelegate {
public:
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::vector<std::shared_ptr<UIViewController>> viewControllers;
    std::shared_ptr<QMCMTabControlView> tabControlView;
    std::shared_ptr<QMDubCompetitionCreateView> createView;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void showCreateView();
    void openOfficialApplication();
    void openOriginalCreation();

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container, NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previous) override;

private:
    void openApplication(const std::string& url);
};
