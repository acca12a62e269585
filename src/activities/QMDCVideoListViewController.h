#pragma once
// The video list of a contest being created or joined; it reads the selection basket when it
// is shown again, after the course list's contest picker popped back to it.
//
// Least form: a plain screen the pickers find in the navigation stack; completed by the
// contests feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

class QMDCVideoListViewController : public QMCommonViewController {
public:
};
