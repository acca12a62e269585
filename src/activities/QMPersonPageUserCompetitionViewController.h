#pragma once
// The dubbing contests a user hosts, titled "举办的大赛".
//
// Least form: the user its opener sets and its title; the list itself is completed by the
// contests feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMPersonPageUserCompetitionViewController : public QMCommonViewController {
public:
    std::string userID;
    void viewDidLoad() override;
};
