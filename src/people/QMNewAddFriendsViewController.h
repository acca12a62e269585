#pragma once
// "新加入的好友": users the server recommends to the viewer as new friends, in sections the
// server names and fills; a bar on top leads to the find-friends screen. Loads once per
// visit; a failed load stays failed (no retry, no pull-down).
#include "src/people/friends/QMFriendGroupsViewController.h"

class QMNewAddFriendsViewController : public QMFriendGroupsViewController {
public:
    void viewDidLoad() override;
    void queryData();
    void showFindFriendList();
};
