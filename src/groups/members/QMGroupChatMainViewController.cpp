#include "src/groups/members/QMGroupChatMainViewController.h"
#include "platform/ui/CALayer.h"

#include "platform/core/Json.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Value.h"
#include "platform/graphics/UIImage.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/model/QMHotGroupModel.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/groups/members/QMGroupDetailViewController.h"
#include "src/groups/tasks/QMTeamContributionViewController.h"
#include "src/groups/tasks/QMTeamTaskViewController.h"
#include "src/model/QMIMConversationModel.h"
#include "src/im/api/QMIMTargetInfo.h"
#include "src/groups/api/QMGroupEndpoints.h"
#include "src/groups/tasks/QMContributionTexts.h"
#include "src/groups/api/QMTeamTaskListModel.h"
#include "src/foundation/routes/QMImRoutes.h"
#include "src/foundation/routes/QMRouter.h"

QMGroupChatMainViewController::~QMGroupChatMainViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void QMGroupChatMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    if (groupModel) setTitle(groupModel->groupName);
    viewControllers.clear();
    setupView();
    getTaskData();
    NSNotificationCenter::defaultCenter().addObserver(shared_from_this(), kQMGroupInfoDidChangeNotification,
                                                      [this](const NSNotification& note) { sendBBS(note.userInfo()); });
}

void QMGroupChatMainViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    setNavgationbarTitleColorToDefault();
}

void QMGroupChatMainViewController::setupView() {
    auto sheet = QMStyleSheet::currentStyleSheet();
    auto right = UIButton::buttonWithType(UIButtonType::Custom);
    right->setFrame(CGRectMake(0, 0, 44, 44));
    right->setImage(UIImage::imageNamed("group_icon_information"));
    right->addTarget(self<QMGroupChatMainViewController>(), &QMGroupChatMainViewController::onRgihtButton,
                     UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(right));

    const CGFloat width = view()->bounds().size.width;
    tabControl = std::make_shared<QMTabControl>(std::vector<std::string>{
        QMLocalization::stringForKey("group_mygroup_groups"), QMLocalization::stringForKey("group_mygroup_tasks"),
        QMLocalization::stringForKey("group_mygroup_contribution")});
    markView(*tabControl, QMGroupChatMainIds::tabStrip);
    tabControl->setFrame(CGRectMake(0, 0, width, 44));
    tabControl->addTarget(self<QMGroupChatMainViewController>(), &QMGroupChatMainViewController::tabControlValueChanged,
                          UIControlEventValueChanged);

    tabBackgroundView = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
    tabBackgroundView->setBackgroundColor(UIColor::whiteColor());
    tabBackgroundView->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    tabBackgroundView->addSubview(tabControl);
    auto line = std::make_shared<UIView>(CGRectMake(0, 43.5, width, 0.5));
    line->setBackgroundColor(sheet->colorOfSeperatorOnLightBackground);
    tabBackgroundView->addSubview(line);
    view()->addSubview(tabBackgroundView);

    const std::string groupId = groupModel ? groupModel->identifier : std::string();
    QMGroupChatOpening chat;
    chat.targetInfo = targetInfo;
    chat.refreshUnreadCount = refreshGroupBadge;
    chat.group = groupModel;
    chat.privateUnreadCount = groupModel && groupModel->conversation ? groupModel->conversation->unreadMessageCount : 0;
    chat.selectedHomeWorkTask = guarded(this, [](QMGroupChatMainViewController& page, const std::string& taskID) {
        page.showTaskForTaskID(taskID);
    });
    chatPage = QMRouter::to<QMImRoutes>()->groupChat(chat);
    chatListViewController = chatPage ? chatPage->screen() : nullptr;
    if (chatListViewController) viewControllers.push_back(chatListViewController);

    taskViewController = std::make_shared<QMTeamTaskViewController>();
    taskViewController->gotyeGroupId = groupId;
    taskViewController->groupId = groupId;
    taskViewController->level = groupModel ? groupModel->levelValue() : 0;
    taskViewController->target = self<QMGroupChatMainViewController>();
    taskViewController->groupModel = groupModel;
    taskViewController->tabControl = tabControl;
    viewControllers.push_back(taskViewController);

    contributionViewController = std::make_shared<QMTeamContributionViewController>();
    contributionViewController->teamId = groupId;
    viewControllers.push_back(contributionViewController);

    pageViewController = std::make_shared<PagingContainerViewController>();
    pageViewController->dataSource = self<QMGroupChatMainViewController>();
    pageViewController->delegate = self<QMGroupChatMainViewController>();
    addChildViewController(pageViewController);
    pageViewController->view()->setBackgroundColor(sheet->colorOfBackground);
    const CGRect bounds = view()->bounds();
    pageViewController->view()->setFrame(CGRectMake(0, 44, bounds.size.width, bounds.size.height - 44));
    pageViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    view()->addSubview(pageViewController->view());
    pageViewController->didMoveToParentViewController(self<UIViewController>());
}

NSInteger QMGroupChatMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) {
    return NSInteger(viewControllers.size());
}

std::shared_ptr<UIViewController> QMGroupChatMainViewController::pagingContainerViewControllerAtIndex(
    PagingContainerViewController&, NSInteger index) {
    if (index >= 0 && std::size_t(index) < viewControllers.size()) return viewControllers[std::size_t(index)];
    return std::make_shared<QMCommonViewController>();
}

void QMGroupChatMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController& container,
                                                                  NSInteger index, NSInteger) {
    // A tab first shown while the page is on screen appears as it comes in: the tasks tab loads
    // its list (and so its red dot) when it appears.
    auto tab = container.viewControllerAtIndex(index);
    if (tab && isAppeared() && tab->appearance() == UIViewController::Appearance::Disappeared) {
        tab->beginAppearanceTransition(true, false);
        tab->endAppearanceTransition();
    }
    if (tabControl && tabControl->selectedSegmentIndex() != index) tabControl->setSelectedSegmentIndex(index, true);
}

