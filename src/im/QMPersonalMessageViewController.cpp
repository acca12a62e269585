#include "src/im/QMPersonalMessageViewController.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "platform/store/NSUserDefaults.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/controls/QMTabControl.h"
#include "src/foundation/style/QMStyleSheet.h"
#include "src/im/QMIMManager.h"
#include "src/im/QMPrivateMessageViewController.h"
#include "src/teacherchat/BVChatCache.h"
#include "src/teacherchat/BVStuChatListViewController.h"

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
    foreignTeacherMessageVC = std::make_shared<BVStuChatListViewController>();
    foreignTeacherMessageVC->refreshUnreadBlock = guarded(this, [](QMPersonalMessageViewController& screen) { screen.refreshUnread(); });

    mainVC = std::make_shared<PagingContainerViewController>();
    mainVC->dataSource = me;
    mainVC->delegate = me;
    mainVC->setSwipeEnabled(false);
    addChildViewController(mainVC);
    view()->addSubview(mainVC->view());
    mainVC->didMoveToParentViewController(me);

    const auto titles = sectionTitles();
    tabControl = QMCMTabControlView::createWithSectionTitles(titles, {0, 0, 180, 44});
    tabControl->setTopSeperatorHidden(true);
    tabControl->setBottomSeperatorHidden(true);
    if (titles.size() == 1)
        tabControl->tabControl->selectionIndicatorLocation = SegmentedControlSelectionIndicatorLocation::None;
    tabControl->tabControlDidChangeSelectedIndex = guarded(this, [](QMPersonalMessageViewController& screen, NSInteger index, NSInteger) {
        screen.mainVC->setCurrentIndex(index, true);
    });
    privateRedDot = std::make_shared<UIView>(CGRect{75, 10, 8, 8});
    foreignRedDot = std::make_shared<UIView>(CGRect{165, 10, 8, 8});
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
    else foreignTeacherMessageVC->clearAllUnreadCount();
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
