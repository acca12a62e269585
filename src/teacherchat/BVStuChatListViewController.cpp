#include "src/teacherchat/BVStuChatListViewController.h"

#include "platform/ui/CALayer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "src/CommonLib/api/MessageModel.h"
#include "platform/ui/UIButton.h"
#include "src/foundation/style/QMLocalization.h"
#include "src/net/QMLoginUser.h"
#include "src/teacherchat/api/BVChatCache.h"
#include "src/teacherchat/api/BVChatListModel.h"
#include "src/teacherchat/BVTextChatViewController.h"

BVStuChatListViewController::BVStuChatListViewController() : chatListVC(std::make_shared<BVChatListViewController>(2)) {
    BVChatCache::setHeadPicPathPrefix(QMLoginUser::avatarPrefix());
}

BVStuChatListViewController::~BVStuChatListViewController() = default;

void BVStuChatListViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    chatListVC->delegate = self<BVStuChatListViewController>();
    receiveToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kTextChatRecvEventNotification,
        guarded(this, [](BVStuChatListViewController& page, const NSNotification&) { page.messageDidReceived(); }));
    setTitle(QMLocalization::stringForKey("foreign_teacher_message"));
    addChildViewController(chatListVC);
    chatListVC->view()->setFrame(view()->bounds());
    view()->addSubview(chatListVC->view());
    chatListVC->didMoveToParentViewController(self<BVStuChatListViewController>());
}

void BVStuChatListViewController::viewDidLayoutSubviews() {
    QMCommonViewController::viewDidLayoutSubviews();
    chatListVC->view()->setFrame(view()->bounds());
}

void BVStuChatListViewController::messageDidReceived() {
    chatListVC->reloadDataAndList();
    if (refreshUnreadBlock) refreshUnreadBlock();
}

void BVStuChatListViewController::clearAllUnreadCount() {
    chatListVC->clearAllUnreadCount();
    messageDidReceived();
}

void BVStuChatListViewController::didSelectSection(long, long, const std::shared_ptr<BVChatListModel>& model) {
    auto chat = std::make_shared<BVTextChatViewController>(model, false);
    pushViewController(chat, true);
    if (refreshUnreadBlock) refreshUnreadBlock();
}

void BVStuChatListViewController::setNoticeWithNum(unsigned long count) {
    if (!NoticeButton) return;
    if (count == 0) {
        NoticeButton->setHidden(true);
        return;
    }
    NoticeButton->setHidden(false);
    NoticeButton->setFrame(CGRectMake(175, 33, 20, 20));
    NoticeButton->setTitle(count >= 100 ? std::string("99+") : std::to_string(count), UIControlStateNormal);
}

std::string BVStuChatListViewController::tabTitle() { return QMLocalization::stringForKey("myBrivo_message"); }

void BVStuChatListViewController::pushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
    screen->hidesBottomBarWhenPushed = true;
    if (auto nav = navigationController()) nav->pushViewController(screen, animated);
}

void BVStuChatListViewController::addMessageRedPoint() { showBadgeView(); }

void BVStuChatListViewController::cleanNewMessageRedDot() {
    if (messageRedPoint) messageRedPoint->setHidden(true);
}

void BVStuChatListViewController::initMessageRedPoint() {
    if (BVChatCache::allNoReadCount() > 0) showBadgeView();
}

void BVStuChatListViewController::showBadgeView() {
    if (!messageRedPoint) {
        const double width = UIScreen::mainScreen()->bounds().size.width;
        messageRedPoint = std::make_shared<UIView>(CGRect{width / 6 * 3 + 10, 10, 7, 7});
        messageRedPoint->setBackgroundColor(UIColor::redColor());
        messageRedPoint->layer().cornerRadius = 3.5;
        messageRedPoint->setClipsToBounds(true);
        messageRedPoint->tag = 100;
        if (auto tabs = tabBarController()) tabs->tabBar()->addSubview(messageRedPoint);
    }
    messageRedPoint->setHidden(false);
}