void QMGroupChatMainViewController::tabControlValueChanged() {
    const NSInteger index = tabControl->selectedSegmentIndex();
    if (index >= 0) pageViewController->setCurrentIndex(index, true);
    tabControl->setPrevSelectedSegmentIndex(index);
}

void QMGroupChatMainViewController::switchViewController(NSInteger index) {
    if (tabControl) tabControl->setSelectedSegmentIndex(index);
    if (pageViewController) pageViewController->setCurrentIndex(index);
}

void QMGroupChatMainViewController::sendTaskMessage(const std::string& taskID, const std::string& title,
                                                    const std::vector<std::string>& picArray,
                                                    const std::string& groupID,
                                                    const std::vector<std::string>& albumFlagArray) {
    switchViewController(0);
    if (chatPage) chatPage->sendTaskMessage(taskID, title, picArray, groupID, albumFlagArray);
}

void QMGroupChatMainViewController::sendNoticeMessage(const std::string& notice) {
    switchViewController(0);
    if (chatPage) chatPage->sendNoticeMessage(notice);
}

void QMGroupChatMainViewController::sendRemidMessage(const std::string& text, const std::string& remindUserName,
                                                     const std::string& remindUserId) {
    switchViewController(0);
    if (chatPage) chatPage->sendRemidMessage(text, remindUserName, remindUserId);
}

void QMGroupChatMainViewController::sendDubbingMessageWithDubbingID(const std::string& dubbingID,
                                                                    const std::string& thumbnailImageURL,
                                                                    const std::string& courseTitle) {
    if (chatPage) chatPage->sendDubbingMessage(dubbingID, thumbnailImageURL, courseTitle);
}

void QMGroupChatMainViewController::showTaskForTaskID(const std::string& taskID) {
    if (tabControl) tabControl->setSelectedSegmentIndex(1);
    if (pageViewController) pageViewController->setCurrentIndex(1);
    if (taskViewController) taskViewController->selectTaskForTaskID(taskID);
}

void QMGroupChatMainViewController::groupDetailViewControllerDidChangeGroupModel(
    const std::shared_ptr<QMHotGroupModel>& group) {
    if (!group) return;
    groupModel = group;
    if (chatPage) chatPage->setGroup(group);
    if (group->level && taskViewController) taskViewController->level = group->levelValue();
    setTitle(group->groupName);
}

void QMGroupChatMainViewController::setTaskRedDot(const std::shared_ptr<QMTabControl>& strip, bool complete) {
    if (!strip) return;
    if (complete) {
        while (auto dot = strip->viewWithTag(kRedDotTag)) dot->removeFromSuperview();
        return;
    }
    if (strip->viewWithTag(kRedDotTag)) return;   // one dot is enough
    // By the title of the middle (tasks) tab, just after its last character: a fixed offset
    // from the middle would lie over the title's end in a wider font.
    const CGRect title = strip->frameForTitle(1);
    const CGFloat x = title.size.width > 0 ? CGRectGetMaxX(title) + 2 : QMUtils::GetScreeWidth() / 2.0 + 20;
    auto dot = std::make_shared<UIView>(CGRectMake(x, 10, 6, 6));
    dot->setBackgroundColor(UIColor::redColor());
    dot->layer().cornerRadius = 3;
    dot->setClipsToBounds(true);
    dot->tag = kRedDotTag;
    strip->addSubview(dot);
}

void QMGroupChatMainViewController::getTaskData() {
    taskService = std::make_shared<QMTeamTaskService>();
    const std::string groupId = groupModel ? groupModel->identifier : std::string();
    taskService->getTeamTaskWithParams(
        QMGroupEndpoints::TaskListParams{groupId, 0, 0, 1},
        guarded(this, [](QMGroupChatMainViewController& page, const QMReply<QMTeamTaskPageModel>& answer) {
            const auto status = QMContributionTexts::pageStatus(answer);
            if (!status) return;
            if (*status == 1) {
                setTaskRedDot(page.tabControl, answer.model && answer.model->isComplete);
            } else {
                page.showHUDErrorMessage(QMLocalization::stringForKey("no_status_code_error"));
            }
        }),
        guarded(this, [](QMGroupChatMainViewController& page, const QMNetReply&) {
            page.showHUDErrorMessage(QMLocalization::stringForKey("network_error"));
        }));
}

void QMGroupChatMainViewController::sendBBS(const Json& info) {
    // Only a notice of this page's own group goes into its chat.
    if (!groupModel || stringValue(jsonAt(info, "groupId")) != groupModel->identifier) return;
    const std::string notice = jsonAt(info, "groupbbs").is_string() ? stringValue(jsonAt(info, "groupbbs")) : std::string();
    if (!notice.empty()) sendNoticeMessage(notice);
}

void QMGroupChatMainViewController::onRgihtButton() {
    auto detail = std::make_shared<QMGroupDetailViewController>();
    detail->delegate = self<QMGroupChatMainViewController>();
    detail->model = groupModel;
    detail->targetInfo = targetInfo;
    if (auto nav = navigationController()) nav->pushViewController(detail, true);
}

std::shared_ptr<QMGroupChatMainViewController> QMGroupChatMainViewController::findOnStack(
    const std::shared_ptr<UIViewController>& screen) {
    auto nav = screen ? screen->navigationController() : nullptr;
    if (!nav) return nullptr;
    const auto& stack = nav->viewControllers();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (auto page = std::dynamic_pointer_cast<QMGroupChatMainViewController>(*it)) return page;
    }
    return nullptr;
}
