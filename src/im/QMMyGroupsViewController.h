#pragma once
// The third tab's root: messages and groups.
// Least form: a plain screen; completed by the feature that owns it.
#include "src/foundation/screens/QMCommonViewController.h"

#include <string>

class QMMyGroupsViewController : public QMCommonViewController {
public:
};
