#include "src/people/QMFindFriendViewController.h"

void QMFindFriendViewController::viewDidLoad() {
    QMCommonViewController::viewDidLoad();
    setTitle("发现好友");
}
