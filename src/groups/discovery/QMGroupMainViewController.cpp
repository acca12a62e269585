#include "src/groups/discovery/QMGroupMainViewController.h"

#include "platform/core/NSNotificationCenter.h"
#include "platform/graphics/UIImage.h"
#include "platform/sdk/analytics/Analytics.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/routes/QMAppRoutes.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/foundation/utils/QMUtils.h"
#include "src/groups/discovery/QMHotGroupsViewController.h"
#include "src/groups/discovery/QMTeamCreateViewController.h"
#include "src/groups/discovery/QMTeamSelectTypeViewController.h"
#include "src/groups/api/QMTeamTaskService.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMImRoutes.h"
#include "src/net/QMLoginManager.h"

namespace {
constexpr const char* kGroupMainLoginChanged = "QMUserLoginDidChangeNotification";
constexpr const char* kGroupMainLogoutChanged = "QMUserLoginoutDidChangeNotification";
constexpr CGFloat kGroupMainTabHeight = 44;
constexpr CGFloat kGroupMainPopupWidth = 120;
}  // namespace

QMGroupMainViewController::~QMGroupMainViewController() {
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

void QMGroupMainViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    view()->setBackgroundColor(QMStyleSheet::currentStyleSheet()->colorOfBackground);
    setupData();
    setupView();
    setupConstraints();
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(shared_from_this(), kGroupMainLoginChanged,
                       [this](const NSNotification& note) { change_User_Login_Notification(note); });
    center.addObserver(shared_from_this(), kGroupMainLogoutChanged, [this](const NSNotification&) { needRefreshUI(); });
    needDisplayGroup();
}

void QMGroupMainViewController::setupData() {
    css = QMStyleSheet::currentStyleSheet();
    service = std::make_shared<QMTeamTaskService>();
    mainViewController = std::make_shared<PagingContainerViewController>();
    addChildViewController(mainViewController);
    view()->addSubview(mainViewController->view());
    mainViewController->didMoveToParentViewController(self<UIViewController>());

    hotGroupsViewController = std::make_shared<QMHotGroupsViewController>();
    myGroupsViewController = QMRouter::to<QMImRoutes>()->myGroups();
    displayViewControllers = {hotGroupsViewController};
    if (myGroupsViewController) displayViewControllers.push_back(myGroupsViewController);
    for (const auto& page : displayViewControllers) page->view();
    // The pages are in place before the container asks for them.
    mainViewController->dataSource = self<QMGroupMainViewController>();
    mainViewController->delegate = self<QMGroupMainViewController>();
    mainViewController->reloadData();
}

void QMGroupMainViewController::setupView() {
    setTitle(QMLocalization::stringForKey("group_main_title"));
    tabControl = std::make_shared<QMTabControl>(std::vector<std::string>{"查找小组", "我的小组"});
    markView(*tabControl, QMGroupMainIds::tabStrip);
    tabControl->setFrame(CGRectMake(0, 0, view()->bounds().size.width, kGroupMainTabHeight));
    tabControl->autoresizingMask = UIViewAutoresizingFlexibleWidth;
    tabControl->addTarget(self<QMGroupMainViewController>(), &QMGroupMainViewController::tabControlValueChanged,
                          UIControlEventValueChanged);
    view()->addSubview(tabControl);

    rightBarButton = UIButton::buttonWithType(UIButtonType::Custom);
    markView(*rightBarButton, QMGroupMainIds::addButton);
    rightBarButton->setBackgroundImage(UIImage::imageNamed("common_add"));
    rightBarButton->contentHorizontalAlignment = UIControlContentHorizontalAlignment::Right;
    rightBarButton->setFrame(CGRectMake(0, 0, 22, 22));
    rightBarButton->addTarget(self<QMGroupMainViewController>(), &QMGroupMainViewController::clickToApplyCreatGroup,
                              UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(rightBarButton));
}

void QMGroupMainViewController::setupConstraints() {
    // Pinned left, right and bottom, one point below the tab strip.
    const CGRect bounds = view()->bounds();
    const CGFloat top = kGroupMainTabHeight + 1;
    mainViewController->view()->setFrame(CGRectMake(0, top, bounds.size.width, bounds.size.height - top));
    mainViewController->view()->autoresizingMask = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
}

