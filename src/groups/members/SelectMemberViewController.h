#pragma once
// The invitation entry: the user picks whom to invite into a group (fans, followed users,
// people of the same city or school) or searches users by nickname.
// Least form: the group it invites into; the lists and the search are completed with the
// invitation screens.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class SelectMemberViewController : public QMCommonViewController {
public:
    std::string ids;   // the group's id
};
