#pragma once
// The viewer's call records in two tabs, foreign teachers and Chinese teachers, over a paging
// container without swiping; the second tab carries the missed-call count, which it clears
// when chosen.
#include "platform/ui/kit/PagingContainerViewController.h"
#include "platform/ui/UIViewId.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

class QMTabControl;
class UILabel;

struct QMChatRecordTotalIds {
    static constexpr UIViewId<QMTabControl> tabs{"chatRecordTotal.tabControl"};
    static constexpr UIViewId<UILabel> missedCount{"chatRecordTotal.missedCallCountLabel"};
};

class QMChatRecordTotalViewController : public QMCommonViewController,
                                        public PagingContainerDataSource,
                                        public PagingContainerDelegate {
public:
    std::vector<std::shared_ptr<UIViewController>> viewControllers;
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::shared_ptr<QMTabControl> tabControl;
    std::shared_ptr<UILabel> missedCallCountLabel;

    void viewDidLoad() override;
    void tabControlValueChanged(const std::shared_ptr<QMTabControl>& sender);

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index, NSInteger previous) override;
};
