#pragma once
// "发现好友", the hub for finding people to follow: an entrance row "通讯录好友" to the
// address-book friends, with the avatars of matched contacts not yet followed, then the
// server's groups of recommended users. Creating the screen starts the address-book matcher;
// the groups are asked for on every appearance.
#include "platform/core/NSNotificationCenter.h"
#include "src/people/friends/QMFriendGroupsViewController.h"

#include <memory>
#include <vector>

class QMULUserModel;

class QMFindFriendViewController : public QMFriendGroupsViewController {
public:
    std::vector<std::shared_ptr<QMULUserModel>> addressSectionItems;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void queryData();
    void showAddressFriendList();
    void updateAddressBookUser();
    void addressBookNewFriendDidChangeNotification();

private:
    NSNotificationToken addressBookToken_;
};
