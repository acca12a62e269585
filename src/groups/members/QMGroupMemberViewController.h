#pragma once
// The members grid of a group.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class QMGroupMemberModel;

class QMGroupMemberViewController : public QMCommonViewController {
public:
    std::vector<std::shared_ptr<QMGroupMemberModel>> memberArray;
    bool check = false;
    std::string level;
    std::string groupId;
};
