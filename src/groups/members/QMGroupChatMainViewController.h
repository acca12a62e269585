#pragma once
// The page of one group that a member works in: a tab strip over a paging container with the
// group chat, the group's tasks and its contribution ranks. The title is the group's name; the
// right button opens the group detail screen. The page relays task, notice, reminder and work
// messages into the chat for the task and publishing screens, marks the tasks tab with a red
// dot while the viewer has unfinished tasks, and sends a changed notice of its own group into
// the chat.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"
#include "src/groups/members/QMGroupDetailViewControllerDelegate.h"
#include "src/foundation/routes/QMImRoutes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMHotGroupModel;
class QMIMTargetInfo;
class QMTabControl;
class QMTeamContributionViewController;
class QMTeamTaskService;
class QMTeamTaskViewController;

// Posted by the group detail screen after an edit. userInfo: "groupId" (the group edited),
// "usedName", "className" and "groupbbs" (the new notice, "" when unchanged).
inline constexpr const char* kQMGroupInfoDidChangeNotification = "QMGroupInfoDidChangeNotification";

struct QMGroupChatMainIds {
    static constexpr UIViewId<QMTabControl> tabStrip{"groupChatMain.tabStrip"};
};

class QMGroupChatMainViewController : public QMCommonViewController,
                                      public PagingContainerDataSource,
                                      public PagingContainerDelegate,
                                      public QMGroupDetailViewControllerDelegate {
public:
    static constexpr NSInteger kRedDotTag = 10001;

    ~QMGroupChatMainViewController() override;

    std::shared_ptr<QMIMTargetInfo> targetInfo;
    std::shared_ptr<QMHotGroupModel> groupModel;
    std::function<void()> refreshGroupBadge;

    std::shared_ptr<QMTabControl> tabControl;
    std::shared_ptr<UIView> tabBackgroundView;
    std::shared_ptr<QMTeamTaskService> taskService;
    std::shared_ptr<PagingContainerViewController> pageViewController;
    std::vector<std::shared_ptr<UIViewController>> viewControllers;
    std::shared_ptr<UIViewController> chatListViewController;   // the group chat, first of the pages
    std::shared_ptr<QMGroupChatPage> chatPage;                                    // what the page relays to the chat
    std::shared_ptr<QMTeamTaskViewController> taskViewController;
    std::shared_ptr<QMTeamContributionViewController> contributionViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void switchViewController(NSInteger index);
    void sendTaskMessage(const std::string& taskID, const std::string& title, const std::vector<std::string>& picArray,
                         const std::string& groupID, const std::vector<std::string>& albumFlagArray);
    void sendNoticeMessage(const std::string& notice);
    void sendRemidMessage(const std::string& text, const std::string& remindUserName, const std::string& remindUserId);
    void sendDubbingMessageWithDubbingID(const std::string& dubbingID, const std::string& thumbnailImageURL,
                                         const std::string& courseTitle);
    void showTaskForTaskID(const std::string& taskID);
    void groupDetailViewControllerDidChangeGroupModel(const std::shared_ptr<QMHotGroupModel>& group) override;

    // Shows (incomplete) or removes (complete) the red dot on a tab strip of this page.
    static void setTaskRedDot(const std::shared_ptr<QMTabControl>& strip, bool complete);
    // The first group main page on the navigation stack, from the top.
    static std::shared_ptr<QMGroupChatMainViewController> findOnStack(const std::shared_ptr<UIViewController>& screen);

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index,
                                       NSInteger previousIndex) override;

private:
    void setupView();
    void tabControlValueChanged();
    void getTaskData();
    void sendBBS(const Json& info);
    void onRgihtButton();
};
