#pragma once
// "新的好友": the friends recommended to the viewer since the last visit.
//
// Least form: the titled screen the following feed pushes; its list is completed by the
// people feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMNewAddFriendsViewController : public QMCommonViewController {
public:
    void viewDidLoad() override;
};
