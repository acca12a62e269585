#pragma once
// The blacklist: the users the logged-in user has blocked, and taking one off the list.
//
// Least form: the screen the account-management screen pushes; its list is completed by the
// profile feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMBlackListViewController : public QMCommonViewController {};
