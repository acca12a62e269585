#include "src/people/QMFindFriendViewController.h"

#include "platform/core/Json.h"
#include "platform/ui/UINavigationController.h"
#include "src/foundation/screens/QMLoadingView.h"
#include "src/foundation/controls/QMCommonFriendEntranceView.h"
#include "src/people/api/QMFriendsService.h"
#include "src/people/api/QMULUserModel.h"
#include "src/people/api/QMAddressBookFriendModel.h"
#include "src/people/api/QMAddressBookManager.h"
#include "src/people/friends/QMAddressListViewController.h"
#include "src/people/api/QMFriendTypeDataModel.h"

void QMFindFriendViewController::viewDidLoad() {
    QMFriendGroupsViewController::viewDidLoad();
    setTitle("发现好友");
    maxRowsInSection = kMaxRowsInSection;
    addressSectionItems.clear();
    sectionItems.clear();
    setUpGroupsView("通讯录好友", "friend_icon_address", guarded(this, [](auto& screen) { screen.showAddressFriendList(); }));
    addressBookToken_ = NSNotificationCenter::defaultCenter().addObserver(
        kQMAddressBookNewFriendsDidChangeNotification,
        guarded(this, [](auto& screen, const NSNotification&) { screen.addressBookNewFriendDidChangeNotification(); }));
    QMAddressBookManager::sharedManager()->loadAllPeople();
    auto retry = guarded(this, [](auto& screen, const std::shared_ptr<Object>&) { screen.queryData(); });
    loadingView->tapViewBlock = retry;
    loadingView->clickButtonBlock = retry;
    showLoadingViewWithCompletedBlock(nullptr);
}

void QMFindFriendViewController::viewWillAppear(bool animated) {
    QMFriendGroupsViewController::viewWillAppear(animated);
    queryData();
}

void QMFindFriendViewController::queryData() {
    QMFriendsService::getDiscoverFriendsListSuccessBlock(
        guarded(this, [](auto& screen, const QMReply<QMList<QMFriendTypeDataModel>>& reply) {
            screen.hideLoadingView();
            if (!reply.ok() || reply.dataMissing) {
                screen.failedLoadingViewWithTitle(std::nullopt);
                return;
            }
            if (!reply.list) return;   // data of another kind changes nothing
            std::vector<std::shared_ptr<QMULUserModel>> addressUsers;
            std::vector<std::shared_ptr<QMFriendTypeDataModel>> sections;
            for (const auto& group : reply.rows()) {
                if (group->type == 1 && group->hasLists)
                    addressUsers.insert(addressUsers.end(), group->lists.begin(), group->lists.end());
                else
                    sections.push_back(group);
            }
            screen.addressSectionItems = std::move(addressUsers);
            screen.sectionItems = std::move(sections);
            screen.updateAddressBookUser();
            screen.tableView->reloadData();
        }),
        guarded(this, [](auto& screen, const QMNetReply&) {
            screen.hideLoadingView();
            screen.failedLoadingViewWithTitle(std::nullopt);
        }));
}

void QMFindFriendViewController::showAddressFriendList() {
    if (auto nav = navigationController()) nav->pushViewController(std::make_shared<QMAddressListViewController>(), true);
}

void QMFindFriendViewController::updateAddressBookUser() {
    if (addressSectionItems.empty()) return;
    std::vector<std::string> avatars;
    for (const auto& user : addressSectionItems)
        if (!user->ulAvatar.empty()) avatars.push_back(user->ulAvatar);
    topFriendContentView->updateRightIcons(avatars);
}

void QMFindFriendViewController::addressBookNewFriendDidChangeNotification() {
    const auto users = QMAddressBookManager::sharedManager()->unFollows();
    if (users.empty() || !topFriendContentView) return;
    std::vector<std::string> avatars;
    for (const auto& user : users)
        if (!user->avatar.empty()) avatars.push_back(user->avatar);
    topFriendContentView->updateRightIcons(avatars);
}
