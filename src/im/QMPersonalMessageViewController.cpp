#include "src/im/QMPersonalMessageViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/api/QMIMManager.h"
#include "src/im/QMPrivateMessageViewController.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/foundation/routes/QMRouter.h"
#include "src/foundation/routes/QMTeacherChatRoutes.h"

#include <algorithm>

std::vector<std::string> QMPersonalMessageViewController::sectionTitles() {
    const Json reviewed = NSUserDefaults::standardUserDefaults()->objectForKey("kQMAppNotReviewStatusKey");
    if (!isNull(reviewed) && boolValue(reviewed)) return {"个人私信", "外教消息"};
    return {"个人私信"};
}

void QMPersonalMessageViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    auto css = QMStyleSheet::currentStyleSheet();
    auto me = self<QMPersonalMessageViewController>();

    privateMessageVC = std::make_shared<QMPrivateMessageViewController>();
    privateMessageVC->refreshUnreadBlock = guarded(this, [](QMPersonalMessageViewController& screen) { screen.refreshUnread(); });
    foreignTeacherMessageVC = QMRouter::to<QMTeacherChatRoutes>()->studentChats(guarded(this, [](QMPersonalMessageViewController& screen) { screen.refreshUnread(); }));

    mainVC = std::make_shared<PagingContainerViewController>();
    mainVC->dataSource = me;
    mainVC->delegate = me;
    mainVC->setSwipeEnabled(false);
    addChildViewController(mainVC);
    view()->addSubview(mainVC->view());
    mainVC->didMoveToParentViewController(me);

    const auto titles = sectionTitles();
    // 180 points wide, narrower on a phone too narrow for it between the back arrow and
    // "全部已读" (62 points and the bar's margin on either side, and 8 points clear of each).
    const CGFloat screenWidth = UIScreen::mainScreen()->bounds().size.width;
    const CGFloat stripWidth = std::min<CGFloat>(180, screenWidth - 2 * (UIBarItemEdgeMargin(screenWidth) + 62 - 5 + 8));
    tabControl = QMCMTabControlView::createWithSectionTitles(titles, {0, 0, stripWidth, 44});
    markView(*tabControl, QMPersonalMessageIds::tabStrip);
    tabControl->setTopSeperatorHidden(true);
    tabControl->setBottomSeperatorHidden(true);
    // A narrowed strip draws its titles a size smaller, so that each keeps room for its dot.
    if (stripWidth < 180) {
        tabControl->tabControl->titleTextAttributes.font = css->fontOfH2;
        tabControl->tabControl->selectedTitleTextAttributes.font = css->fontOfBoldH2;
    }
    if (titles.size() == 1)
        tabControl->tabControl->selectionIndicatorLocation = SegmentedControlSelectionIndicatorLocation::None;
    tabControl->tabControlDidChangeSelectedIndex = guarded(this, [](QMPersonalMessageViewController& screen, NSInteger index, NSInteger) {
        screen.mainVC->setCurrentIndex(index, true);
    });
    // Each dot just after its title (75 and 165 points in with the titles' design font), so
    // that it never covers the title's last character.
    tabControl->layoutIfNeeded();
    auto afterTitle = [&](NSInteger index, CGFloat designed) {
        auto control = tabControl->tabControl;
        const CGRect title = control->convertRect(control->frameForTitle(index), tabControl);
        return title.size.width > 0 ? CGRectGetMaxX(title) + 1 : designed;
    };
    privateRedDot = std::make_shared<UIView>(CGRect{afterTitle(0, 75), 10, 8, 8});
    foreignRedDot = std::make_shared<UIView>(CGRect{afterTitle(1, 165), 10, 8, 8});
    for (const auto& dot : {privateRedDot, foreignRedDot}) {
        dot->setBackgroundColor(css->color_10);
        dot->layer().cornerRadius = 4;
        dot->setHidden(true);
        tabControl->addSubview(dot);
    }
    navigationItem()->setTitleView(tabControl);

    readAllButton = UIButton::buttonWithType(UIButtonType::Custom);
    readAllButton->setFrame({0, 0, 62, 40});
    readAllButton->setTitle(std::string("全部已读"));
    readAllButton->setTitleColor(css->color_1);
    readAllButton->titleLabel()->setFont(css->fontOfH2);
    readAllButton->addTarget(me, &QMPersonalMessageViewController::readAllButtonAction, UIControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItems({UIBarButtonItem::fixedSpace(-5), std::make_shared<UIBarButtonItem>(readAllButton)});
    mainVC->setCurrentIndex(0);
}

void QMPersonalMessageViewController::viewWillAppear(bool animated) {
    QMCommonViewController::viewWillAppear(animated);
    refreshUnread();
}

void QMPersonalMessageViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    if (mainVC) mainVC->view()->setFrame(view()->bounds());
}

void QMPersonalMessageViewController::refreshUnread() {
    if (!privateRedDot) return;
    privateRedDot->setHidden(QMIMManager::shareManager()->getUnreadCount(std::vector<int>{1}) <= 0);
    foreignRedDot->setHidden(BVChatCache::allNoForeignReadCount() <= 0);
}

void QMPersonalMessageViewController::readAllButtonAction() {
    if (mainVC->currentIndex() == 0) privateMessageVC->clearAllUnreadCount();
    else QMRouter::to<QMTeacherChatRoutes>()->clearStudentChatsUnread(foreignTeacherMessageVC);
}

NSInteger QMPersonalMessageViewController::numberOfPagesInPagingContainer(PagingContainerViewController&) { return 2; }

std::shared_ptr<UIViewController> QMPersonalMessageViewController::pagingContainerViewControllerAtIndex(
    PagingContainerViewController&, NSInteger index) {
    if (index == 0) return privateMessageVC;
    return foreignTeacherMessageVC;
}

void QMPersonalMessageViewController::pagingContainerDidChangeIndex(PagingContainerViewController&, NSInteger index, NSInteger) {
    if (index < NSInteger(sectionTitles().size())) tabControl->setTabControlViewSelectedIndex(index);
}
