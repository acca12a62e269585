#pragma once
// The hot-groups list of the groups home.
// Least form: an empty screen; its list is completed by the group discovery feature.
#include "src/foundation/screens/QMCommonViewController.h"

class QMHotGroupsViewController : public QMCommonViewController {};
