#pragma once
// The private messages screen: a tab strip in the navigation bar over two pages, the user's
// private IM conversations ("个人私信") and, outside the review build, the chats with teachers
// ("外教消息"). Red dots on the strip tell which page has unread messages; "全部已读" marks
// the current page read.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMCMTabControlView;
class QMPrivateMessageViewController;
class UIButton;

struct QMPersonalMessageIds {
    static constexpr UIViewId<QMCMTabControlView> tabStrip{"personalMessages.tabStrip"};
};

class QMPersonalMessageViewController : public QMCommonViewController,
                                        public PagingContainerDataSource,
                                        public PagingContainerDelegate {
public:
    std::shared_ptr<QMCMTabControlView> tabControl;
    std::shared_ptr<PagingContainerViewController> mainVC;
    std::shared_ptr<QMPrivateMessageViewController> privateMessageVC;
    std::shared_ptr<UIViewController> foreignTeacherMessageVC;   // the teacher chat's BVStuChatListViewController
    std::shared_ptr<UIView> privateRedDot;
    std::shared_ptr<UIView> foreignRedDot;
    std::shared_ptr<UIButton> readAllButton;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // The strip's titles: both pages outside the review build, else the private page alone.
    static std::vector<std::string> sectionTitles();
    // Shows each page's dot exactly when that page has unread messages.
    void refreshUnread();
    // "全部已读": marks the current page read.
    void readAllButtonAction();

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index,
                                       NSInteger previousIndex) override;
};
