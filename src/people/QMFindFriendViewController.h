#pragma once
// "发现好友": ways to find people to follow.
//
// Least form: the titled screen the feeds push; its lists are completed by the people
// feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMFindFriendViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
};