void QMGroupMainViewController::viewDidAppear(bool animated) {
    QMCommonViewController::viewDidAppear(animated);
    std::shared_ptr<UITabBarController> tabs;
    if (auto nav = QMRouter::to<QMAppRoutes>()->selectedTabNavigationController()) tabs = nav->tabBarController();
    if (!tabs) tabs = tabBarController();
    if (tabs && tabs->tabBar()->isHidden()) tabs->tabBar()->setHidden(false);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void QMGroupMainViewController::viewDidDisappear(bool animated) {
    QMCommonViewController::viewDidDisappear(animated);
    removeCreateView();
}

void QMGroupMainViewController::touchesBegan(const UITouchSet& touches, UIEvent* event) {
    (void)touches;
    (void)event;
    removeCreateView();
}

void QMGroupMainViewController::change_User_Login_Notification(const NSNotification&) { needDisplayGroup(); }

void QMGroupMainViewController::needRefreshUI() { needDisplayGroup(); }

void QMGroupMainViewController::needDisplayGroup() {
    const NSInteger index = QMLoginManager::sharedManager().hasLogin() ? 1 : 0;
    tabControl->setSelectedSegmentIndex(index);
    tabControl->setPrevSelectedSegmentIndex(index);
    mainViewController->setCurrentIndex(index, false);
}

void QMGroupMainViewController::closePopupAndEnableAdd() {
    removeCreateView();
    rightBarButton->setEnabled(true);
}

void QMGroupMainViewController::tabControlValueChanged() {
    closePopupAndEnableAdd();
    const NSInteger index = tabControl->selectedSegmentIndex();
    if (index >= 0) mainViewController->setCurrentIndex(index, true);
}

NSInteger QMGroupMainViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 2; }

std::shared_ptr<UIViewController> QMGroupMainViewController::pagingContainerViewControllerAtIndex(
    PagingContainerViewController&, NSInteger index) {
    if (index == 0) MobClick::event("group_findgroup");
    if (index == 1) MobClick::event("group_Mygroup");
    if (index >= 0 && std::size_t(index) < displayViewControllers.size()) return displayViewControllers[std::size_t(index)];
    return nullptr;
}

void QMGroupMainViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index,
                                                              NSInteger) {
    if (tabControl && tabControl->selectedSegmentIndex() != index) {
        tabControl->setSelectedSegmentIndex(index, true);
        tabControl->setPrevSelectedSegmentIndex(index);
    }
}

void QMGroupMainViewController::pagingContainerDidScroll(PagingContainerViewController&, CGFloat) {
    closePopupAndEnableAdd();
}

// ---- creating a group

void QMGroupMainViewController::clickToApplyCreatGroup() { createCreateView(); }

void QMGroupMainViewController::createCreateView() {
    if (needDisappear) {
        removeCreateView();
        return;
    }
    const CGFloat width = QMUtils::GetScreeWidth();
    cearteGroupView = std::make_shared<UIView>(view()->bounds());
    markView(*cearteGroupView, QMGroupMainIds::createPopup);
    cearteGroupView->setBackgroundColor(UIColor::clearColor());

    auto background = std::make_shared<UIImageView>(
        UIImage::imageNamed("common_pop_bg") ? UIImage::imageNamed("common_pop_bg")->resizableImageWithCapInsets(UIEdgeInsetsMake(15, 15, 15, 35))
                                             : nullptr);
    background->setFrame(CGRectMake(width - kGroupMainPopupWidth, 0, kGroupMainPopupWidth, 60));
    cearteGroupView->addSubview(background);

    auto create = UIButton::buttonWithType(UIButtonType::Custom);
    create->setFrame(CGRectMake(width - kGroupMainPopupWidth, 5, kGroupMainPopupWidth, 50));
    create->setTitle("创建小组");
    create->setTitleColor(UIColor::blackColor());
    create->titleLabel()->setFont(css->fontOfH3);
    create->addTarget(self<QMGroupMainViewController>(), &QMGroupMainViewController::createGroupButtonClickAction,
                      UIControlEventTouchDown);
    cearteGroupView->addSubview(create);

    auto tap = std::make_shared<UITapGestureRecognizer>();
    tap->addTarget(self<QMGroupMainViewController>(), &QMGroupMainViewController::removeCreateView);
    cearteGroupView->addGestureRecognizer(tap);
    view()->addSubview(cearteGroupView);
    needDisappear = true;
}

void QMGroupMainViewController::removeCreateView() {
    if (cearteGroupView) {
        cearteGroupView->removeFromSuperview();
        cearteGroupView.reset();
    }
    if (rightBarButton) rightBarButton->setEnabled(true);
    needDisappear = false;
}

void QMGroupMainViewController::createGroupButtonClickAction() {
    removeCreateView();
    MobClick::event("group_creategroup");
    if (QMLoginManager::sharedManager().hasLogin()) {
        createGroup();
    } else {
        QMLoginManager::sharedManager().showLoginViewSinceController(self<UIViewController>());
    }
}

void QMGroupMainViewController::createGroup() {
    startProgressHUDWithText(QMLocalization::stringForKey("query_auth"));
    service->getGroupCreatePermissionWithSuccess(
        guarded(this, [](QMGroupMainViewController& screen, const QMReply<QMRawData>& reply) {
            screen.stopProgressHUD();
            if (!reply.ok()) {
                screen.showHUDErrorMessage(reply.msg.value_or(""));
                return;
            }
            auto first = std::make_shared<QMTeamCreateViewController>();
            first->hidesBottomBarWhenPushed = true;
            if (auto nav = screen.navigationController()) nav->pushViewController(first, true);
        }),
        networkFailure());
}
