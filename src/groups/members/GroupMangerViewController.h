#pragma once
// The leader and administrators of a group.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class GroupMangerViewController : public QMCommonViewController {
public:
    std::string level;
    std::string groupid;
};
