#pragma once
// "我的配音": the user's own dubbings under three tabs (published, unpublished, draft box), each
// title with its count, and one edit mode that only the current tab carries out. Opened from
// the personal centre on the published tab, or from the review screen of a work kept on the
// device ("reviewShare") on the unpublished tab, with back returning to the navigation root.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/foundation/routes/QMWorksRoutes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMDraftBoxViewController;
class QMMyDubbingUnpublishedViewController;
class QMPersonCenterService;
class QMStyleSheet;
class QMTabControl;
class UIButton;

struct QMMyDubbingIds {
    // Published, unpublished and drafts, each with its count.
    static constexpr UIViewId<QMTabControl> tabs{"myDubbing.tabControl"};
    static constexpr UIViewId<UIButton> editButton{"myDubbing.editButton"};
};

class QMMyDubbingMainViewController : public QMCommonViewController,
                                      public PagingContainerDataSource,
                                      public PagingContainerDelegate {
public:
    QMMyDubbingMainViewController() = default;
    explicit QMMyDubbingMainViewController(std::string page) : fromPage(std::move(page)) {}
    ~QMMyDubbingMainViewController() override;

    std::optional<std::string> fromPage;
    long defaultPageIndex = 0;
    bool needSetDefaultIndex = false;
    void setDefaultPageIndex(long index) {
        defaultPageIndex = index;
        needSetDefaultIndex = true;
    }
    bool isBackHome = false;
    void setIsBackHome(bool back) { isBackHome = back; }
    std::string courseId;
    void setCourseId(const std::string& id) { courseId = id; }
    bool editStatus = false;

    std::shared_ptr<QMTabControl> tabControl;
    std::shared_ptr<UIButton> editButton;
    std::shared_ptr<PagingContainerViewController> mainViewController;
    std::shared_ptr<QMStyleSheet> css;
    std::shared_ptr<QMPersonCenterService> personService;
    std::shared_ptr<QMPublishedWorksPage> publishedVC;
    std::shared_ptr<QMMyDubbingUnpublishedViewController> unpublishedVC;
    std::shared_ptr<QMDraftBoxViewController> draftVC;
    std::vector<std::shared_ptr<UIViewController>> viewControllerArray;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;
    void doBack() override;

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previousIndex) override;
    // The container's page index changed (also when set by code).
    void changedIndex(NSInteger index);

private:
    void queryPublishedCount();
    void setTabCount(std::size_t tab, long count);
    void editToggle();
    void setSwipeBack(bool enabled);
    std::vector<std::optional<long>> counts_{std::nullopt, std::nullopt, std::nullopt};
};
