#pragma once
// The group profile for visitors and invitees: the group of the record it is given, replaced
// by the "group_detail" reply; in invitation mode its bottom button accepts the invitation.
// Least form: the record and the mode its openers set; completed by the group discovery
// feature.
#include "src/foundation/screens/QMCommonViewController.h"

#include <memory>

class QMHotGroupModel;

class QMGroupJoinApplyViewController : public QMCommonViewController {
public:
    std::shared_ptr<QMHotGroupModel> model;
    bool isInvite = false;
};
