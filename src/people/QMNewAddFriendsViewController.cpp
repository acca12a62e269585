#include "src/people/QMNewAddFriendsViewController.h"

void QMNewAddFriendsViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("新的好友");
}
