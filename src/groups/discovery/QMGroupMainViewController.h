#pragma once
// The groups home: two pages, "查找小组" (the hot groups) and "我的小组" (the user's groups),
// switched by a tab strip under the navigation bar or by swiping. A logged-in user starts on his
// own groups, a guest on finding groups, and the page follows every login and logout. The add
// button of the navigation bar opens a small pop-up with "创建小组", which asks the server
// whether the user may create a group before the first creation step opens.
#include "platform/ui/UIViewId.h"
#include "platform/ui/kit/PagingContainerViewController.h"
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <vector>

struct NSNotification;
class QMHotGroupsViewController;
class QMStyleSheet;
class QMTabControl;
class QMTeamTaskService;
class UIButton;

struct QMGroupMainIds {
    static constexpr UIViewId<QMTabControl> tabStrip{"groupMain.tabStrip"};
    static constexpr UIViewId<UIButton> addButton{"groupMain.addButton"};
    static constexpr UIViewId<UIView> createPopup{"groupMain.createPopup"};
};

class QMGroupMainViewController : public QMCommonViewController,
                                  public PagingContainerDataSource,
                                  public PagingContainerDelegate {
public:
    ~QMGroupMainViewController() override;

    std::shared_ptr<QMTabControl> tabControl;
    std::shared_ptr<PagingContainerViewController> mainViewController;
    std::shared_ptr<QMHotGroupsViewController> hotGroupsViewController;
    std::shared_ptr<UIViewController> myGroupsViewController;
    std::vector<std::shared_ptr<UIViewController>> displayViewControllers;
    std::shared_ptr<UIButton> rightBarButton;
    std::shared_ptr<UIView> cearteGroupView;   // the create pop-up while it is shown
    bool needDisappear = false;                // the pop-up is open: the add button closes it
    std::shared_ptr<QMTeamTaskService> service;
    std::shared_ptr<QMStyleSheet> css;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Any touch that begins on the screen's own view closes the pop-up.
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;

    // Tab 1 for a logged-in user, else tab 0, without animation.
    void needDisplayGroup();
    // A login or a logout: the page shows the groups of whoever is logged in now.
    void change_User_Login_Notification(const NSNotification& note);
    void needRefreshUI();
    void clickToApplyCreatGroup();
    void createCreateView();
    void removeCreateView();
    void createGroupButtonClickAction();
    void createGroup();

    NSInteger numberOfPagesInPagingContainer(PagingContainerViewController& container) override;
    std::shared_ptr<UIViewController> pagingContainerViewControllerAtIndex(PagingContainerViewController& container,
                                                                           NSInteger index) override;
    void pagingContainerDidChangeIndex(PagingContainerViewController& container, NSInteger index,
                                       NSInteger previousIndex) override;
    void pagingContainerDidScroll(PagingContainerViewController& container, CGFloat pageOffset) override;

private:
    void setupData();
    void setupView();
    void setupConstraints();
    void tabControlValueChanged();
    void closePopupAndEnableAdd();
};
